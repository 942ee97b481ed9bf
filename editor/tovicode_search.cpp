/*
 * Runs find and replace over the pane's text. Find and Replace first show a dialog whose choices
 * go into the window's search session, then run the search through a callback; Find Next and Find
 * Previous skip the dialog and reuse what the session holds.
 */
#include "editor/tovicode.h"

#include "core/search/searchcommands.h"
#include "editor/dlgReplaceText.h"
#include "editor/dlgSearchText.h"
#include "editor/editorpane.h"
#include "editor/errordisplay.h"
#include "editor/panetextbuffer.h"
#include "editor/searchdialogportadapter.h"
#include "editor/searchuiadapter.h"

#include <memory>

// The search commands of the main window.

void TMainForm::FindMenuItemClick() {
  runCommand(this, [this] { RunSearchDialog(false); });
}

void TMainForm::FindNextMenuClick() {
  runCommand(this, [this] { DoSearchReplaceText(false, false); });
}

void TMainForm::FindPreviousMenuClick() {
  // The arguments are replace, then backwards: this differs from Find Next only in the second.
  runCommand(this, [this] { DoSearchReplaceText(false, true); });
}

void TMainForm::ReplaceMenuItemClick() {
  runCommand(this, [this] { RunSearchDialog(true); });
}

void TMainForm::RunSearchDialog(bool replace) {
  // Destroyed when the command ends, also when the search fails.
  std::unique_ptr<TTextSearchDialog> dialog;
  if (replace)
    dialog = std::make_unique<TTextReplaceDialog>(this);
  else
    dialog = std::make_unique<TTextSearchDialog>(this);
  WindowSearchDialogPort dialogPort(*dialog);
  runSearchDialog(dialogPort, search_.SearchSettings, search_.ContinueFromCaret, replace,
                  [this](bool r, bool backwards) { DoSearchReplaceText(r, backwards); });
}

// Has no runCommand of its own: the menu handlers wrap it, directly or through RunSearchDialog, so
// a new caller needs the same.
void TMainForm::DoSearchReplaceText(bool replace, bool backwards) {
  PaneTextBuffer buffer(*editWin_);
  WindowSearchUi ui(this, replace, searchProgressDelay_);
  doSearchReplaceText(buffer, search_.SearchSettings, search_.ContinueFromCaret, replace,
                      backwards, ui);
}
