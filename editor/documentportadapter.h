// The main window's side of the document's DocumentPort: its message boxes and file dialogs.
#pragma once

#include "core/document.h"

#include <functional>

class FileDialog;
class QWidget;

class WindowDocumentPort : public DocumentPort {
public:
  // `programFile` gives the open program's path (empty: none), whose folder a dialog starts
  // in until a name has been chosen in it. The texts and paths turn into Qt's here.
  WindowDocumentPort(QWidget *window, FileDialog &openDialog, FileDialog &saveDialog,
                     std::function<std::string()> programFile)
      : window_(window), openDialog_(openDialog), saveDialog_(saveDialog),
        programFile_(std::move(programFile)) {}
  FileAnswer ask(const std::string &text) override;
  void inform(const std::string &text) override;
  bool confirm(const std::string &text) override;
  std::optional<std::string> chooseFileToOpen() override;
  std::optional<std::string> chooseFileToSave() override;
  void showCaption(const std::string &caption) override;

private:
  QWidget *window_;
  FileDialog &openDialog_;
  FileDialog &saveDialog_;
  std::function<std::string()> programFile_;
};
