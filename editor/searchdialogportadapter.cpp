/*
 * Carries the search settings into a Find or Replace dialog, shows it and carries the choices
 * back. One adapter serves both dialogs, the replace fields being skipped for a plain Find dialog.
 */
#include "editor/searchdialogportadapter.h"

#include "editor/dlgReplaceText.h"

// The cast gives null for a dialog without replace fields, which fill and readBack test. The
// dialog is held by reference and must outlive this object.
WindowSearchDialogPort::WindowSearchDialogPort(TTextSearchDialog &dialog)
    : dialog_(dialog), replaceDialog_(qobject_cast<TTextReplaceDialog *>(&dialog)) {}

void WindowSearchDialogPort::fill(const TSearchSettings &s) {
  // The edit texts go in before their lists: writing a list keeps the edit text.
  dialog_.setSearchBackwards(s.Backwards);
  dialog_.setSearchCaseSensitive(s.CaseSensitive);
  dialog_.setSearchFromCaret(s.FromCaret);
  dialog_.setSearchSelectionOnly(s.SelectionOnly);
  dialog_.setSearchText(s.SearchText);
  dialog_.setSearchTextHistory(s.SearchHistory);
  if (replaceDialog_) {
    replaceDialog_->setReplaceText(s.ReplaceText);
    replaceDialog_->setReplaceTextHistory(s.ReplaceHistory);
  }
  dialog_.setSearchWholeWords(s.WholeWords);
}

// Blocks until the dialog closes; cancelling gives false.
bool WindowSearchDialogPort::execute() { return dialog_.exec() == QDialog::Accepted; }

// Overwrites the settings however the dialog ended, so the caller has to look at execute()'s
// answer first.
void WindowSearchDialogPort::readBack(TSearchSettings &s) {
  s.SelectionOnly = dialog_.searchSelectionOnly();
  s.Backwards = dialog_.searchBackwards();
  s.CaseSensitive = dialog_.searchCaseSensitive();
  s.FromCaret = dialog_.searchFromCaret();
  s.WholeWords = dialog_.searchWholeWords();
  s.RegularExpression = dialog_.searchRegularExpression();
  s.SearchText = dialog_.searchText();
  s.SearchHistory = dialog_.searchTextHistory();
  if (replaceDialog_) {
    s.ReplaceText = replaceDialog_->replaceText();
    s.ReplaceHistory = replaceDialog_->replaceTextHistory();
  }
}
