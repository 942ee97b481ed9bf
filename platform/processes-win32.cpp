/*
 * Stamps a process with its id and creation time, and later opens that id again to see whether the
 * same process still runs.
 */
#include "platform/processes.h"

#include <windows.h>

namespace {

std::uint64_t creationTime(HANDLE process) {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  // The two 32-bit halves become one number: high 1 and low 2 give 0x100000002.
  return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

} // namespace

ProcessStamp currentProcess() {
  return {static_cast<std::int64_t>(GetCurrentProcessId()), creationTime(GetCurrentProcess())};
}

// OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION), GetExitCodeProcess, GetProcessTimes.
bool processRunning(const ProcessStamp &process) {
  if (process.id <= 0) return false;
  HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process.id));
  // A process of another user that we may not look at still runs.
  if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  bool running = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
  // A reused id belongs to a process with another creation time; a stamp whose time is 0 is judged
  // by the id alone.
  if (running && process.started != 0) running = creationTime(h) == process.started;
  CloseHandle(h);
  return running;
}

void lowerThreadPriority() { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL); }
