// The document's DocumentPane over the main window's editor pane and message list.
#pragma once

#include "core/document.h"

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
