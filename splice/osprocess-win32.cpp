#include "splice/osprocess.h"

#include "splice/cmdline.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

void prepareProcess() { _setmode(_fileno(stdout), _O_BINARY); }

std::vector<std::string> commandLineParameters(int, char **) {
  // The raw command line, split as the tool has always split it.
  return splitCommandLine(GetCommandLineA(),
                          [](unsigned char c) -> bool { return IsDBCSLeadByte(c); });
}

std::string moduleFileName(const char *) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return "splice.exe";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
  // Shown in the console, as every other text of the tool, in the ANSI code page.
  const int size = WideCharToMultiByte(CP_ACP, 0, name.data(), static_cast<int>(name.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, name.data(), static_cast<int>(name.size()), text.data(), size,
                      nullptr, nullptr);
  return text;
}
