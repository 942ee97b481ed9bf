#include "core/fileerror.h"

#include "core/pathparts.h"
#include "platform/files.h"

std::string ioFailureText(int code) {
  switch (code) {
  case iocode::FileNotFound: return "File not found";
  case iocode::InvalidFilename: return "Invalid filename";
  case iocode::TooManyOpenFiles: return "Too many open files";
  case iocode::AccessDenied: return "File access denied";
  case iocode::ReadBeyondEnd: return "Read beyond end of file";
  case iocode::DiskFull: return "Disk full";
  case iocode::InvalidNumericInput: return "Invalid numeric input";
  default: return "I/O error " + std::to_string(code);
  }
}

namespace {

// The run-time library's code of a system error, before the missing-folder refinement. On
// Windows the codes of the kinds told apart are the system's own; any other error keeps its
// code (errno; GetLastError).
int ioCodeOfSystemError(int error) {
  switch (fileErrorKind(error)) {
  case FileErrorKind::FileNotFound: return iocode::FileNotFound;
  case FileErrorKind::PathNotFound: return iocode::InvalidFilename;
  case FileErrorKind::TooManyOpenFiles: return iocode::TooManyOpenFiles;
  case FileErrorKind::AccessDenied: return iocode::AccessDenied;
  case FileErrorKind::DiskFull: return iocode::DiskFull;
  case FileErrorKind::Other: break;
  }
  return error;
}

} // namespace

int ioCodeFromSystemError(int error, const std::string &path) {
  const int code = ioCodeOfSystemError(error);
  // A missing folder on the way is "path not found", as on Windows.
  if (code == iocode::FileNotFound) {
    const std::string folder = folderPart(path);
    if (!folder.empty() && !pathExists(folder)) return iocode::InvalidFilename;
  }
  return code;
}

void throwIoFailure(int error, const std::string &path) {
  throw FileError(ioFailureText(ioCodeFromSystemError(error, path)));
}
