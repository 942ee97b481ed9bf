// The document's DocumentPane over the main window's editor pane and message list.
#pragma once

#include "core/document.h"

#include <string>

class EditorPane;
class QListWidget;

// Loading a file also clears the message list and puts the focus into the pane.
class WindowDocumentPane : public DocumentPane {
public:
  WindowDocumentPane(EditorPane *pane, QListWidget *messages) : pane_(pane), messages_(messages) {}
  void clear() override;
  void load(const std::string &path) override;
  std::string fileBytes() const override;
  bool isModified() const override;
  void setModified(bool modified) override;

private:
  EditorPane *pane_;
  QListWidget *messages_;
};

// Puts the program file at `path` into the pane as Open loads it: the whole text replaced
// (the undo history emptied, the modified flag kept) and the file's line-break style kept for
// the save. Throws FileError; a read that fails part way leaves the pane's text as it was.
void loadProgramFile(EditorPane &pane, const std::string &path);
