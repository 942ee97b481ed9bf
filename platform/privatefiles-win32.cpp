/*
 * Makes folders, and replaces, removes and renames files through Win32, with paths converted to
 * wide text and errors returned as GetLastError codes. A replacement goes to a newly created
 * temporary file, which is flushed and closed before it is moved over the target. Until that move
 * the old file is untouched, and on a failure the temporary file is deleted.
 */
#include "platform/privatefiles.h"

#include "platform/files.h"
#include "platform/widetext-win32.h"

#include <windows.h>

#include <algorithm>

namespace {

int lastError() { return static_cast<int>(GetLastError()); }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

} // namespace

// CreateDirectoryW for each missing folder; the profile's own permissions are inherited.
int makePrivateFolders(const std::string &folder, std::string *failed) {
  // The index runs one past the last character so that the final part is handled too: "C:\a\b"
  // skips "C:", then tries "C:\a" and "C:\a\b".
  for (size_t i = 0; i <= folder.size(); ++i) {
    if (i < folder.size() && !isSeparator(folder[i])) continue;
    const std::string part = folder.substr(0, i);
    // The root of a drive ("C:") or of a share needs no making.
    if (part.empty() || part.back() == ':' || part.find_first_not_of("\\/") == std::string::npos)
      continue;
    if (CreateDirectoryW(wideText(part).c_str(), nullptr)) continue;
    const int e = lastError();
    if (e == ERROR_ALREADY_EXISTS && isFolder(part)) continue;
    // A folder that exists may also answer with access denied, which is no failure here.
    if (e == ERROR_ACCESS_DENIED && isFolder(part)) continue;
    *failed = part;
    return e;
  }
  return 0;
}

// CreateFileW(CREATE_NEW), WriteFile, FlushFileBuffers, MoveFileExW(MOVEFILE_REPLACE_EXISTING).
int replacePrivateFile(const std::string &path, std::initializer_list<std::string_view> parts) {
  std::wstring temp;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    temp = wideText(unfinishedPrivateName(path));
    // Share mode 0 keeps others from opening the file while it is being written.
    h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return lastError();
  }
  if (h == INVALID_HANDLE_VALUE) return ERROR_FILE_EXISTS;
  int e = 0;
  for (const std::string_view bytes : parts) {
    size_t done = 0;
    while (!e && done < bytes.size()) {
      // WriteFile counts in a DWORD, so large parts go in pieces of at most 1 GiB: 2.5 GiB takes
      // pieces of 1, 1 and 0.5.
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
      DWORD written = 0;
      if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr)) e = lastError();
      done += written;
    }
  }
  if (!e && !FlushFileBuffers(h)) e = lastError();
  // Must come before the move and the deletion, since the handle shares no access and both would
  // fail while it is open.
  CloseHandle(h);
  if (!e && !MoveFileExW(temp.c_str(), wideText(path).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    e = lastError();
  if (e) DeleteFileW(temp.c_str());
  return e;
}

// DeleteFileW.
int removeFile(const std::string &path) {
  return DeleteFileW(wideText(path).c_str()) ? 0 : lastError();
}

// MoveFileExW(MOVEFILE_REPLACE_EXISTING).
int renameFile(const std::string &from, const std::string &to) {
  return MoveFileExW(wideText(from).c_str(), wideText(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : lastError();
}
