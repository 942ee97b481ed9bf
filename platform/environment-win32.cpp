/*
 * Reads settings locations from the environment, the shell's known folders and the registry, and
 * hands them on as UTF-8. Each folder lookup tries its variable first and asks the shell only when
 * that is empty. If both fail, the folder functions return empty text, and the settings list is
 * empty.
 */
#include "platform/environment.h"

#include "platform/widetext-win32.h"

#include <windows.h>
#include <shlobj.h>

// GetEnvironmentVariableW.
std::string environmentVariable(const char *name) {
  const std::wstring wideName = wideText(name);
  // This size counts the terminating zero, but the second call returns the length without it: a
  // value of 4 characters gives 5 here and 4 in `used`.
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
  // Called after a failure too; CoTaskMemFree ignores a null pointer.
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

// %PROGRAMDATA%, else SHGetKnownFolderPath(FOLDERID_ProgramData).
std::vector<std::string> machineSettingsFiles() {
  std::string folder = environmentVariable("PROGRAMDATA");
  if (folder.empty()) {
    PWSTR known = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_ProgramData, 0, nullptr, &known) == S_OK) folder = utf8Text(known);
    CoTaskMemFree(known);
  }
  // Without a folder there is no entry, rather than a path that starts at the current drive's
  // root.
  if (folder.empty()) return {};
  return {folder + "\\ixoed\\ixoed.ini"};
}

// RegGetValueW of HKCU, then HKLM (its 64-bit view, where a 64-bit installer writes).
std::string installerRunPage() {
  // The user's own value wins; the machine's is read when that is missing, unreadable or empty.
  for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    DWORD bytes = 0;
    const DWORD flags = RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY;
    // This call asks only for the size, in bytes rather than characters.
    if (RegGetValueW(root, L"Software\\ixoed", L"RunPage", flags, nullptr, nullptr, &bytes) != ERROR_SUCCESS ||
        bytes < sizeof(wchar_t))
      continue;
    std::wstring value(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(root, L"Software\\ixoed", L"RunPage", flags, nullptr, value.data(), &bytes) != ERROR_SUCCESS)
      continue;
    // `bytes` now holds what was really read, terminating zero included. For "ab" that is 6 bytes,
    // so 3 units, and the loop below trims them to 2.
    value.resize(bytes / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    if (!value.empty()) return utf8Text(value);
  }
  return {};
}
