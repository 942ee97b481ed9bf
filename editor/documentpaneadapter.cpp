#include "editor/documentpaneadapter.h"

#include "editor/editorpane.h"

#include <QListWidget>

void WindowDocumentPane::clear() { pane_->clearLines(); }

void WindowDocumentPane::load(const std::string &path) {
  messages_->clear();
  pane_->loadFromFile(path);
  pane_->setFocus();
}

FileIdentity WindowDocumentPane::save(const std::string &path) { return pane_->saveToFile(path); }

bool WindowDocumentPane::isModified() const { return pane_->isModifiedFlag(); }

void WindowDocumentPane::setModified(bool modified) { pane_->setModifiedFlag(modified); }
