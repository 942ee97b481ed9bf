/*
 * Answers two questions about the desktop by matching windows to their processes. The keyboard
 * check compares the foreground window's process with this one. The frame search walks the
 * top-level windows and keeps those whose process runs the same program file, gathering them in a
 * Search passed through the callback's data parameter.
 */
#include "platform/desktopwindows.h"

#include <windows.h>

#include <string>

namespace {

// The full path of the program file process `pid` runs; empty when it cannot be read.
std::wstring imageOf(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return {};
  // Room for paths well beyond MAX_PATH; `size` goes in as the capacity and comes back as the
  // length without the terminating zero.
  std::wstring path(32768, L'\0');
  DWORD size = static_cast<DWORD>(path.size());
  const bool ok = QueryFullProcessImageNameW(process, 0, path.data(), &size) != 0;
  CloseHandle(process);
  if (!ok) return {};
  path.resize(size);
  return path;
}

std::wstring ownImage() { return imageOf(GetCurrentProcessId()); }

struct Search {
  std::wstring image;
  std::vector<DesktopFrame> frames;
};

// Returns TRUE on every path, since FALSE would stop the enumeration and lose the remaining
// windows.
BOOL CALLBACK collectInstance(HWND window, LPARAM data) {
  auto &search = *reinterpret_cast<Search *>(data);
  if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) || IsIconic(window)) return TRUE;
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == GetCurrentProcessId()) return TRUE;
  const std::wstring image = imageOf(pid);
  // A process that cannot be opened has an empty path and is skipped; letter case is ignored.
  if (image.empty() || CompareStringOrdinal(image.c_str(), static_cast<int>(image.size()),
                                            search.image.c_str(),
                                            static_cast<int>(search.image.size()), TRUE) != CSTR_EQUAL)
    return TRUE;
  RECT r;
  if (GetWindowRect(window, &r)) search.frames.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
  return TRUE;
}

} // namespace

// GetForegroundWindow and GetWindowThreadProcessId.
bool keyboardUnclaimed() {
  HWND active = GetForegroundWindow();
  if (!active) return true;
  DWORD pid = 0;
  GetWindowThreadProcessId(active, &pid);
  return pid == GetCurrentProcessId();
}

// EnumWindows over the top-level windows, each one's process's program file compared.
std::vector<DesktopFrame> otherInstanceFrames() {
  Search search{ownImage(), {}};
  if (search.image.empty()) return {};
  EnumWindows(collectInstance, reinterpret_cast<LPARAM>(&search));
  return search.frames;
}
