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

// Lines end with CR LF on Windows, in a file as in the console.
std::string withCrLf(const std::string &text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool writeAll(HANDLE h, const std::string &bytes) {
  DWORD written = 0;
  return WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

bool writeConsole(HANDLE console, const std::string &utf8) {
  const std::wstring text = wideOf(withCrLf(utf8));
  DWORD written = 0;
  return WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

} // namespace

bool showStartText(const std::string &utf8) {
  // An output handle given to the program (redirected to a file, a pipe or NUL, or a console)
  // is written as it is.
  const HANDLE given = GetStdHandle(STD_OUTPUT_HANDLE);
  if (given != nullptr && given != INVALID_HANDLE_VALUE) {
    DWORD mode = 0;
    if (GetConsoleMode(given, &mode)) return writeConsole(given, utf8);
    return writeAll(given, withCrLf(utf8));
  }
  // A window program typed in a command prompt has none: the prompt's console, where the
  // prompt was already shown again, so the text starts on a line of its own.
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    bool shown = false;
    if (console != INVALID_HANDLE_VALUE) {
      shown = writeConsole(console, "\n" + utf8);
      CloseHandle(console);
    }
    FreeConsole();
    if (shown) return true;
  }
  // Started from Explorer or a shortcut: a box.
  return MessageBoxW(nullptr, wideOf(withCrLf(utf8)).c_str(), L"ixoed",
                     MB_OK | MB_ICONINFORMATION) != 0;
}
