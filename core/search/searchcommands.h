// The search commands of the main window, without the window: what Find, Find Next, Find
// Previous and Replace decide. The window layer supplies the boxes and the beep.
#pragma once

#include "core/search/searchprogress.h"
#include "core/search/searchsettings.h"
#include "core/search/textbuffer.h"

#include <functional>
#include <optional>
#include <string_view>

// The question of the selection check (its wording is the editor's own).
inline constexpr std::string_view kNoSelectionQuestion =
    "The is no selection available, search whole text?";

// What the search commands need from the window. As a SearchProgress it hears how far a
// run has come and may stop it (it never does unless overridden).
class SearchUi : public SearchProgress {
public:
  bool advance(int, int) override { return true; }
  // Shows the warning kNoSelectionQuestion with Yes and No; true for Yes.
  virtual bool confirmSearchWholeText() = 0;
  // The system's information beep: nothing found.
  virtual void beepNotFound() = 0;
};

// The comparison of the selection check: A-Z and a-z are equal, every other byte only
// itself; texts of different lengths differ.
bool sameIgnoringAsciiCase(std::string_view a, std::string_view b);

// The selected text of `buffer` (a stream or line selection as one text, lines joined by
// LF; a column block by its rows joined by LF); empty when nothing is selected.
std::string selectedText(const TextBuffer &buffer);

// One find (or one replace run) with the stored settings: the selection check (which may
// ask and then turn SelectionOnly off, or end the command on No), the engine the settings
// choose, and, when nothing is found, the beep and the selection taken away. Gives the
// number of matches found or replaced, or nothing when the user answered No. The run
// reports to `ui` as its progress; a run stopped there gives what it had counted, with
// no beep and the selection as the run left it.
// SearchPatternError leaves it (an invalid regular expression, or PCRE2's limits reached
// by one that backtracks too much); replacements made before stay.
std::optional<int> doSearchReplaceText(TextBuffer &buffer, TSearchSettings &settings,
                                       bool continueFromCaret, bool replace, bool backwards,
                                       SearchUi &ui);

// The Find or Replace dialog as the search command sees it.
class SearchDialogPort {
public:
  virtual ~SearchDialogPort() = default;
  // Fills the dialog from the settings.
  virtual void fill(const TSearchSettings &settings) = 0;
  // Shows it modally; true when it closed with OK.
  virtual bool execute() = 0;
  // Copies its choices back (the replace fields only from the Replace dialog).
  virtual void readBack(TSearchSettings &settings) = 0;
};

// Find... and Replace...: fill, show; after OK store the choices, take "from caret" into
// `continueFromCaret`, and, for a search text that is not empty, run `search(replace,
// settings.Backwards)` and then set `continueFromCaret`. Any other close changes nothing.
// An error from `search` leaves the function with `continueFromCaret` as the dialog set it.
void runSearchDialog(SearchDialogPort &dialog, TSearchSettings &settings,
                     bool &continueFromCaret, bool replace,
                     const std::function<void(bool replace, bool backwards)> &search);
