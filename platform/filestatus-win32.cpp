#include "platform/filestatus.h"

#include "platform/widetext-win32.h"

#include <windows.h>

// GetFileAttributesW looks at the name itself: a symbolic link (or junction) is a reparse point.
bool isSymbolicLink(const std::string &path) {
  const DWORD a = GetFileAttributesW(wideText(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
