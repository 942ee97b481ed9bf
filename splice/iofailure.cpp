#include "splice/iofailure.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace {
// The folder part of `path`: "." for a bare name, "/" for the root.
std::string folderOf(const std::string &path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}
} // namespace

int ioFailureCode(int errnoValue, const std::string &path) {
  switch (errnoValue) {
  case ENOENT: {
    struct stat st {};
    const bool folderThere = ::stat(folderOf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return folderThere ? iofailure::FileNotFound : iofailure::InvalidFilename;
  }
  case EMFILE:
  case ENFILE:
    return iofailure::TooManyOpenFiles;
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR:
    return iofailure::AccessDenied;
  case ENOSPC:
#ifdef EDQUOT
  case EDQUOT:
#endif
    return iofailure::DiskFull;
  default:
    return errnoValue;
  }
}

std::string ioFailureText(int code) {
  switch (code) {
  case 2: return "File not found";
  case 3: return "Invalid filename";
  case 4: return "Too many open files";
  case 5: return "File access denied";
  case 100: return "Read beyond end of file";
  case 101: return "Disk full";
  case 106: return "Invalid numeric input";
  default: return "I/O error " + std::to_string(code);
  }
}

std::string ioFailureReport(const std::string &module, int code, std::uintptr_t where) {
  char location[9];
  std::snprintf(location, sizeof location, "%08X", static_cast<unsigned>(where & 0xFFFFFFFFu));
  std::string text = ioFailureText(code);
  if (text.empty() || text.back() != '.') text += '.';
  return "Exception EInOutError in module " + module + " at " + location + ".\n" + text + "\r\n";
}
