/*
 * Keeps this process's recovery copy on disk and sorts out those left by others. Each file is
 * judged by its name first, and its contents are read only when the name shows a copy that is
 * neither declined, nor this process's, nor a running editor's. The scan in leftCopies also
 * deletes files as it goes, so calling it is not a mere query. The entry names it returns are what
 * removeLeft and declineLeft take.
 */
#include "core/recovery/recoveryfolder.h"

#include "core/pathparts.h"
#include "platform/files.h"
#include "platform/privatefiles.h"

#include <algorithm>

std::string recoveryFolderPath(const std::string &stateFolder) {
  return joinPath(joinPath(stateFolder, "ixoed"), "recovery");
}

std::string RecoveryFolder::ownCopyPath() const {
  return joinPath(folder_, copyFileName({self_, std::nullopt}));
}

int RecoveryFolder::writeOwn(const RecoveryCopy &copy, std::string *failed) {
  if (const int e = makePrivateFolders(folder_, failed)) return e;
  const std::string path = ownCopyPath();
  if (const int e = replacePrivateFile(path, {recoveryCopyHead(copy), copy.text, kRecoveryCopyTail})) {
    *failed = folder_;
    return e;
  }
  return 0;
}

void RecoveryFolder::removeOwn() { removeFile(ownCopyPath()); }

namespace {

// The program file is not what it was when the copy was written.
bool changedSince(const RecoveryCopy &copy, const FileIdentity &now) {
  if (now.exists != copy.fileExisted) return true;
  // A file absent both then and now counts as unchanged, so size and time matter only when it
  // exists.
  return now.exists && (now.size != copy.fileSize || now.modified != copy.fileModified);
}

// The file holds the copy's text already.
bool holdsText(const RecoveryCopy &copy, const FileIdentity &now) {
  // Comparing sizes first avoids reading a file that cannot match.
  if (!now.exists || now.size != copy.text.size()) return false;
  std::string bytes;
  return readFileBytes(copy.programPath, &bytes) == 0 && bytes == copy.text;
}

} // namespace

std::vector<LeftCopy> RecoveryFolder::leftCopies(
    std::int64_t nowSeconds, const std::function<bool(const CopyOwner &)> &running) {
  std::vector<LeftCopy> found;
  for (const std::string &entry : folderEntries(folder_)) {
    const std::string path = joinPath(folder_, entry);
    if (isUnfinishedPrivateFile(entry)) {
      // "<copy name>.<random>.ixoed-new~": a write of an editor that still runs may be under way.
      const size_t copyEnd = entry.find(".recovery.");
      if (copyEnd == std::string::npos) continue;
      // The 9 is the length of ".recovery", so the parsed part is the copy's name without the
      // random ending.
      const std::optional<CopyName> of = parseCopyFileName(entry.substr(0, copyEnd + 9));
      if (of && !running(of->owner)) removeFile(path);
      continue;
    }
    const std::optional<CopyName> name = parseCopyFileName(entry);
    if (!name) continue;
    if (name->declinedAt) {
      // Exactly 604800 seconds after the refusal the copy is still kept; one second later it goes.
      if (nowSeconds - *name->declinedAt > kKeepDeclinedSeconds) removeFile(path);
      continue;
    }
    if (name->owner == self_ || running(name->owner)) continue;
    std::string bytes;
    if (readFileBytes(path, &bytes) != 0) continue;
    std::optional<RecoveryCopy> copy = decodeRecoveryCopy(bytes);
    if (!copy) continue;
    FileIdentity now;
    fileIdentity(copy->programPath, &now);
    if (holdsText(*copy, now)) {
      removeFile(path);
      continue;
    }
    // Worked out before the push because std::move may empty the copy it reads.
    const bool changed = changedSince(*copy, now);
    found.push_back({entry, std::move(*copy), changed});
  }
  std::sort(found.begin(), found.end(), [](const LeftCopy &a, const LeftCopy &b) {
    return a.copy.writtenAt < b.copy.writtenAt;
  });
  return found;
}

void RecoveryFolder::removeLeft(const std::string &entry) { removeFile(joinPath(folder_, entry)); }

void RecoveryFolder::declineLeft(const std::string &entry, std::int64_t nowSeconds) {
  const std::optional<CopyName> name = parseCopyFileName(entry);
  // A name that does not parse has no owner to carry over, so nothing is renamed.
  if (!name) return;
  CopyName declined = *name;
  // The owner stays the same, so the new name still tells which process wrote the copy, and
  // leftCopies skips it from now on.
  declined.declinedAt = nowSeconds;
  renameFile(joinPath(folder_, entry), joinPath(folder_, copyFileName(declined)));
}
