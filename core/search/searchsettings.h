// The search choices that outlive a dialog, held by the main window's search session for the
// life of the window (one window for the whole process), never saved.
// Texts are Windows-1252 bytes, like the editor's lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TSearchSettings {
  bool Backwards = false;
  bool CaseSensitive = false;
  bool FromCaret = false;
  bool SelectionOnly = false;
  bool WholeWords = false;
  bool RegularExpression = false;
  std::string SearchText;
  std::string SearchHistory;  // history form, see below
  std::string ReplaceText;
  std::string ReplaceHistory;
};

// The state of the search commands: the choices and texts kept between searches, and whether
// the next search goes on from the caret (set by the search commands, see searchcommands.h).
struct SearchSession {
  TSearchSettings SearchSettings;
  bool ContinueFromCaret = false;
};

// History form: up to kHistoryLimit entries, the newest first, joined by CR LF, with no line
// break after the last; the empty text has no entries.
inline constexpr std::size_t kHistoryLimit = 10;

// The entries of a history text, in order.
std::vector<std::string> historyEntries(std::string_view history);

// The history text of a list: its first kHistoryLimit entries joined by CR LF.
std::string historyText(const std::vector<std::string> &entries);

// What confirming a dialog does to one combo box: a non-empty `text` goes to the top of
// `entries`, and an entry equal to it apart from letter case is taken out first, so the
// list holds it once, spelled as typed. An empty text leaves the list alone.
void rememberInHistory(std::vector<std::string> &entries, const std::string &text);
