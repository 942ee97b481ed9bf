/*
 * Connects the document to the main window: the port turns its questions into message boxes and
 * file dialogs, and the pane class passes text operations on to the editor pane. Neither keeps any
 * document state; the open program's path is fetched through a callback whenever a dialog needs
 * it.
 */
#include "editor/documentports.h"

#include "editor/editorpane.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"

#include <QFileInfo>
#include <QListWidget>

FileAnswer WindowDocumentPort::ask(const QString &text) {
  switch (msgbox::askYesNoCancel(window_, text)) {
  case msgbox::Answer::Yes: return FileAnswer::Yes;
  case msgbox::Answer::No: return FileAnswer::No;
  case msgbox::Answer::Cancel: return FileAnswer::Cancel;
  case msgbox::Answer::Other: break;
  }
  // Reached only for an answer that is neither Yes, No nor Cancel.
  return FileAnswer::Other;
}

void WindowDocumentPort::inform(const QString &text) { msgbox::inform(window_, text); }

bool WindowDocumentPort::confirm(const QString &text) {
  return msgbox::warnBeforeOverwrite(window_, text);
}

namespace {
// An empty path stays empty, as making it absolute would bring in the current directory.
// "/work/a.txt" gives "/work".
QString folderOf(const QString &path) {
  return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}
} // namespace

std::optional<QString> WindowDocumentPort::chooseFileToOpen() {
  openDialog_.setStartFolder(folderOf(programFile_()));
  return openDialog_.execute(window_);
}

std::optional<QString> WindowDocumentPort::chooseFileToSave() {
  saveDialog_.setStartFolder(folderOf(programFile_()));
  return saveDialog_.execute(window_);
}

void WindowDocumentPort::showCaption(const QString &caption) {
  // Qt takes "[*]" in a title for the place of its modified mark and drops it; written
  // twice it stands for itself, so a file named "*" shows as it is.
  QString title = caption;
  title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  window_->setWindowTitle(title);
}

void WindowDocumentPane::clear() { pane_->clearLines(); }

void WindowDocumentPane::load(const std::string &path) {
  // Cleared before the load, so old messages are gone even if loading throws; the focus moves only
  // after a load that succeeded.
  messages_->clear();
  pane_->loadFromFile(path);
  pane_->setFocus();
}

// The document remembers the returned identity and compares it with the file's before the next
// save.
FileIdentity WindowDocumentPane::save(const std::string &path) { return pane_->saveToFile(path); }

bool WindowDocumentPane::isModified() const { return pane_->isModifiedFlag(); }

void WindowDocumentPane::setModified(bool modified) { pane_->setModifiedFlag(modified); }
