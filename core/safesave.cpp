#include "core/safesave.h"

#include "core/fileerror.h"
#include "core/pathparts.h"
#include "core/temporaryname.h"

#include "platform/environment.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// One try of the save, its facts and the file system at hand.
class SaveAttempt {
public:
  SaveAttempt(FileSystem &files, const std::string &path, std::string_view bytes,
              const std::string &backupFolder, const FileFacts &facts)
      : files_(files), path_(path), bytes_(bytes), backupFolder_(backupFolder), facts_(facts),
        folder_(path.substr(0, path.size() - fileNamePart(path).size())),
        name_(fileNamePart(path)) {}

  // 0, or the system error of the failure.
  int run() {
    // A replacement would part hard links; written in place, every name sees the new text.
    if (!facts_.linked) {
      bool cannotReplace = false;
      const int e = replace(&cannotReplace);
      if (!cannotReplace) return e;
    }
    return rewriteInPlace();
  }

  const FileIdentity &written() const { return written_; }

private:
  bool folderTakesNoNewFile(int e) const {
    const SaveErrorKind kind = files_.kindOf(e);
    return kind == SaveErrorKind::Denied || kind == SaveErrorKind::NameTooLong;
  }

  // A new file of a fresh name, made by this call alone: nothing planted is ever followed or
  // reused.
  int createFresh(TemporaryNames &names, std::unique_ptr<OpenedFile> *file, std::string *made) {
    int e = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = names.next();
      e = files_.createNew(name, file);
      if (!e) {
        *made = std::move(name);
        return 0;
      }
      if (files_.kindOf(e) != SaveErrorKind::Exists) return e;
    }
    return e;
  }

  // The new bytes in a new file beside the old, which then takes its place. Sets
  // `*cannotReplace` (nothing changed) where that cannot keep the file as it was.
  int replace(bool *cannotReplace) {
    TemporaryNames names(folder_, name_);
    std::unique_ptr<OpenedFile> file;
    std::string temp;
    if (const int e = createFresh(names, &file, &temp)) {
      // A folder that takes no new file (or no name that long) may still hold a writable file.
      *cannotReplace = facts_.exists && folderTakesNoNewFile(e);
      return e;
    }
    const auto giveUp = [&](int e) {
      file->close();
      files_.remove(temp);
      return e;
    };
    // Owner and group first, while only the owner may read it; the mode last, since a change
    // of owner may clear set-id bits.
    if (facts_.exists) {
      if (const int e = file->takeOwnerOf(facts_)) {
        *cannotReplace = true;
        return giveUp(e);
      }
    }
    std::size_t done = 0;
    if (const int e = file->writeAt(0, bytes_, &done)) return giveUp(e);
    if (const int e = file->takeModeOf(facts_.exists ? &facts_ : nullptr)) return giveUp(e);
    if (const int e = file->flush()) return giveUp(e);
    if (const int e = file->close()) {
      files_.remove(temp);
      return e;
    }
    if (const int e = files_.replace(temp, path_, facts_.exists)) {
      // A replace that lost the old file on the way (ReplaceFileW can) leaves the new one the
      // only copy of the program: it stays.
      FileIdentity now;
      if (!facts_.exists || (files_.identity(path_, &now) == 0 && now.exists)) files_.remove(temp);
      return e;
    }
    files_.identity(path_, &written_);
    return 0;
  }

  // A copy of `old`, the file's bytes, made whole on disk before the file is written in
  // place: beside it, or in the backup folder where its folder takes no new file.
  int writeBackup(std::string_view old, std::string *backup) {
    TemporaryNames beside(folder_, name_, TemporaryNames::kBackupSuffix);
    std::unique_ptr<OpenedFile> file;
    int e = createFresh(beside, &file, backup);
    if (e && folderTakesNoNewFile(e) && !backupFolder_.empty()) {
      files_.makePrivateFolder(backupFolder_);
      // The file's own name, shortened so that the backup's name always fits.
      TemporaryNames inUserFolder(backupFolder_ + hostSyntax().separator, name_.substr(0, 160),
                                  TemporaryNames::kBackupSuffix);
      e = createFresh(inUserFolder, &file, backup);
    }
    if (e) return e;
    std::size_t done = 0;
    e = file->writeAt(0, old, &done);
    if (!e) e = file->flush();
    if (const int c = file->close(); !e) e = c;
    if (e) {
      files_.remove(*backup);
      return e;
    }
    files_.flushFolder(folderPart(*backup));
    return 0;
  }

  int rewriteInPlace() {
    std::unique_ptr<OpenedFile> file;
    if (const int e = files_.openToRewrite(path_, &file)) return e;
    std::string old;
    if (const int e = file->readAll(&old)) return e;
    std::string backup;
    if (const int e = writeBackup(old, &backup)) return e;
    std::size_t written = 0;
    int failure = file->writeAt(0, bytes_, &written);
    bool truncated = false;
    if (!failure && bytes_.size() < old.size()) {
      failure = file->resize(bytes_.size());
      truncated = !failure;
    }
    if (!failure) failure = file->flush();
    if (failure) {
      // Put back what was overwritten (beyond it the old bytes are still there) and the old
      // length; only that range, so a file-size limit that stopped the write allows it.
      const std::size_t changed = truncated ? old.size() : std::min(written, old.size());
      std::size_t restored = 0;
      bool whole = file->writeAt(0, std::string_view(old).substr(0, changed), &restored) == 0;
      std::uint64_t size = 0;
      if (file->size(&size) == 0 && size != old.size()) whole = file->resize(old.size()) == 0 && whole;
      // The old times too: the file is again exactly as it was, and is not taken for another
      // program's change at the next save.
      if (whole) file->putBackTimes();
      whole = file->flush() == 0 && whole;
      file->close();
      // The backup stays where the old bytes could not be put back.
      if (whole) files_.remove(backup);
      return failure;
    }
    file->identity(&written_);
    const int closed = file->close();
    files_.remove(backup);
    return closed;
  }

  FileSystem &files_;
  const std::string &path_;
  std::string_view bytes_;
  const std::string &backupFolder_;
  const FileFacts &facts_;
  const std::string folder_;  // with its separator, or empty
  const std::string name_;
  FileIdentity written_;
};

// What earlier saves of the file cut off by a crash left beside it.
void removeLeftoverTemporaries(FileSystem &files, const std::string &path) {
  const std::string name = fileNamePart(path);
  const std::string folder = path.substr(0, path.size() - name.size());
  for (const std::string &entry : files.entries(folderPart(path)))
    if (TemporaryNames::isTemporaryOf(entry, name)) files.removeLeftover(folder + entry);
}

} // namespace

SaveResult saveSafely(FileSystem &files, const std::string &givenPath, std::string_view bytes,
                      const std::string &backupFolder) {
  SaveResult result;
  // Through a symbolic link the file it names is saved, not the link.
  const std::string path = files.realPath(givenPath);
  result.savedPath = path;
  FileFacts facts;
  const auto failed = [&](SaveFailure failure, int error = 0) {
    result.failure = failure;
    result.error = error;
    return result;
  };
  if (const int e = files.facts(path, &facts)) return failed(SaveFailure::System, e);
  if (facts.exists && !facts.regular) return failed(SaveFailure::NotRegular);
  // The permission bits decide, for every user: privileges that could write anyway do not.
  if (facts.exists && (!facts.anyWriteBit || !facts.writable)) return failed(SaveFailure::ReadOnly);
  const auto busy = [&](int e) {
    const SaveErrorKind kind = files.kindOf(e);
    return kind == SaveErrorKind::Busy ||
           (kind == SaveErrorKind::Denied && files.deniedMayBeBusy() && facts.exists);
  };
  int e = 0;
  FileIdentity identity;
  for (std::size_t tried = 0;; ++tried) {
    SaveAttempt attempt(files, path, bytes, backupFolder, facts);
    e = attempt.run();
    identity = attempt.written();
    if (!e || !busy(e) || tried == std::size(kBusyPausesMs)) break;
    files.pause(kBusyPausesMs[tried]);
  }
  if (e) {
    failed(files.kindOf(e) == SaveErrorKind::NotRegular ? SaveFailure::NotRegular : SaveFailure::System, e);
    result.busy = busy(e);
    return result;
  }
  removeLeftoverTemporaries(files, path);
  // The name the document knows, which may be a link to the file written.
  files.identity(givenPath, &result.written);
  result.written.device = identity.device;
  result.written.inode = identity.inode;
  result.written.size = identity.size;
  result.written.modified = identity.modified;
  result.written.exists = true;
  return result;
}

std::string saveFailureText(const SaveResult &result, const std::string &path) {
  switch (result.failure) {
  case SaveFailure::None: break;
  case SaveFailure::NotRegular: return notRegularFileText(path);
  case SaveFailure::ReadOnly: return ioFailureText(ioCodeFromSystemError(accessDeniedError()));
  case SaveFailure::System: {
    const std::string text = ioFailureText(ioCodeFromSystemError(result.error, result.savedPath));
    return result.busy ? text + "\n" + systemErrorText(result.error) + "." : text;
  }
  }
  return {};
}

std::string backupFolder() { return joinPath(joinPath(userConfigFolder(), "ixoed"), "backup"); }

std::string notRegularFileText(std::string_view path) {
  return "Cannot save to\n" + std::string(path) +
         "\nbecause it is not a regular file (it is a folder, a FIFO or a device).";
}
