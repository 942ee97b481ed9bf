#include "editor/document.h"

#include "core/documenttexts.h"
#include "core/filechange.h"
#include "core/programfile.h"
#include "platform/filenames.h"
#include "platform/files.h"

namespace {

QString text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

void ProgramDocument::setFileName(const QString &path) {
  fileName_ = path;
  port_.showCaption(text(doctext::windowCaption(path.toStdString())));
}

void ProgramDocument::reset() {
  pane_.clear();
  pane_.setModified(false);
  setFileName(QString());
}

void ProgramDocument::remember(const FileIdentity &identity) {
  knownName_ = fileName_;
  known_ = identity;
}

bool ProgramDocument::mayOverwrite(const std::string &path) {
  // Only the file the document read or wrote itself; another name was asked about already.
  if (knownName_.isEmpty() || knownName_ != fileName_) return true;
  FileIdentity now;
  // A file that cannot be looked at is left to the save, which reports it.
  if (fileIdentity(path, &now) != 0) return true;
  const FileChange change = fileChangeSince(known_, now);
  if (change == FileChange::None) return true;
  return port_.confirm(text(fileChangeQuestion(change, path, now)));
}

bool ProgramDocument::write() {
  if (fileName_.isEmpty()) return true;
  const std::string path = fileSystemPath(fileName_);
  if (!mayOverwrite(path)) return false;
  const FileIdentity written = pane_.save(path);
  remember(written);
  pane_.setModified(false);
  return true;
}

FileAnswer ProgramDocument::askAboutFile(const QString &path, std::string_view format) {
  return port_.ask(text(doctext::withFileName(format, path.toStdString())));
}

bool ProgramDocument::querySaveChanges() {
  if (fileName_.isEmpty()) return true;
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
  if (doctext::isUntitled(fileName_.toStdString())) return saveAs();
  return write() ? FileAnswer::Yes : FileAnswer::No;
}

FileAnswer ProgramDocument::saveAs() {
  const std::optional<QString> chosen = port_.chooseFileToSave();
  if (!chosen) return FileAnswer::Cancel;
  const std::string target = fileSystemPath(*chosen);
  FileFacts facts;
  const bool exists = fileFacts(target, &facts) == 0 && facts.exists;
  // A folder, a FIFO or a device would be replaced by a regular file, or block the save.
  if (exists && !facts.regular) {
    port_.inform(text(notRegularFileText(target)));
    return FileAnswer::Cancel;
  }
  const FileAnswer answer = exists ? askAboutFile(*chosen, doctext::kOverwrite) : FileAnswer::Yes;
  if (answer == FileAnswer::Yes) {
    setFileName(*chosen);
    if (!write()) return FileAnswer::No;
  }
  return answer;
}

bool ProgramDocument::open(const QString &path) {
  if (!isRegularFile(fileSystemPath(path))) {
    port_.inform(text(doctext::withFileName(doctext::kCannotOpen, path.toStdString())));
    return false;
  }
  // Taken before the load: a change made while it reads is asked about at the next save.
  FileIdentity identity;
  fileIdentity(fileSystemPath(path), &identity);
  pane_.load(fileSystemPath(path));
  setFileName(path);
  remember(identity);
  // A file just opened counts as changed until it is saved.
  pane_.setModified(true);
  return true;
}
