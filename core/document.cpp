#include "core/document.h"

#include "core/documenttexts.h"
#include "core/filechange.h"
#include "core/fileerror.h"
#include "core/safesave.h"
#include "platform/files.h"

void ProgramDocument::setFileName(const std::string &path) {
  fileName_ = path;
  port_.showCaption(doctext::windowCaption(path));
}

void ProgramDocument::reset() {
  pane_.clear();
  pane_.setModified(false);
  setFileName({});
}

void ProgramDocument::remember(const FileIdentity &identity) {
  knownName_ = fileName_;
  known_ = identity;
}

bool ProgramDocument::mayOverwrite(const std::string &path) {
  // Only the file the document read or wrote itself; another name was asked about already.
  if (knownName_.empty() || knownName_ != fileName_) return true;
  FileIdentity now;
  // A file that cannot be looked at is left to the save, which reports it.
  if (fileIdentity(path, &now) != 0) return true;
  const FileChange change = fileChangeSince(known_, now);
  if (change == FileChange::None) return true;
  return port_.confirm(fileChangeQuestion(change, path, now));
}

bool ProgramDocument::write() {
  if (fileName_.empty()) return true;
  if (!mayOverwrite(fileName_)) return false;
  const SaveResult saved = saveSafely(files_, fileName_, pane_.fileBytes(), backupFolder());
  if (!saved.ok()) throw FileError(saveFailureText(saved, fileName_));
  remember(saved.written);
  pane_.setModified(false);
  return true;
}

FileAnswer ProgramDocument::askAboutFile(const std::string &path, std::string_view format) {
  return port_.ask(doctext::withFileName(format, path));
}

bool ProgramDocument::querySaveChanges() {
  if (fileName_.empty()) return true;
  if (!pane_.isModified()) return true;
  switch (askAboutFile(fileName_, doctext::kSaveChanges)) {
  case FileAnswer::Yes:
    // Only a save that wrote the file lets the document go: a Save As answered No or
    // Cancel at its overwrite question keeps it, as a cancelled dialog does.
    return save() == FileAnswer::Yes;
  case FileAnswer::Cancel: return false;
  case FileAnswer::No:
  case FileAnswer::Other: return true;
  }
  return true;
}

FileAnswer ProgramDocument::save() {
  if (doctext::isUntitled(fileName_)) return saveAs();
  return write() ? FileAnswer::Yes : FileAnswer::No;
}

FileAnswer ProgramDocument::saveAs() {
  const std::optional<std::string> chosen = port_.chooseFileToSave();
  if (!chosen) return FileAnswer::Cancel;
  const std::string &target = *chosen;
  FileFacts facts;
  const bool exists = fileFacts(target, &facts) == 0 && facts.exists;
  // A folder, a FIFO or a device would be replaced by a regular file, or block the save.
  if (exists && !facts.regular) {
    port_.inform(notRegularFileText(target));
    return FileAnswer::Cancel;
  }
  const FileAnswer answer = exists ? askAboutFile(target, doctext::kOverwrite) : FileAnswer::Yes;
  if (answer == FileAnswer::Yes) {
    setFileName(target);
    if (!write()) return FileAnswer::No;
  }
  return answer;
}

bool ProgramDocument::open(const std::string &path) {
  if (!isRegularFile(path)) {
    // Only what is not there is "not found"; a FIFO or a device would never end a read.
    FileFacts facts;
    const bool exists = fileFacts(path, &facts) == 0 && facts.exists;
    port_.inform(doctext::withFileName(exists ? doctext::kNotRegularFile : doctext::kCannotOpen, path));
    return false;
  }
  // Taken before the load: a change made while it reads is asked about at the next save.
  FileIdentity identity;
  fileIdentity(path, &identity);
  pane_.load(path);
  setFileName(path);
  remember(identity);
  // A file just opened counts as changed until it is saved.
  pane_.setModified(true);
  return true;
}
