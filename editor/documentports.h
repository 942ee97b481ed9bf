// The main window's side of the document: its message boxes and file dialogs, and the pane.
#pragma once

#include "editor/document.h"

#include <functional>

class EditorPane;
class FileDialog;
class QListWidget;
class QWidget;

class WindowDocumentPort : public DocumentPort {
public:
  // `programFile` gives the open program's path (empty: none), whose folder a dialog starts
  // in until a name has been chosen in it.
  WindowDocumentPort(QWidget *window, FileDialog &openDialog, FileDialog &saveDialog,
                     std::function<QString()> programFile)
      : window_(window), openDialog_(openDialog), saveDialog_(saveDialog),
        programFile_(std::move(programFile)) {}
  FileAnswer ask(const QString &text) override;
  void inform(const QString &text) override;
  bool confirm(const QString &text) override;
  std::optional<QString> chooseFileToOpen() override;
  std::optional<QString> chooseFileToSave() override;
  void showCaption(const QString &caption) override;

private:
  QWidget *window_;
  FileDialog &openDialog_;
  FileDialog &saveDialog_;
  std::function<QString()> programFile_;
};

// Loading a file also clears the message list and puts the focus into the pane.
class WindowDocumentPane : public DocumentPane {
public:
  WindowDocumentPane(EditorPane *pane, QListWidget *messages) : pane_(pane), messages_(messages) {}
  void clear() override;
  void load(const std::string &path) override;
  FileIdentity save(const std::string &path) override;
  bool isModified() const override;
  void setModified(bool modified) override;

private:
  EditorPane *pane_;
  QListWidget *messages_;
};
