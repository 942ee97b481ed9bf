#include "platform/files.h"
#include "platform/temporaryname.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What stands in a file's place is no regular file (a FIFO without a reader gives it too).
constexpr int kNotRegular = ENXIO;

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

// A new file of a fresh name (platform/temporaryname.h), created by this call alone: O_EXCL
// refuses anything already there, a link included, so nothing planted is ever followed or
// reused. Only its owner may read it: it is filled before it gets the file's own mode.
int createFresh(TemporaryNames &names, std::string *tempPath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = names.next();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      *tempPath = std::move(name);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

int createTemporaryBeside(const std::string &path, std::string *tempPath) {
  TemporaryNames names(path);
  return createFresh(names, tempPath);
}

// The mode a new file gets: 0666 less the process's umask.
mode_t defaultFileMode() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

std::int64_t nanoseconds(const struct timespec &t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The identity of an open file, under the name `path` that leads to it.
void identityOfOpenFile(int fd, const std::string &path, FileIdentity *id) {
  *id = FileIdentity{};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  struct stat named {};
  id->exists = true;
  id->isLink = ::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode);
  id->resolved = realFilePath(path);
  id->device = static_cast<std::uint64_t>(st.st_dev);
  id->inode = static_cast<std::uint64_t>(st.st_ino);
  id->size = static_cast<std::uint64_t>(st.st_size);
  id->modified = nanoseconds(st.st_mtim);
}

std::string fileNameOf(const std::string &path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string &path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a new name in a folder last: without this a power cut may lose it.
void flushFolder(const std::string &folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A backup of `old`, the bytes of the file at `path`, made whole on disk before the file is
// written in place: beside it, or in `fallbackFolder` where its folder takes no new file.
// Returns 0 with `*backupPath` set, or the system error.
int writeBackup(const std::string &path, std::string_view old, const std::string &fallbackFolder,
                std::string *backupPath) {
  TemporaryNames beside(path, TemporaryNames::kBackupSuffix);
  int fd = createFresh(beside, backupPath);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ENAMETOOLONG) &&
      !fallbackFolder.empty()) {
    // The folder and those on the way to it, for this user only.
    for (size_t at = fallbackFolder.find('/', 1); at != std::string::npos;
         at = fallbackFolder.find('/', at + 1))
      ::mkdir(fallbackFolder.substr(0, at).c_str(), 0700);
    ::mkdir(fallbackFolder.c_str(), 0700);
    // The file's own name, shortened so that the backup's name always fits.
    TemporaryNames inUserFolder(fallbackFolder + "/" + fileNameOf(path).substr(0, 160),
                                TemporaryNames::kBackupSuffix);
    fd = createFresh(inUserFolder, backupPath);
  }
  if (fd < 0) return errno;
  size_t written = 0;
  int e = writeAllAt(fd, old, 0, &written);
  if (!e && ::fsync(fd) != 0) e = errno;
  if (const int c = closeChecked(fd); !e) e = c;
  if (e) {
    ::unlink(backupPath->c_str());
    return e;
  }
  flushFolder(folderOf(*backupPath));
  return 0;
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
  facts->regular = S_ISREG(st.st_mode);
  return 0;
}

int fileIdentity(const std::string &path, FileIdentity *id) {
  *id = FileIdentity{};
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0) return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
  id->isLink = S_ISLNK(named.st_mode);
  id->resolved = realFilePath(path);
  if (id->isLink && id->resolved == path) {
    // A link that leads nowhere: where it points.
    std::string target(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n > 0) id->resolved = target.substr(0, static_cast<size_t>(n));
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ELOOP ? 0 : errno;
  id->exists = true;
  id->device = static_cast<std::uint64_t>(st.st_dev);
  id->inode = static_cast<std::uint64_t>(st.st_ino);
  id->size = static_cast<std::uint64_t>(st.st_size);
  id->modified = nanoseconds(st.st_mtim);
  return 0;
}

void removeLeftoverTemporaries(const std::string &path) {
  const std::string folder = folderOf(path);
  const std::string name = fileNameOf(path);
  DIR *dir = ::opendir(folder.c_str());
  if (!dir) return;
  const uid_t me = ::geteuid();
  const time_t aMinuteAgo = ::time(nullptr) - 60;
  while (const dirent *entry = ::readdir(dir)) {
    if (!TemporaryNames::isTemporaryOf(entry->d_name, name)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode) && st.st_uid == me && st.st_mtime < aMinuteAgo)
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

RegularRead readRegularFile(const std::string &path, std::uint64_t limit, std::string *bytes,
                            int *error) {
  bytes->clear();
  *error = 0;
  // O_NONBLOCK: a FIFO opens at once, without waiting for a writer; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *error = errno;
    return RegularRead::Failed;
  }
  struct stat st {};
  RegularRead result = RegularRead::Read;
  if (::fstat(fd, &st) != 0) {
    *error = errno;
    result = RegularRead::Failed;
  } else if (!S_ISREG(st.st_mode)) {
    result = RegularRead::NotRegular;
  } else if (static_cast<std::uint64_t>(st.st_size) > limit) {
    result = RegularRead::TooLarge;
  } else {
    bytes->reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        *error = errno;
        result = RegularRead::Failed;
        break;
      }
      if (n == 0) break;
      // A file that grows while it is read still stops at the limit.
      if (bytes->size() + static_cast<size_t>(n) > limit) {
        result = RegularRead::TooLarge;
        break;
      }
      bytes->append(chunk, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (result != RegularRead::Read) bytes->clear();
  return result;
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

ReplaceResult replaceFile(const std::string &path, std::string_view bytes, int *error,
                          FileIdentity *writtenIdentity) {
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
  // Owner and group first, while only the owner may read it; the mode last, since a change
  // of owner may clear set-id bits.
  if (exists) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return giveUp(ReplaceResult::Failed, errno);
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
      return giveUp(ReplaceResult::CannotReplace, errno);
  }
  size_t written = 0;
  if (const int e = writeAllAt(fd, bytes, 0, &written)) return giveUp(ReplaceResult::Failed, e);
  if (::fchmod(fd, exists ? old.st_mode & 07777 : defaultFileMode()) != 0)
    return giveUp(ReplaceResult::Failed, errno);
  if (::fsync(fd) != 0) return giveUp(ReplaceResult::Failed, errno);
  FileIdentity made;
  identityOfOpenFile(fd, temp, &made);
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
  flushFolder(folderOf(path));
  made.isLink = false;
  made.resolved = realFilePath(path);
  *writtenIdentity = made;
  *error = 0;
  return ReplaceResult::Replaced;
}

int rewriteFileInPlace(const std::string &path, std::string_view bytes,
                       const std::string &fallbackFolder, FileIdentity *writtenIdentity) {
  // O_NONBLOCK: a FIFO in the file's place is refused below rather than waited on.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (const int e = ::fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? kNotRegular : 0) {
    ::close(fd);
    return e;
  }
  std::string old;
  if (const int e = readAll(fd, &old)) {
    ::close(fd);
    return e;
  }
  std::string backup;
  if (const int e = writeBackup(path, old, fallbackFolder, &backup)) {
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
    bool whole = writeAllAt(fd, std::string_view(old).substr(0, changed), 0, &restored) == 0;
    struct stat now {};
    if (::fstat(fd, &now) == 0 && static_cast<size_t>(now.st_size) != old.size())
      whole = ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 && whole;
    // The old times too: the file is again exactly as it was, and is not taken for another
    // program's change at the next save.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (whole) ::futimens(fd, times);
    whole = ::fsync(fd) == 0 && whole;
    ::close(fd);
    // The backup stays where the old bytes could not be put back.
    if (whole) ::unlink(backup.c_str());
    return failure;
  }
  identityOfOpenFile(fd, path, writtenIdentity);
  const int closed = closeChecked(fd);
  ::unlink(backup.c_str());
  return closed;
}

BinaryFile::~BinaryFile() { close(); }

int BinaryFile::open(const std::string &path, Mode mode) {
  close();
  int flags = O_CLOEXEC;
  switch (mode) {
  case Mode::Read: flags |= O_RDONLY; break;
  case Mode::Write: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
  case Mode::WriteNew: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
  case Mode::WriteNotThroughLink: flags |= O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK; break;
  }
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return mode == Mode::WriteNotThroughLink && errno == ENXIO ? kNotRegular : errno;
  handle_ = fd;
  if (mode == Mode::WriteNotThroughLink) {
    // Emptied only once known to be a regular file: a FIFO or a device is refused as it is.
    struct stat st {};
    const int e = ::fstat(fd, &st) != 0      ? errno
                  : !S_ISREG(st.st_mode)     ? kNotRegular
                  : ::ftruncate(fd, 0) != 0 ? errno
                                             : 0;
    if (e) {
      close();
      return e;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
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

bool isNotRegularRefusal(int error) { return error == kNotRegular; }

int accessDeniedError() { return EACCES; }

FileErrorKind fileErrorKind(int e) {
  switch (e) {
  case ENOENT: return FileErrorKind::FileNotFound;
  case ENOTDIR: return FileErrorKind::PathNotFound;
  case EMFILE:
  case ENFILE: return FileErrorKind::TooManyOpenFiles;
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR: return FileErrorKind::AccessDenied;
  case ENOSPC:
  case EDQUOT:
  // Past the file-size limit the write stops as on a full disk.
  case EFBIG: return FileErrorKind::DiskFull;
  default: return FileErrorKind::Other;
  }
}

std::uint64_t fileSize(const std::string &path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || st.st_size < 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}
