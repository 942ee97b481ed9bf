// The primitives the safe save (core/safesave.h) is made of, behind an interface, so that its
// algorithm is written once above them and tested on an in-memory fake; realFileSystem() is
// this system's (files-posix.cpp, files-win32.cpp). Each call returns 0 or the system error
// (errno; GetLastError), as the rest of platform/files.h does.
#pragma once

#include "platform/files.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What a system error means to the save.
enum class SaveErrorKind {
  Other,
  Exists,       // EEXIST; ERROR_FILE_EXISTS, ERROR_ALREADY_EXISTS
  Denied,       // EACCES, EPERM, EROFS; ERROR_ACCESS_DENIED, ERROR_WRITE_PROTECT
  NameTooLong,  // ENAMETOOLONG; ERROR_FILENAME_EXCED_RANGE
  NotRegular,   // openToRewrite's refusal of what is no regular file
  // Another program holds the file for a moment (a scanner, a preview, a sync program):
  // ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION. Never on POSIX.
  Busy,
};

// A file opened by createNew or openToRewrite.
class OpenedFile {
public:
  virtual ~OpenedFile() = default;
  // The whole file, read from its start (right after opening).
  virtual int readAll(std::string *bytes) = 0;
  // All of `bytes` at offset `at`; `*done` gets how many were written, also on a failure.
  virtual int writeAt(std::uint64_t at, std::string_view bytes, std::size_t *done) = 0;
  virtual int size(std::uint64_t *size) = 0;
  // Cuts or extends the file to `size` bytes.
  virtual int resize(std::uint64_t size) = 0;
  // Puts what was written on disk (fsync; FlushFileBuffers).
  virtual int flush() = 0;
  // A new file takes the owner and group of the existing file `old` describes (fchown where
  // they differ); an error when it cannot. Windows: nothing to do (the replace keeps them).
  virtual int takeOwnerOf(const FileFacts &old) = 0;
  // The permission bits of `old`, or for a new file (nullptr) the process's default mode.
  // Windows: nothing to do.
  virtual int takeModeOf(const FileFacts *old) = 0;
  // Gives the file back the times it had when openToRewrite opened it.
  virtual int putBackTimes() = 0;
  // Which file this is, its size and time (device, inode, size, modified; no name fields).
  virtual int identity(FileIdentity *identity) = 0;
  virtual int close() = 0;
};

class FileSystem {
public:
  virtual ~FileSystem() = default;
  virtual int facts(const std::string &path, FileFacts *facts) = 0;
  virtual int identity(const std::string &path, FileIdentity *identity) = 0;
  // The file a path names, through links (realFilePath).
  virtual std::string realPath(const std::string &path) = 0;
  // A new file, made by this call alone: anything there already, a link included, fails
  // with an Exists error and is never followed. Only its owner may read it (POSIX 0600).
  virtual int createNew(const std::string &path, std::unique_ptr<OpenedFile> *file) = 0;
  // The existing file for reading and writing in place, never through a link in its place
  // and without waiting on a FIFO; what is no regular file fails with a NotRegular error.
  virtual int openToRewrite(const std::string &path, std::unique_ptr<OpenedFile> *file) = 0;
  // Puts the closed file `from` in the place of `to` (rename, then the folder flushed;
  // ReplaceFileW, keeping the old file's attributes and security, or for a new file
  // MoveFileExW). A failed replace leaves nothing of its own behind.
  virtual int replace(const std::string &from, const std::string &to, bool toExists) = 0;
  virtual int remove(const std::string &path) = 0;
  // Makes the name of a new file in `folder` last through a power cut (POSIX: fsync).
  virtual void flushFolder(const std::string &folder) = 0;
  // Makes `folder` and those on the way to it, for this user only. Best effort.
  virtual void makePrivateFolder(const std::string &folder) = 0;
  // The names in a folder ("." and ".." left out).
  virtual std::vector<std::string> entries(const std::string &folder) = 0;
  // Removes `path` when it is a regular file (never a link) of this user's, last written
  // more than a minute ago: a younger one may belong to a save still under way.
  virtual void removeLeftover(const std::string &path) = 0;
  virtual SaveErrorKind kindOf(int error) const = 0;
  // Whether "access denied" on a file that is not read-only may mean that another program
  // holds it for a moment (Windows, while a file is being deleted or scanned).
  virtual bool deniedMayBeBusy() const = 0;
  virtual void pause(int milliseconds) = 0;
};

// This system's file system.
FileSystem &realFileSystem();
