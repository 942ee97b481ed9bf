#include "platform/starttext.h"

#include <windows.h>

namespace {

std::wstring wideOf(const std::string &utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

bool writeAll(HANDLE h, const std::string &bytes) {
  DWORD written = 0;
  return WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

} // namespace

bool showStartText(const std::string &utf8) {
  // Output redirected to a file or a pipe ("ixoed --version > v.txt") is inherited as it is.
  const HANDLE inherited = GetStdHandle(STD_OUTPUT_HANDLE);
  if (inherited != nullptr && inherited != INVALID_HANDLE_VALUE &&
      GetFileType(inherited) != FILE_TYPE_CHAR && GetFileType(inherited) != FILE_TYPE_UNKNOWN)
    return writeAll(inherited, utf8);
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
      // The prompt was shown again when the window program started: begin on a new line.
      const std::wstring text = L"\r\n" + wideOf(utf8);
      DWORD written = 0;
      const bool ok = WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()),
                                    &written, nullptr);
      CloseHandle(console);
      FreeConsole();
      if (ok) return true;
    } else {
      FreeConsole();
    }
  }
  return MessageBoxW(nullptr, wideOf(utf8).c_str(), L"ixoed", MB_OK | MB_ICONINFORMATION) != 0;
}
