#include "editor/filedialog.h"

#include "platform/filenames.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

QString documentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString fileSystemNameOfChosen(const QString &chosen) {
  if (pathExists(fileSystemPath(chosen))) return chosen;
  const QStringList parts = chosen.split(QLatin1Char('/'));
  QString path;
  for (qsizetype k = 0; k < parts.size(); ++k) {
    const QString &part = parts[k];
    const QString prefix = k == 0 ? QString() : path + QLatin1Char('/');
    if (!part.contains(QChar::ReplacementCharacter) || pathExists(fileSystemPath(prefix + part))) {
      path = prefix + part;
      continue;
    }
    const std::string folder = fileSystemPath(path.isEmpty() ? QStringLiteral("/") : path);
    std::vector<std::string> matches;
    for (const std::string &entry : folderEntries(folder))
      if (QFile::decodeName(QByteArray::fromStdString(entry)) == part) matches.push_back(entry);
    path = prefix + (matches.size() == 1 ? qtFileName(matches.front()) : part);
  }
  return path;
}

FileDialog::FileDialog(Mode mode, QString title, QString filterText, QString patterns)
    : mode_(mode), title_(std::move(title)), filterText_(std::move(filterText)),
      patterns_(std::move(patterns)) {}

std::optional<QString> FileDialog::execute(QWidget *parent) {
  QFileDialog dialog(parent, title_);
  // Shows the description alone, as given, without Qt adding the patterns once more.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(filterText_, patterns_));
  dialog.setAcceptMode(mode_ == Mode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // A name that does not exist may be typed and confirmed; the editor asks its own questions.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDefaultSuffix(QString());
  if (!fileName_.isEmpty())
    dialog.selectFile(fileName_);
  else
    dialog.setDirectory(startFolder_.isEmpty() ? documentsFolder() : startFolder_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  // Qt's dialog answers with "/" on every system; the editor shows and writes the system's own.
  fileName_ = QDir::toNativeSeparators(fileSystemNameOfChosen(chosen.first()));
  return fileName_;
}

void FileDialog::setStartFolderOf(const std::string &path) {
  startFolder_ = path.empty() ? QString() : QFileInfo(qtFileName(path)).absolutePath();
}

std::optional<std::string> FileDialog::chooseFileSystemPath(QWidget *parent) {
  const std::optional<QString> chosen = execute(parent);
  if (!chosen) return std::nullopt;
  return fileSystemPath(*chosen);
}
