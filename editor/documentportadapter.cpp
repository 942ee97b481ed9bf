#include "editor/documentportadapter.h"

#include "editor/filedialog.h"
#include "editor/messagebox.h"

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

std::optional<std::string> WindowDocumentPort::chooseFileToOpen() {
  openDialog_.setStartFolderOf(programFile_());
  return openDialog_.chooseFileSystemPath(window_);
}

std::optional<std::string> WindowDocumentPort::chooseFileToSave() {
  saveDialog_.setStartFolderOf(programFile_());
  return saveDialog_.chooseFileSystemPath(window_);
}

void WindowDocumentPort::showCaption(const std::string &caption) {
  // Qt takes "[*]" in a title for the place of its modified mark and drops it; written
  // twice it stands for itself, so a file named "*" shows as it is.
  QString title = QString::fromStdString(caption);
  title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  window_->setWindowTitle(title);
}
