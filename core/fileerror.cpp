#include "core/fileerror.h"

#include <cerrno>
#include <sys/stat.h>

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

int ioCodeFromErrno(int e, const std::string &path) {
  switch (e) {
  case ENOENT: {
    // A missing folder on the way is "path not found" on Windows.
    const auto slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
      struct stat st {};
      if (::stat(path.substr(0, slash).c_str(), &st) != 0) return iocode::InvalidFilename;
    }
    return iocode::FileNotFound;
  }
  case ENOTDIR: return iocode::InvalidFilename;
  case EMFILE:
  case ENFILE: return iocode::TooManyOpenFiles;
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR: return iocode::AccessDenied;
  case ENOSPC:
  case EDQUOT:
  // Past the file-size limit the write stops as on a full disk.
  case EFBIG: return iocode::DiskFull;
  default: return e;
  }
}

void throwIoFailure(int errnoValue, const std::string &path) {
  throw FileError(ioFailureText(ioCodeFromErrno(errnoValue, path)));
}
