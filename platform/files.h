// The file system calls of the core: files read and written as bytes (binary mode, no
// line-end translation), folders, and what files are (facts, identity); the primitives of the
// safe save are in platform/filesystem.h. Paths are the
// file system's bytes (UTF-8 on Windows). Failures come back as system error codes, errno on
// POSIX and GetLastError on Windows (0: none).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An open file, read and written as bytes (CreateFileW, ReadFile, WriteFile on Windows).
class BinaryFile {
public:
  enum class Mode {
    Read,
    // Created, or emptied when it exists.
    Write,
    // Created; fails when anything is there already.
    WriteNew,
    // As Write, but a symbolic link in its place fails with a link refusal (isLinkRefusal),
    // and anything there that is not a regular file fails with a refusal of its own
    // (isNotRegularRefusal) before it is written, without waiting for a reader of a FIFO.
    WriteNotThroughLink,
  };
  BinaryFile() = default;
  BinaryFile(const BinaryFile &) = delete;
  BinaryFile &operator=(const BinaryFile &) = delete;
  ~BinaryFile();

  // Returns 0 or the system error.
  int open(const std::string &path, Mode mode);
  // Up to `size` bytes into `buffer`; *got is 0 at the end. Returns 0 or the system error.
  int read(char *buffer, std::size_t size, std::size_t *got);
  // Returns 0 or the system error of the write that failed.
  int writeAll(std::string_view bytes);
  // The size of the open file, or 0 when unknown.
  std::uint64_t size() const;
  // Returns 0 or the system error; a file that is not open gives 0.
  int close();

private:
  std::intptr_t handle_ = -1;
};

// The whole file as bytes. Returns 0 or the system error.
int readFileBytes(const std::string &path, std::string *bytes);

// Writes `bytes` as the whole file, opened with `mode` (not Read). Returns 0 or the system error.
int writeFileBytes(const std::string &path, std::string_view bytes, BinaryFile::Mode mode);

// Makes one folder (CreateDirectoryW); an existing folder is no failure, a file of that name
// is. Returns 0 or the system error.
int makeFolder(const std::string &path);

// The system's own text for a system error (strerror; FormatMessageW), without a final full
// stop or line break: "File exists", "Cannot create a file when that file already exists".
std::string systemErrorText(int error);

// Whether `path` names a folder (through links).
bool isFolder(const std::string &path);

// The process's current folder (SetCurrentDirectoryW, GetCurrentDirectoryW). changeFolder
// returns 0 or the system error.
int changeFolder(const std::string &path);
std::string currentFolder();

// The system error of a write refused because a symbolic link stands in the file's place.
bool isLinkRefusal(int error);

// The system error of a write refused because what stands in the file's place is not a
// regular file (WriteNotThroughLink).
bool isNotRegularRefusal(int error);

// The system error that says "access denied".
int accessDeniedError();

// What a system error means for a file, whatever the system: the kinds a caller tells apart,
// and Other for the rest (the caller keeps the error code itself).
enum class FileErrorKind {
  FileNotFound,      // ENOENT; ERROR_FILE_NOT_FOUND
  PathNotFound,      // ENOTDIR; ERROR_PATH_NOT_FOUND
  TooManyOpenFiles,  // EMFILE, ENFILE; ERROR_TOO_MANY_OPEN_FILES
  AccessDenied,      // EACCES, EPERM, EROFS, EISDIR; ERROR_ACCESS_DENIED
  DiskFull,          // ENOSPC, EDQUOT, EFBIG (past the file-size limit); ERROR_DISK_FULL,
                     // ERROR_HANDLE_DISK_FULL
  Other,
};
FileErrorKind fileErrorKind(int error);

// A write past the file-size limit fails with an error instead of ending the process.
// Called once at the start of a program.
void ignoreFileSizeLimitSignal();

// The file a path names, through symbolic links; the path as given when it names nothing
// yet (a new file) or cannot be resolved.
std::string realFilePath(const std::string &path);

struct FileFacts {
  bool exists = false;
  // A write permission bit for its owner, its group or others: without one, nobody may
  // write the file, whatever the user's privileges.
  bool anyWriteBit = false;
  // The calling user may write it.
  bool writable = false;
  // More than one hard link: a replacement would part the names.
  bool linked = false;
  // A regular file (not a folder, a FIFO, a device, ...).
  bool regular = false;
  // Its owner, group and permission bits (07777), as a new file in its place takes them;
  // POSIX only (0 on Windows, where the replace keeps them).
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::uint32_t mode = 0;
};

// The facts of the file at `path`; a path that names nothing gives exists == false.
// Returns 0, or the errno of a failure other than a missing file.
int fileFacts(const std::string &path, FileFacts *facts);

// Whether `path` names a regular file (through links).
bool isRegularFile(const std::string &path);

// The size of the file at `path` (through links), 0 when it cannot be looked at.
std::uint64_t fileSize(const std::string &path);

// Whether anything exists at `path` (through links).
bool pathExists(const std::string &path);

// The names in a folder, as the file system holds them ("." and ".." left out); empty when
// it cannot be read.
std::vector<std::string> folderEntries(const std::string &folder);

// What a name leads to, as a later write compares it with what it found then.
struct FileIdentity {
  // Something is there, through links (a link that leads nowhere: false).
  bool exists = false;
  // The name itself is a symbolic link.
  bool isLink = false;
  // The file the name leads to, through every link on the way (realFilePath).
  std::string resolved;
  // Which file it is (device and inode; on Windows the volume and the file index).
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  // The last modification, in nanoseconds of the system's clock.
  std::int64_t modified = 0;
};

// The identity of what `path` leads to now. Returns 0, or the system error of a failure
// other than a missing file (which gives exists == false).
int fileIdentity(const std::string &path, FileIdentity *identity);

enum class RegularRead {
  Read,
  // A folder, a FIFO, a device, ...: nothing was read.
  NotRegular,
  // Longer than the limit: nothing is kept.
  TooLarge,
  // Could not be opened or read: `*error` holds the system error.
  Failed,
};

// The whole of a file that must be a regular file of at most `limit` bytes. Opening never
// blocks (a FIFO without a writer), and the kind and size are checked on the opened file,
// so a name swapped meanwhile changes nothing; at most `limit` bytes are ever held.
RegularRead readRegularFile(const std::string &path, std::uint64_t limit, std::string *bytes,
                            int *error);
