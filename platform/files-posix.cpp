#include "platform/files.h"
#include "platform/temporaryname.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int writeAllAt(int fd, std::string_view bytes, off_t at, size_t *done) {
  *done = 0;
  while (*done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + *done, bytes.size() - *done,
                               at + static_cast<off_t>(*done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    *done += static_cast<size_t>(n);
  }
  return 0;
}

int readAll(int fd, std::string *out) {
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    out->append(chunk, static_cast<size_t>(n));
  }
}

int closeChecked(int fd) { return ::close(fd) == 0 ? 0 : errno; }

// A temporary file beside the file (platform/temporaryname.h), created by this call alone: O_EXCL refuses
// anything already there, a link included, so nothing planted is ever followed or reused.
int createTemporaryBeside(const std::string &path, std::string *tempPath) {
  TemporaryNames names(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = names.next();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      *tempPath = std::move(name);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

} // namespace

void ignoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

std::string realFilePath(const std::string &path) {
  if (char *resolved = ::realpath(path.c_str(), nullptr)) {
    std::string result = resolved;
    std::free(resolved);
    return result;
  }
  return path;
}

int fileFacts(const std::string &path, FileFacts *facts) {
  *facts = FileFacts{};
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  facts->exists = true;
  facts->anyWriteBit = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  facts->writable = ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
  facts->linked = st.st_nlink > 1;
  return 0;
}

bool isRegularFile(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool pathExists(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::vector<std::string> folderEntries(const std::string &folder) {
  std::vector<std::string> names;
  DIR *dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent *entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

ReplaceResult replaceFile(const std::string &path, std::string_view bytes, int *error) {
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  std::string temp;
  const int fd = createTemporaryBeside(path, &temp);
  if (fd < 0) {
    *error = errno;
    // A folder that takes no new file (or no name that long) may still hold a writable file.
    const bool folderRefuses = *error == EACCES || *error == EPERM || *error == ENAMETOOLONG;
    return exists && folderRefuses ? ReplaceResult::CannotReplace : ReplaceResult::Failed;
  }
  const auto giveUp = [&](ReplaceResult result, int e) {
    ::close(fd);
    ::unlink(temp.c_str());
    *error = e;
    return result;
  };
  if (exists) {
    // Owner and group first: changing them may clear the set-id bits set below.
    struct stat made {};
    if (::fstat(fd, &made) != 0) return giveUp(ReplaceResult::Failed, errno);
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
      return giveUp(ReplaceResult::CannotReplace, errno);
    if (::fchmod(fd, old.st_mode & 07777) != 0) return giveUp(ReplaceResult::Failed, errno);
  }
  size_t written = 0;
  if (const int e = writeAllAt(fd, bytes, 0, &written)) return giveUp(ReplaceResult::Failed, e);
  if (::fsync(fd) != 0) return giveUp(ReplaceResult::Failed, errno);
  if (const int e = closeChecked(fd)) {
    ::unlink(temp.c_str());
    *error = e;
    return ReplaceResult::Failed;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    *error = errno;
    ::unlink(temp.c_str());
    return ReplaceResult::Failed;
  }
  *error = 0;
  return ReplaceResult::Replaced;
}

int rewriteFileInPlace(const std::string &path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  std::string old;
  if (const int e = readAll(fd, &old)) {
    ::close(fd);
    return e;
  }
  size_t written = 0;
  int failure = writeAllAt(fd, bytes, 0, &written);
  bool truncated = false;
  if (!failure && bytes.size() < old.size()) {
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0)
      truncated = true;
    else
      failure = errno;
  }
  if (!failure && ::fsync(fd) != 0) failure = errno;
  if (failure) {
    // Put back what was overwritten (beyond it the old bytes are still there) and the old
    // length; only that range, so a file-size limit that stopped the write allows it.
    const size_t changed = truncated ? old.size() : std::min(written, old.size());
    size_t restored = 0;
    writeAllAt(fd, std::string_view(old).substr(0, changed), 0, &restored);
    struct stat now {};
    if (::fstat(fd, &now) == 0 && static_cast<size_t>(now.st_size) != old.size())
      ::ftruncate(fd, static_cast<off_t>(old.size()));
    ::fsync(fd);
    ::close(fd);
    return failure;
  }
  return closeChecked(fd);
}

BinaryFile::~BinaryFile() { close(); }

int BinaryFile::open(const std::string &path, Mode mode) {
  close();
  int flags = O_CLOEXEC;
  switch (mode) {
  case Mode::Read: flags |= O_RDONLY; break;
  case Mode::Write: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
  case Mode::WriteNew: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
  case Mode::WriteNotThroughLink: flags |= O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW; break;
  }
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return errno;
  handle_ = fd;
  return 0;
}

int BinaryFile::read(char *buffer, std::size_t size, std::size_t *got) {
  *got = 0;
  for (;;) {
    const ssize_t n = ::read(static_cast<int>(handle_), buffer, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    *got = static_cast<std::size_t>(n);
    return 0;
  }
}

int BinaryFile::writeAll(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(static_cast<int>(handle_), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

std::uint64_t BinaryFile::size() const {
  struct stat st {};
  if (handle_ < 0 || ::fstat(static_cast<int>(handle_), &st) != 0 || st.st_size < 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

int BinaryFile::close() {
  if (handle_ < 0) return 0;
  const int fd = static_cast<int>(handle_);
  handle_ = -1;
  return closeChecked(fd);
}

int makeFolder(const std::string &path) {
  if (::mkdir(path.c_str(), 0755) == 0) return 0;
  const int e = errno;
  return e == EEXIST && isFolder(path) ? 0 : e;
}

std::string systemErrorText(int error) { return std::strerror(error); }

bool isFolder(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int changeFolder(const std::string &path) { return ::chdir(path.c_str()) == 0 ? 0 : errno; }

std::string currentFolder() {
  if (char *folder = ::getcwd(nullptr, 0)) {
    std::string result = folder;
    std::free(folder);
    return result;
  }
  return {};
}

bool isLinkRefusal(int error) { return error == ELOOP; }

int accessDeniedError() { return EACCES; }

int ioCodeOfSystemError(int e) {
  switch (e) {
  case ENOENT: return 2;
  case ENOTDIR: return 3;
  case EMFILE:
  case ENFILE: return 4;
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR: return 5;
  case ENOSPC:
  case EDQUOT:
  // Past the file-size limit the write stops as on a full disk.
  case EFBIG: return 101;
  default: return e;
  }
}

std::uint64_t fileSize(const std::string &path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || st.st_size < 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}
