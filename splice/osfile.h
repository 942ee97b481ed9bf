// The tool's files as the system opens them: bytes only, shared as the tool allows, and
// every failure as the code its report shows. osfile-posix.cpp and osfile-win32.cpp hold
// the two systems' calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Which file a path or an open file is, across spellings and links.
struct FileId {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileId &) const = default;
};

// True when `path` names an existing regular file: a folder, a FIFO or a device does not
// count, so nothing is ever read from a source that has no end.
bool isRegularFile(const std::string &path);

// The identity of the file that `path` names; nullopt when there is none or the file
// system cannot tell.
std::optional<FileId> fileIdOf(const std::string &path);

// The failure code for running out of memory.
int outOfMemoryCode();

class OsFile {
public:
  OsFile() = default;
  ~OsFile(); // closes what is still open, ignoring failure
  OsFile(const OsFile &) = delete;
  OsFile &operator=(const OsFile &) = delete;

  // Opens an existing regular file for reading; meanwhile others may only read it. Never
  // blocks; a file of any other kind fails with "File not found".
  bool openForReading(const std::string &path);
  // Opens `path` for writing, created when missing; meanwhile others may only read it. An
  // existing file keeps its bytes until truncate(). Never blocks: a FIFO without a reader
  // fails at once.
  bool openForWriting(const std::string &path);

  bool isOpen() const { return handle_ != kClosed; }

  // The bytes read into `buf`: 0 at the end of the file, -1 on failure.
  std::ptrdiff_t read(char *buf, std::size_t size);
  // Writes all `size` bytes, or fails.
  bool writeAll(const char *data, std::size_t size);
  // Cuts a regular file to nothing; other kinds of file are left as they are.
  bool truncate();
  bool close();

  // The identity of the open file; nullopt when the file system cannot tell.
  std::optional<FileId> id() const;

  // The failure code of the last failure, for the report.
  int error() const { return error_; }

private:
  static constexpr std::intptr_t kClosed = -1;

  bool fail(); // records the system's failure code; always false
  std::intptr_t handle_ = kClosed; // a descriptor or a HANDLE
  std::string path_;               // for telling a missing file from a missing folder
  int error_ = 0;
};
