#include "platform/processes.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Field 22 of /proc/<id>/stat, after the command name in parentheses (which may itself hold
// blanks and parentheses); 0 without /proc.
std::uint64_t startTicks(std::int64_t id) {
  const std::string name = "/proc/" + std::to_string(id) + "/stat";
  std::FILE *f = std::fopen(name.c_str(), "re");
  if (!f) return 0;
  char line[1024];
  const size_t n = std::fread(line, 1, sizeof line - 1, f);
  std::fclose(f);
  line[n] = '\0';
  const char *p = std::strrchr(line, ')');
  if (!p) return 0;
  // After ")": field 3 (the state) onwards; the start time is field 22.
  for (int field = 2; field < 22 && p; ++field) p = std::strchr(p + 1, ' ');
  return p ? std::strtoull(p + 1, nullptr, 10) : 0;
}

} // namespace

ProcessStamp currentProcess() {
  const std::int64_t id = ::getpid();
  return {id, startTicks(id)};
}

bool processRunning(const ProcessStamp &process) {
  if (process.id <= 0) return false;
  if (::kill(static_cast<pid_t>(process.id), 0) != 0 && errno != EPERM) return false;
  if (process.started == 0) return true;
  const std::uint64_t now = startTicks(process.id);
  return now == 0 || now == process.started;
}

void lowerThreadPriority() {
  // On Linux the nice value belongs to each thread: set for its own id it is the caller's alone.
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
}
