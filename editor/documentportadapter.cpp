#include "editor/documentportadapter.h"

#include "platform/filedialog.h"
#include "platform/filenames.h"
#include "platform/messagebox.h"

#include <QFileInfo>
#include <QWidget>

FileAnswer WindowDocumentPort::ask(const std::string &text) {
  switch (msgbox::askYesNoCancel(window_, QString::fromStdString(text))) {
  case msgbox::Answer::Yes: return FileAnswer::Yes;
  case msgbox::Answer::No: return FileAnswer::No;
  case msgbox::Answer::Cancel: return FileAnswer::Cancel;
  case msgbox::Answer::Other: break;
  }
  return FileAnswer::Other;
}

void WindowDocumentPort::inform(const std::string &text) {
  msgbox::inform(window_, QString::fromStdString(text));
}

bool WindowDocumentPort::confirm(const std::string &text) {
  return msgbox::warnBeforeOverwrite(window_, QString::fromStdString(text));
}

namespace {

QString folderOf(const std::string &path) {
  return path.empty() ? QString() : QFileInfo(qtFileName(path)).absolutePath();
}

std::optional<std::string> chosenFile(FileDialog &dialog, QWidget *window) {
  const std::optional<QString> chosen = dialog.execute(window);
  if (!chosen) return std::nullopt;
  return fileSystemPath(*chosen);
}

} // namespace

std::optional<std::string> WindowDocumentPort::chooseFileToOpen() {
  openDialog_.setStartFolder(folderOf(programFile_()));
  return chosenFile(openDialog_, window_);
}

std::optional<std::string> WindowDocumentPort::chooseFileToSave() {
  saveDialog_.setStartFolder(folderOf(programFile_()));
  return chosenFile(saveDialog_, window_);
}

void WindowDocumentPort::showCaption(const std::string &caption) {
  // Qt takes "[*]" in a title for the place of its modified mark and drops it; written
  // twice it stands for itself, so a file named "*" shows as it is.
  QString title = QString::fromStdString(caption);
  title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  window_->setWindowTitle(title);
}
