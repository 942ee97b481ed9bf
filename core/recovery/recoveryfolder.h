// The recovery folder ($XDG_STATE_HOME/ixoed/recovery): the copy this editor process keeps
// of its unsaved text, and the copies editors that no longer run left behind. Paths are the
// file system's bytes.
#pragma once

#include "core/recovery/recoverycopy.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The folder of the copies: "ixoed/recovery" in the per-user state folder.
std::string recoveryFolderPath(const std::string &stateFolder);

// A copy left by an editor that no longer runs, as found at a start.
struct LeftCopy {
  // Its file's name in the folder.
  std::string entry;
  RecoveryCopy copy;
  // The program file on disk is not as it was when the copy was written.
  bool fileChangedSince = false;
};

class RecoveryFolder {
public:
  RecoveryFolder(std::string folder, CopyOwner self) : folder_(std::move(folder)), self_(self) {}

  const std::string &path() const { return folder_; }
  // This process's copy.
  std::string ownCopyPath() const;

  // Writes this process's copy, each time to a new file renamed over the old one, making the
  // folder (for its owner alone) when it is missing. Returns 0, or the system error with
  // `*failed` set to the folder or file that could not be made or written.
  int writeOwn(const RecoveryCopy &copy, std::string *failed);
  // Removes this process's copy; nothing when there is none.
  void removeOwn();

  // The copies of editors that are no longer running (`running` tells), oldest first, that
  // hold text the program file does not. On the way: a copy whose text is what the file now
  // holds is removed (nothing in it is unsaved), so are a declined copy older than
  // kKeepDeclinedSeconds and the unfinished files of writes that were cut off. A copy that
  // cannot be read as one is left as it is. `nowSeconds` is the time in seconds since 1970.
  std::vector<LeftCopy> leftCopies(std::int64_t nowSeconds,
                                   const std::function<bool(const CopyOwner &)> &running);
  // After Yes: the copy's text lives in this editor now.
  void removeLeft(const std::string &entry);
  // After No: kept for kKeepDeclinedSeconds from `nowSeconds`, and not offered again.
  void declineLeft(const std::string &entry, std::int64_t nowSeconds);

private:
  std::string folder_;
  CopyOwner self_;
};
