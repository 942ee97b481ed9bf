// The file system calls behind a save that never loses the old file: what a file is, the
// replacement through a new file renamed over it, and the write in place. Paths are the
// file system's bytes. Failures come back as errno values (0: none).
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
};

// The facts of the file at `path`; a path that names nothing gives exists == false.
// Returns 0, or the errno of a failure other than a missing file.
int fileFacts(const std::string &path, FileFacts *facts);

// Whether `path` names a regular file (through links).
bool isRegularFile(const std::string &path);

// Whether anything exists at `path` (through links).
bool pathExists(const std::string &path);

// The names in a folder, as the file system holds them ("." and ".." left out); empty when
// it cannot be read.
std::vector<std::string> folderEntries(const std::string &folder);

enum class ReplaceResult {
  Replaced,
  // The file cannot be replaced as it is: the folder takes no new file, or the new file
  // cannot get the old one's owner or group. Nothing has changed.
  CannotReplace,
  // The write failed; nothing has changed. `*error` holds the errno.
  Failed,
};

// Writes `bytes` to a new file beside `path`, under a fresh name, created exclusively and
// never through a link; gives it the permission bits, owner and group of the file at `path`
// (a new file gets the process's default mode), flushes it and renames it over `path`.
// The new file is removed whenever the result is not Replaced.
ReplaceResult replaceFile(const std::string &path, std::string_view bytes, int *error);

// Writes `bytes` over the contents of the existing file at `path`, which keeps its links,
// owner, group and mode. The old bytes are read first and written back if the write fails.
// Returns 0, or the errno of the failure.
int rewriteFileInPlace(const std::string &path, std::string_view bytes);
