// The save that never loses the old file, written once over the file-system primitives of
// platform/filesystem.h. The bytes go to a new, uniquely named file beside the target,
// created exclusively and never through a link, that then replaces it; when a replacement
// would not keep the file as it was (more than one hard link, an owner or group the new file
// cannot get, a folder that takes no new file) they are written in place, after a backup of
// the old bytes (beside the file, or in the backup folder where its folder takes no new file)
// that is removed once the new bytes are on disk; a failed write puts the old bytes and times
// back. A file without any write permission bit is refused for every user, and so is anything
// there that is not a regular file. Through a symbolic link the file it names is saved. A
// save that another program's hold on the file stops is tried again for about a second.
// After a save, what earlier saves cut off by a crash left beside the file is removed.
#pragma once

#include "platform/filesystem.h"

#include <string>
#include <string_view>

enum class SaveFailure {
  None,
  NotRegular,  // a folder, a FIFO, a device: nothing was written
  ReadOnly,    // no write permission bit, or not writable by this user
  System,      // `error` holds the system error
};

struct SaveResult {
  SaveFailure failure = SaveFailure::None;
  int error = 0;
  // The error was another program's hold on the file, through every try.
  bool busy = false;
  // The file the save went to: the given name through its links.
  std::string savedPath;
  // On success: what the name given now leads to (the file written, under that name).
  FileIdentity written;
  bool ok() const { return failure == SaveFailure::None; }
};

// How often and how long a save stopped by another program's hold waits before it tries
// again: about a second in all.
inline constexpr int kBusyPausesMs[] = {50, 100, 200, 300, 350};

// Saves `bytes` as the file at `path`; `backupFolder` takes the backup where the file's own
// folder takes no new file (made when missing).
SaveResult saveSafely(FileSystem &files, const std::string &path, std::string_view bytes,
                      const std::string &backupFolder);

// The message for a failed save of `path`: the failure text ("File access denied", "I/O
// error 32", the refusal of what is no regular file) and, where another program held the
// file, the system's own explanation on the next line, so that a person knows to close it.
std::string saveFailureText(const SaveResult &result, const std::string &path);

// Where the old bytes of a file written in place are kept meanwhile when its own folder takes
// no new file: "backup" in the per-user folder (platform/environment.h's userConfigFolder()
// joined with "ixoed").
std::string backupFolder();

// The message that refuses a save to `path`, which is not a regular file.
std::string notRegularFileText(std::string_view path);
