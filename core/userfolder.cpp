#include "core/userfolder.h"

#include "core/fileerror.h"
#include "core/pathparts.h"
#include "core/settingsfile.h"
#include "core/textlines.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool exists(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

void makeFolders(const std::string &folder) {
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) throwIoFailure(errno, part);
  }
}

void writeFile(const std::string &path, const std::string &bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) throwIoFailure(errno, path);
  if (const int e = writeAllBytes(fd, bytes)) {
    ::close(fd);
    throwIoFailure(e, path);
  }
  if (::close(fd) != 0) throwIoFailure(errno, path);
}

} // namespace

void prepareUserFolder(const std::string &folder, const std::string &dataDir) {
  makeFolders(folder);
  for (const char *doc : {"helpfile.rtf", "aboutfile.rtf"}) {
    const std::string target = joinPath(folder, doc);
    const std::string source = joinPath(dataDir, doc);
    if (!exists(target) && exists(source)) writeFile(target, readWholeFile(source));
  }
  const std::string ini = joinPath(folder, settings::kFileName);
  if (!exists(ini)) settings::writeRunPagePath(ini, joinPath(dataDir, "empty-page.htm"));
}
