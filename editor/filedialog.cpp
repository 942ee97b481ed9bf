#include "editor/filedialog.h"

#include "platform/filenames.h"
#include "platform/files.h"
#include "platform/namefieldselection.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>

namespace {

// Qt's own dialog, for the two things it does not do as a person expects: it opens at 613 x
// 412 with its Size, Type and Date columns cut off, and it reads a typed name holding a
// double quote as a list of quoted names. The system's dialog is left alone.
class WholeColumnsFileDialog : public QFileDialog {
public:
  using QFileDialog::QFileDialog;

  // Before exec: a size that shows each column whole, within the screen, and a typed name
  // with a double quote that may be confirmed.
  void fitColumns() {
    auto *view = findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *model = findChild<QFileSystemModel *>();
    auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    auto *buttons = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (!view || !model || !edit || !buttons) return;
    // The name takes what the others leave; sections are made anew with each folder.
    const auto fit = [header = view->header()] {
      header->setStretchLastSection(false);
      header->setSectionResizeMode(0, QHeaderView::Stretch);
      for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    };
    fit();
    connect(model, &QFileSystemModel::directoryLoaded, this, fit);
    connect(model, &QAbstractItemModel::modelReset, this, fit);
    const QRect room = screen()->availableGeometry();
    resize(QSize(820, 500).boundedTo(room.size() * 9 / 10).expandedTo(size().boundedTo(room.size())));
    // Qt's check of the typed text reads it as a list of quoted names.
    connect(edit, &QLineEdit::textChanged, this, [buttons](const QString &text) {
      if (!text.contains(QLatin1Char('"'))) return;
      for (QAbstractButton *b : buttons->buttons())
        if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) b->setEnabled(true);
    });
  }

  // The name as typed when it holds a double quote (a file, or a folder to go into).
  std::optional<QString> typedPath() const { return typed_; }

  void accept() override {
    auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    const QString text = edit ? edit->text() : QString();
    if (!text.contains(QLatin1Char('"'))) return QFileDialog::accept();
    const QString path = QDir(directory()).absoluteFilePath(QDir::fromNativeSeparators(text));
    if (QFileInfo(path).isDir()) {
      setDirectory(path);
      edit->clear();
      return;
    }
    typed_ = QDir::cleanPath(path);
    QDialog::accept();
  }

private:
  std::optional<QString> typed_;
};

} // namespace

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
  WholeColumnsFileDialog dialog(parent, title_);
  // Shows the description alone, as given, without Qt adding the patterns once more.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(filterText_, patterns_));
  dialog.setAcceptMode(mode_ == Mode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // A name that does not exist may be typed and confirmed; the editor asks its own questions.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDefaultSuffix(QString());
  if (!fileName_.isEmpty()) {
    // The folder and the name apart, as the system's dialog takes them: given a whole path,
    // it starts in the folder a dialog of the editor last visited, whichever it was.
    const QFileInfo last(QDir::fromNativeSeparators(fileName_));
    dialog.setDirectory(last.absolutePath());
    dialog.selectFile(last.fileName());
  } else {
    dialog.setDirectory(startFolder_.isEmpty() ? documentsFolder() : startFolder_);
  }
  dialog.fitColumns();
  const NameFieldSelection nameSelected;
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.typedPath() ? QStringList{*dialog.typedPath()} : dialog.selectedFiles();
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
