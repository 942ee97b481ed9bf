// The tool's files on POSIX systems. No share modes here: the callers compare identities.
#include "splice/osfile.h"

#include "splice/iofailure.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder part of `path`: "." for a bare name, "/" for the root.
std::string folderOf(const std::string &path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool isFolder(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// errno as the report's codes: ENOENT 2, or 3 when the folder that should hold `path` is
// missing; EMFILE/ENFILE 4; EACCES/EPERM/EROFS/EISDIR 5; ENOSPC/EDQUOT 101; any other
// errno is its own code.
int codeOf(int errnoValue, const std::string &path) {
  switch (errnoValue) {
  case ENOENT:
    return isFolder(folderOf(path)) ? iofailure::FileNotFound : iofailure::InvalidFilename;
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

std::optional<FileId> idOf(const struct stat &st) {
  // Where the file system gives no inode numbers (0), nothing can be told.
  if (st.st_ino == 0) return std::nullopt;
  return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// Opens without waiting (a FIFO would wait for its other end), then lets reads and writes
// block as usual.
int openNow(const std::string &path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return fd;
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return -1;
  }
  return fd;
}

} // namespace

bool isRegularFile(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<FileId> fileIdOf(const std::string &path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return idOf(st);
}

int outOfMemoryCode() { return ENOMEM; }

OsFile::~OsFile() {
  if (isOpen()) ::close(static_cast<int>(handle_));
}

bool OsFile::fail() {
  error_ = codeOf(errno, path_);
  return false;
}

bool OsFile::openForReading(const std::string &path) {
  path_ = path;
  const int fd = openNow(path, O_RDONLY);
  if (fd < 0) return fail();
  handle_ = fd;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail();
  if (!S_ISREG(st.st_mode)) {
    error_ = iofailure::FileNotFound;
    return false;
  }
  return true;
}

bool OsFile::openForWriting(const std::string &path) {
  path_ = path;
  const int fd = openNow(path, O_WRONLY | O_CREAT);
  if (fd < 0) return fail();
  handle_ = fd;
  return true;
}

std::ptrdiff_t OsFile::read(char *buf, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(static_cast<int>(handle_), buf, size);
    if (n >= 0) return n;
    if (errno != EINTR) {
      fail();
      return -1;
    }
  }
}

bool OsFile::writeAll(const char *data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(static_cast<int>(handle_), data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail();
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool OsFile::truncate() {
  struct stat st {};
  if (::fstat(static_cast<int>(handle_), &st) != 0) return fail();
  // A file that is already empty (as a newly made one) is left alone: on ext4, cutting a
  // file to nothing makes its close start writing all of it out to the disk (its guard for
  // files replaced in place), which cost the copy of a big page a third more time.
  if (S_ISREG(st.st_mode) && st.st_size > 0 && ::ftruncate(static_cast<int>(handle_), 0) != 0)
    return fail();
  return true;
}

bool OsFile::close() {
  const int fd = static_cast<int>(handle_);
  handle_ = kClosed;
  if (fd >= 0 && ::close(fd) != 0) return fail();
  return true;
}

std::optional<FileId> OsFile::id() const {
  struct stat st {};
  if (::fstat(static_cast<int>(handle_), &st) != 0) return std::nullopt;
  return idOf(st);
}
