/*
 * Asks lstat, which examines the link itself, so dangling links count too.
 */
#include "platform/filestatus.h"

#include <sys/stat.h>

bool isSymbolicLink(const std::string &path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}
