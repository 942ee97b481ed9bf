// The safe save on the real file system, as the document calls it, for tests that look at
// the files afterwards: "saved", or the failure text a person would see.
#pragma once

#include "core/safesave.h"

#include <string>
#include <string_view>

inline std::string saveOnDisk(const std::string &path, std::string_view bytes,
                              FileIdentity *written = nullptr) {
  const SaveResult result = saveSafely(realFileSystem(), path, bytes, backupFolder());
  if (written) *written = result.written;
  return result.ok() ? "saved" : saveFailureText(result, path);
}
