#include "platform/shellrun.h"

#include "platform/environment.h"
#include "platform/widetext-win32.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cwctype>
#include <vector>

namespace {

bool isFileNotFolder(const std::string &path) {
  const DWORD a = GetFileAttributesW(wideText(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::vector<std::string> splitAt(const std::string &text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const auto at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

HANDLE handleOf(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

} // namespace

// SearchPathW's rule: each folder of PATH (";"), the name as given, then with each extension
// of PATHEXT.
std::string findOnPath(const std::string &name, const std::string &searchPath) {
  if (name.empty()) return {};
  std::string extensions = environmentVariable("PATHEXT");
  if (extensions.empty()) extensions = ".COM;.EXE;.BAT;.CMD";
  for (std::string folder : splitAt(searchPath, ';')) {
    if (folder.empty()) continue;
    if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
    const std::string candidate = folder + name;
    if (isFileNotFolder(candidate)) return candidate;
    for (const std::string &extension : splitAt(extensions, ';'))
      if (!extension.empty() && isFileNotFolder(candidate + extension)) return candidate + extension;
  }
  return {};
}

// %ComSpec%, else cmd.exe on PATH. The program's own folder plays no part.
std::string batchInterpreter(const std::string &) {
  const std::string comspec = environmentVariable("ComSpec");
  if (!comspec.empty() && isFileNotFolder(comspec)) return comspec;
  return findOnPath("cmd.exe", environmentVariable("PATH"));
}

// WideCharToMultiByte into CP_OEMCP, no best-fit stand-ins: a character that the code page
// lacks would otherwise become a look-alike and name another file.
bool batchInterpreterBytes(const std::string &text, std::string *bytes) {
  bytes->clear();
  const std::wstring wide = wideText(text);
  if (wide.empty()) return true;
  BOOL lossy = FALSE;
  const int n = WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                    static_cast<int>(wide.size()), nullptr, 0, nullptr, &lossy);
  if (n <= 0 || lossy) return false;
  bytes->resize(static_cast<size_t>(n));
  WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                      bytes->data(), n, nullptr, &lossy);
  return !lossy;
}

InterpreterPathProblem interpreterPathProblem(const std::string &path) {
  std::string bytes;
  if (!batchInterpreterBytes(path, &bytes)) return InterpreterPathProblem::Unreadable;
  if (wideText(path).size() >= MAX_PATH) return InterpreterPathProblem::TooLong;
  return InterpreterPathProblem::None;
}

// GetShortPathNameW, through the "\\?\" form for a path of MAX_PATH characters or more.
std::string shortPathName(const std::string &path) {
  std::wstring wide = wideText(path);
  const std::wstring prefix = L"\\\\?\\";
  const bool drivePath = wide.size() > 2 && wide[1] == L':' && (wide[2] == L'\\' || wide[2] == L'/');
  if (wide.size() >= MAX_PATH && drivePath) {
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    wide = prefix + wide;
  }
  const DWORD n = GetShortPathNameW(wide.c_str(), nullptr, 0);
  if (n == 0) return {};
  std::wstring shortName(n, L'\0');
  const DWORD written = GetShortPathNameW(wide.c_str(), shortName.data(), n);
  if (written == 0 || written >= n) return {};
  shortName.resize(written);
  if (shortName.rfind(prefix, 0) == 0) shortName.erase(0, prefix.size());
  return utf8Text(shortName);
}

void searchEditorFolderFirst(const std::string &editorFolder) {
  SetEnvironmentVariableW(L"NoDefaultCurrentDirectoryInExePath", L"1");
  const std::string path = environmentVariable("PATH");
  const std::vector<std::string> folders = splitAt(path, ';');
  if (!folders.empty() && CompareStringOrdinal(wideText(folders.front()).c_str(), -1,
                                               wideText(editorFolder).c_str(), -1,
                                               TRUE) == CSTR_EQUAL)
    return;
  const std::string extended = path.empty() ? editorFolder : editorFolder + ";" + path;
  SetEnvironmentVariableW(L"PATH", wideText(extended).c_str());
}

// The interpreter opens a console of its own.
std::string chooseTerminal(const std::function<std::string(const char *)> &,
                           const std::function<std::string(const std::string &)> &) {
  return {};
}

std::string chooseTerminal() { return {}; }

namespace {

// The full path of `file` in the current folder, when cmd's command line can carry it: under
// MAX_PATH and without "%", which cmd would expand there (a batch file's own lines double it).
std::wstring fullBatchPath(const std::string &file) {
  const std::wstring name = wideText(file);
  const DWORD n = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (n == 0 || n >= MAX_PATH) return {};
  std::wstring full(n, L'\0');
  const DWORD written = GetFullPathNameW(name.c_str(), n, full.data(), nullptr);
  if (written == 0 || written >= n) return {};
  full.resize(written);
  if (full.find(L'%') != std::wstring::npos) return {};
  return full;
}

} // namespace

// ShellExecuteExW with SEE_MASK_NOCLOSEPROCESS: "interpreter /c "file"" in a console window,
// in `commandFolder` with the batch's full path where one is given and the path allows.
bool ShellProcess::start(const std::string &interpreter, const std::string &file,
                         const std::string &, std::string *error,
                         const std::string &commandFolder) {
  close();
  const std::wstring program = wideText(interpreter);
  const std::wstring full = commandFolder.empty() ? std::wstring() : fullBatchPath(file);
  const std::wstring folder = full.empty() ? std::wstring() : wideText(commandFolder);
  // The outer quotes are cmd's to strip (it takes off the first and the last quote of a
  // command that holds more than two): the path stays quoted whatever "&", "(" or ")" it holds.
  const std::wstring parameters = full.empty() ? L"/c \"" + wideText(file) + L"\""
                                               : L"/c \"\"" + full + L"\"\"";
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
  info.lpVerb = L"open";
  info.lpFile = program.c_str();
  info.lpParameters = parameters.c_str();
  if (!folder.empty()) info.lpDirectory = folder.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info) || !info.hProcess) {
    if (error) *error = interpreter + ": error " + std::to_string(GetLastError());
    return false;
  }
  process_ = reinterpret_cast<std::intptr_t>(info.hProcess);
  ended_ = false;
  return true;
}

// GetExitCodeProcess: STILL_ACTIVE while it runs.
bool ShellProcess::stillActive() {
  if (process_ == -1 || ended_) return false;
  DWORD code = 0;
  if (GetExitCodeProcess(handleOf(process_), &code) && code == STILL_ACTIVE) return true;
  ended_ = true;
  return false;
}

std::string ShellProcess::openFailures() { return {}; }

// CloseHandle: a process that still runs goes on by itself.
void ShellProcess::close() {
  if (process_ != -1) CloseHandle(handleOf(process_));
  process_ = -1;
  ended_ = false;
}
