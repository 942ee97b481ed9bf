#include "editor/document.h"

#include "core/documenttexts.h"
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

void ProgramDocument::write() {
  if (fileName_.isEmpty()) return;
  pane_.save(fileSystemPath(fileName_));
  pane_.setModified(false);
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
  write();
  return FileAnswer::Yes;
}

FileAnswer ProgramDocument::saveAs() {
  const std::optional<QString> chosen = port_.chooseFileToSave();
  if (!chosen) return FileAnswer::Cancel;
  const FileAnswer answer = pathExists(fileSystemPath(*chosen))
                                ? askAboutFile(*chosen, doctext::kOverwrite)
                                : FileAnswer::Yes;
  if (answer == FileAnswer::Yes) {
    setFileName(*chosen);
    write();
  }
  return answer;
}

bool ProgramDocument::open(const QString &path) {
  if (!isRegularFile(fileSystemPath(path))) {
    port_.inform(text(doctext::withFileName(doctext::kCannotOpen, path.toStdString())));
    return false;
  }
  pane_.load(fileSystemPath(path));
  setFileName(path);
  // A file just opened counts as changed until it is saved.
  pane_.setModified(true);
  return true;
}
