/*
 * Reads, writes, replaces and describes files through POSIX calls; functions that return an int
 * give 0 or an errno value. PosixFileSystem hands out PosixFile objects, which own a descriptor
 * and remember the times found on opening. A new file starts out private, is filled and given its
 * owner and mode through that object, and is then renamed over its target by replace, which also
 * flushes the folder. BinaryFile is the plainer handle for reading and writing in sequence. The
 * opening functions and the error classifiers share kNotRegular, so both sides must agree on it.
 */
#include "platform/files.h"
#include "platform/filesystem.h"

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

// Leaves the descriptor's own position alone, since pwrite takes the offset. After a failure, done
// tells how many bytes were already written.
int writeAllAt(int fd, std::string_view bytes, off_t at, size_t *done) {
  *done = 0;
  while (*done < bytes.size()) {
    // pwrite may take fewer bytes than asked: of 100 bytes for offset 10, if 60 are taken, the
    // next call writes 40 at offset 70.
    const ssize_t n = ::pwrite(fd, bytes.data() + *done, bytes.size() - *done,
                               at + static_cast<off_t>(*done));
    // A signal that arrived before anything was written is no failure, so the same part is tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    *done += static_cast<size_t>(n);
  }
  return 0;
}

// Appends from the descriptor's current position to the end of the file. What was in out stays,
// and so does what was read before a failure.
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

// close can be the first call to report a failed write, so its result counts. It is not repeated
// on EINTR, because the descriptor may already be released and its number reused.
int closeChecked(int fd) { return ::close(fd) == 0 ? 0 : errno; }

std::int64_t nanoseconds(const struct timespec &t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Which file `st` describes, its size and time.
void takeIdentity(const struct stat &st, FileIdentity *id) {
  id->exists = true;
  id->device = static_cast<std::uint64_t>(st.st_dev);
  id->inode = static_cast<std::uint64_t>(st.st_ino);
  id->size = static_cast<std::uint64_t>(st.st_size);
  id->modified = nanoseconds(st.st_mtim);
}

// The mode a new file gets: 0666 less the process's umask.
mode_t defaultFileMode() {
  // The umask can only be read by setting it, so it is set and put back at once. A umask of 022
  // gives mode 0644.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

// A bare name's folder is the current one.
std::string folderOrCurrent(const std::string &folder) { return folder.empty() ? "." : folder; }

// Makes a new name in a folder last: without this a power cut may lose it.
void flushFolderOf(const std::string &folder) {
  // Best effort: a folder that cannot be opened is left unflushed, and the caller is not told.
  const int fd = ::open(folderOrCurrent(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Owns the descriptor from construction to close. The times are taken at construction, before
// anything is written through the object, so that putBackTimes can restore them after a rewrite.
class PosixFile : public OpenedFile {
public:
  explicit PosixFile(int fd) : fd_(fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
      times_[0] = st.st_atim;
      times_[1] = st.st_mtim;
    }
  }
  ~PosixFile() override { close(); }
  // The leading :: picks the free function; the bare name would find this member.
  int readAll(std::string *bytes) override { return ::readAll(fd_, bytes); }
  int writeAt(std::uint64_t at, std::string_view bytes, std::size_t *done) override {
    return writeAllAt(fd_, bytes, static_cast<off_t>(at), done);
  }
  int size(std::uint64_t *size) override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return errno;
    *size = static_cast<std::uint64_t>(st.st_size);
    return 0;
  }
  int resize(std::uint64_t size) override {
    return ::ftruncate(fd_, static_cast<off_t>(size)) == 0 ? 0 : errno;
  }
  int flush() override { return ::fsync(fd_) == 0 ? 0 : errno; }
  int takeOwnerOf(const FileFacts &old) override {
    // Nothing is changed when owner and group already match, so the usual case needs no privilege.
    // A change of owner can clear the set-user-ID and set-group-ID bits, so takeModeOf belongs
    // after this call.
    struct stat made {};
    if (::fstat(fd_, &made) != 0) return errno;
    if (made.st_uid == old.owner && made.st_gid == old.group) return 0;
    return ::fchown(fd_, old.owner, old.group) == 0 ? 0 : errno;
  }
  int takeModeOf(const FileFacts *old) override {
    // A null old means there is no earlier file to copy from. fchmod does not apply the umask, so
    // defaultFileMode has done so already; this replaces the 0600 of createNew.
    return ::fchmod(fd_, old ? static_cast<mode_t>(old->mode) : defaultFileMode()) == 0 ? 0 : errno;
  }
  // Belongs after the last write, which would set the modification time anew.
  int putBackTimes() override { return ::futimens(fd_, times_) == 0 ? 0 : errno; }
  int identity(FileIdentity *id) override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return errno;
    takeIdentity(st, id);
    return 0;
  }
  int close() override {
    // A second close returns 0. fd_ is cleared before the system call, so the destructor cannot
    // close a number that has since been given to another file.
    if (fd_ < 0) return 0;
    const int fd = fd_;
    fd_ = -1;
    return closeChecked(fd);
  }

private:
  int fd_;
  struct timespec times_[2] = {};
};

class PosixFileSystem : public FileSystem {
public:
  int facts(const std::string &path, FileFacts *facts) override { return fileFacts(path, facts); }
  int identity(const std::string &path, FileIdentity *id) override { return fileIdentity(path, id); }
  std::string realPath(const std::string &path) override { return realFilePath(path); }
  // O_EXCL refuses anything already there, a link included; only its owner may read it,
  // since it is filled before it gets the file's own mode.
  int createNew(const std::string &path, std::unique_ptr<OpenedFile> *file) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    *file = std::make_unique<PosixFile>(fd);
    return 0;
  }
  // O_NONBLOCK: a FIFO in the file's place is refused rather than waited on.
  int openToRewrite(const std::string &path, std::unique_ptr<OpenedFile> *file) override {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    // The descriptor is examined, not the path, so the file that was checked is the one that gets
    // rewritten. The error is kept in e before close can change errno.
    if (const int e = ::fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? kNotRegular : 0) {
      ::close(fd);
      return e;
    }
    *file = std::make_unique<PosixFile>(fd);
    return 0;
  }
  int replace(const std::string &from, const std::string &to, bool) override {
    // rename works in one step whether or not the target exists, so the flag is not needed here.
    // Both names must be on the same file system, or it fails with EXDEV.
    if (::rename(from.c_str(), to.c_str()) != 0) return errno;
    const size_t slash = to.rfind('/');
    // "a.txt" flushes ".", "/a.txt" flushes "/", and "/d/a.txt" flushes "/d".
    flushFolderOf(slash == std::string::npos ? "." : slash == 0 ? "/" : to.substr(0, slash));
    return 0;
  }
  int remove(const std::string &path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }
  void flushFolder(const std::string &folder) override { flushFolderOf(folder); }
  void makePrivateFolder(const std::string &folder) override {
    // The search starts at 1 to pass the root's slash: "/a/b/c" makes "/a" and "/a/b" here and the
    // whole path below. For a folder already there mkdir fails, which is ignored, and the folder
    // keeps its mode.
    for (size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1))
      ::mkdir(folder.substr(0, at).c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
  }
  std::vector<std::string> entries(const std::string &folder) override {
    return folderEntries(folderOrCurrent(folder));
  }
  void removeLeftover(const std::string &path) override {
    struct stat st {};
    // lstat sees a link as itself, so links stay. A file of another user, or one written within
    // the last minute and perhaps still in use, stays too.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        st.st_mtime < ::time(nullptr) - 60)
      ::unlink(path.c_str());
  }
  SaveErrorKind kindOf(int error) const override {
    switch (error) {
    case EEXIST: return SaveErrorKind::Exists;
    case EACCES:
    case EPERM:
    case EROFS: return SaveErrorKind::Denied;
    case ENAMETOOLONG: return SaveErrorKind::NameTooLong;
    case kNotRegular: return SaveErrorKind::NotRegular;
    default: return SaveErrorKind::Other;
    }
  }
  // An open file does not stop rename or unlink here, so a denial is no sign of a busy file.
  bool deniedMayBeBusy() const override { return false; }
  void pause(int milliseconds) override {
    // 1500 ms becomes 1 s and 500000000 ns, as tv_nsec must stay below one second. A signal ends
    // the wait early.
    const struct timespec wait = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    ::nanosleep(&wait, nullptr);
  }
};

} // namespace

// By default this signal ends the process. Once it is ignored, a write past the limit fails with
// EFBIG, which fileErrorKind reports as DiskFull.
void ignoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

std::string realFilePath(const std::string &path) {
  // realpath allocates its result, which is freed after copying. On failure the path comes back
  // unchanged, and fileIdentity relies on that to notice a link that leads nowhere.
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
  // A missing file is an answer, not an error: the result is 0 and exists stays false. Other
  // failures, ENOTDIR among them, are returned.
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  facts->exists = true;
  facts->anyWriteBit = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  // Asks for the effective user, so the answer can differ from anyWriteBit: root may write a file
  // of mode 0444.
  facts->writable = ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
  facts->linked = st.st_nlink > 1;
  facts->regular = S_ISREG(st.st_mode);
  facts->owner = st.st_uid;
  facts->group = st.st_gid;
  // Keeps the permission, set-ID and sticky bits and drops the file type.
  facts->mode = st.st_mode & 07777;
  return 0;
}

int fileIdentity(const std::string &path, FileIdentity *id) {
  *id = FileIdentity{};
  struct stat named {};
  // lstat describes the name itself, so a link shows as a link; the stat further down describes
  // the file it leads to.
  if (::lstat(path.c_str(), &named) != 0) return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
  id->isLink = S_ISLNK(named.st_mode);
  id->resolved = realFilePath(path);
  if (id->isLink && id->resolved == path) {
    // A link that leads nowhere: where it points.
    std::string target(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    // readlink adds no terminator, so its count cuts the text. The target is kept as the link
    // holds it, which may be a relative path.
    if (n > 0) id->resolved = target.substr(0, static_cast<size_t>(n));
  }
  struct stat st {};
  // A link that dangles or loops gives 0 with isLink and resolved filled in and exists still
  // false.
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ELOOP ? 0 : errno;
  takeIdentity(st, id);
  return 0;
}

// A file of exactly limit bytes is still read. The error is set only with Failed, and bytes is
// empty unless the result is Read.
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
    // The size only serves to reserve memory. The loop goes on until read gives 0, since the file
    // can change meanwhile.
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
  // A folder that cannot be read gives the same empty list as an empty one. Names otherwise come
  // in readdir's order, unsorted.
  if (!dir) return names;
  while (const dirent *entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

FileSystem &realFileSystem() {
  static PosixFileSystem files;
  return files;
}

BinaryFile::~BinaryFile() { close(); }

int BinaryFile::open(const std::string &path, Mode mode) {
  // An object that is opened again lets go of its earlier descriptor first; an error from that
  // close is dropped.
  close();
  int flags = O_CLOEXEC;
  switch (mode) {
  case Mode::Read: flags |= O_RDONLY; break;
  case Mode::Write: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
  case Mode::WriteNew: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
  // O_TRUNC is left out because the content must survive until the file has been examined.
  // O_NOFOLLOW makes a link fail with ELOOP, which isLinkRefusal recognises.
  case Mode::WriteNotThroughLink: flags |= O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK; break;
  }
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return mode == Mode::WriteNotThroughLink && errno == ENXIO ? kNotRegular : errno;
  // Stored before the checks, so that close() can release it when one of them fails.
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

// Makes one successful read, which may give fewer bytes than size. For a size above zero, a result
// of 0 with got at 0 means the end of the file.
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

// Continues from the current position and repeats after a short write. A failure can leave the
// first part of bytes in the file.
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
  // 0 also stands for a closed object or a failed query, so it does not prove that the file is
  // empty.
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
  // A folder already there counts as made, while a file of that name keeps EEXIST. The error was
  // saved first because isFolder can change errno.
  return e == EEXIST && isFolder(path) ? 0 : e;
}

std::string systemErrorText(int error) { return std::strerror(error); }

bool isFolder(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int changeFolder(const std::string &path) { return ::chdir(path.c_str()) == 0 ? 0 : errno; }

std::string currentFolder() {
  // With a null buffer getcwd allocates one of the needed length, freed here. An empty result
  // means failure.
  if (char *folder = ::getcwd(nullptr, 0)) {
    std::string result = folder;
    std::free(folder);
    return result;
  }
  return {};
}

// O_NOFOLLOW gives ELOOP when the last part of the path is a link.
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
  // EISDIR comes from opening a folder for writing, which counts as a denial.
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
  // Follows links. A missing file gives 0, just as an empty one does.
  if (::stat(path.c_str(), &st) != 0 || st.st_size < 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}
