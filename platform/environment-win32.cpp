#include "platform/environment.h"

#include "platform/widetext-win32.h"

#include <windows.h>
#include <shlobj.h>

// GetEnvironmentVariableW.
std::string environmentVariable(const char *name) {
  const std::wstring wideName = wideText(name);
  const DWORD n = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (n == 0) return {};
  std::wstring value(n, L'\0');
  const DWORD used = GetEnvironmentVariableW(wideName.c_str(), value.data(), n);
  value.resize(used);
  return utf8Text(value);
}

// %APPDATA%, else SHGetKnownFolderPath(FOLDERID_RoamingAppData).
std::string userConfigFolder() {
  std::string folder = environmentVariable("APPDATA");
  if (!folder.empty()) return folder;
  PWSTR known = nullptr;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) folder = utf8Text(known);
  CoTaskMemFree(known);
  return folder;
}

// %LOCALAPPDATA%, else SHGetKnownFolderPath(FOLDERID_LocalAppData).
std::string userStateFolder() {
  std::string folder = environmentVariable("LOCALAPPDATA");
  if (!folder.empty()) return folder;
  PWSTR known = nullptr;
  if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known) == S_OK) folder = utf8Text(known);
  CoTaskMemFree(known);
  return folder;
}

// ixoed.exe, the documents and the sample page side by side.
const char *installedDataFromProgramFolder() { return "."; }

bool displayAvailable() { return true; }
