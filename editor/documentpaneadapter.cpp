#include "editor/documentpaneadapter.h"

#include "editor/editorpane.h"

#include <QListWidget>

void WindowDocumentPane::clear() { pane_->clearLines(); }

void WindowDocumentPane::load(const std::string &path) {
  messages_->clear();
  pane_->loadFromFile(path);
  pane_->setFocus();
}

std::string WindowDocumentPane::fileBytes() const { return pane_->fileBytes(); }

bool WindowDocumentPane::isModified() const { return pane_->isModifiedFlag(); }

void WindowDocumentPane::setModified(bool modified) { pane_->setModifiedFlag(modified); }
