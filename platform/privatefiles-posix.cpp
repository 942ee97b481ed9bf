/*
 * Makes folders and replaces files so that what this code creates is open to its owner alone. A
 * replacement is written under a temporary name, flushed, closed and renamed over the target, so a
 * reader of the path finds either the old content or the complete new one. The folder is flushed
 * after the rename, and errors come back as errno values.
 */
#include "platform/privatefiles.h"

#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".", the current folder.
std::string folderOf(const std::string &path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A rename is on disk only once its folder is.
void flushFolder(const std::string &path) {
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A write may take fewer bytes than asked, so the loop goes on from `done`; an interrupted call is
// repeated.
int writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<size_t>(n);
  }
  return 0;
}

} // namespace

// Works from the top down: "/a/b" tries "/a", then "/a/b". Folders already there keep their
// permissions.
int makePrivateFolders(const std::string &folder, std::string *failed) {
  std::string part;
  size_t from = 0;
  while (from <= folder.size()) {
    size_t slash = folder.find('/', from);
    if (slash == std::string::npos) slash = folder.size();
    part = folder.substr(0, slash);
    from = slash + 1;
    if (part.empty()) continue;
    if (::mkdir(part.c_str(), 0700) == 0) continue;
    const int e = errno;
    if (e == EEXIST && isFolder(part)) continue;
    *failed = part;
    // A file in the way: say what is wrong with it, not that it exists.
    return e == EEXIST ? ENOTDIR : e;
  }
  return 0;
}

int replacePrivateFile(const std::string &path, std::initializer_list<std::string_view> parts) {
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = unfinishedPrivateName(path);
    // O_EXCL makes a taken name fail with EEXIST, which alone leads to another attempt with a new
    // name.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  int e = 0;
  for (const std::string_view part : parts)
    if (!e) e = writeAll(fd, part);
  if (!e && ::fsync(fd) != 0) e = errno;
  // The descriptor is closed even after a failure, but the first error is the one kept.
  if (::close(fd) != 0 && !e) e = errno;
  if (!e && ::rename(temp.c_str(), path.c_str()) != 0) e = errno;
  if (e) {
    ::unlink(temp.c_str());
    return e;
  }
  flushFolder(path);
  return 0;
}

int removeFile(const std::string &path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int renameFile(const std::string &from, const std::string &to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  flushFolder(to);
  return 0;
}
