/*
 * Turns stored settings and the user's answers into one run of findAndReplace. runSearchDialog
 * takes the choices from the dialog and calls back into a search; doSearchReplaceText makes the
 * options, picks the engine and handles a run that found nothing. The settings and the continue
 * flag belong to the caller and are changed in place, so they carry over to the next search.
 */
#include "core/search/searchcommands.h"

#include "core/search/findreplace.h"
#include "core/search/literalsearch.h"
#include "core/search/regexsearch.h"

#include <algorithm>
#include <memory>

using namespace SearchOption;

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

std::string selectedText(const TextBuffer &buffer) {
  if (!buffer.hasSelection()) return {};
  TextPos start = buffer.selectionStart();
  TextPos end = buffer.selectionEnd();
  const SelectionMode mode = buffer.selectionMode();
  // A block whose caret is left of its anchor has its start column right of its end column;
  // unswapped, its rows would come out empty.
  if (mode == SelectionMode::Column && start.column > end.column)
    std::swap(start.column, end.column);
  std::string text;
  for (int line = start.line; line <= end.line; ++line) {
    const std::string_view bytes = buffer.line(line);
    // Columns may lie past a short row: columns 4 to 8 of a 6-byte row give 2 bytes, of a 3-byte
    // row none, though its LF stays.
    auto clampCol = [&](int c) { return std::min<std::size_t>(std::max(c, 0), bytes.size()); };
    std::size_t from = 0, to = bytes.size();
    if (mode == SelectionMode::Column) {
      from = clampCol(start.column);
      to = clampCol(end.column);
    } else if (mode == SelectionMode::Stream) {
      if (line == start.line) from = clampCol(start.column);
      if (line == end.line) to = clampCol(end.column);
    }
    if (line > start.line) text += '\n';
    if (to > from) text.append(bytes.substr(from, to - from));
  }
  return text;
}

std::optional<int> doSearchReplaceText(TextBuffer &buffer, TSearchSettings &settings,
                                       bool continueFromCaret, bool replace, bool backwards,
                                       SearchUi &ui) {
  SearchOptions options = replace ? (sfReplace | sfReplaceAll | sfPrompt) : 0;
  if (backwards) options |= sfBackwards;
  if (settings.CaseSensitive) options |= sfMatchCase;
  if (!continueFromCaret) options |= sfEntireScope;
  if (settings.SelectionOnly) {
    // A selection that is just the search text is what the last find left behind.
    if (buffer.hasSelection() && !sameIgnoringAsciiCase(selectedText(buffer), settings.SearchText)) {
      options |= sfSelectionOnly;
    } else {
      if (!ui.confirmSearchWholeText()) return std::nullopt;
      // Changed in the caller's settings, so the next search does not ask again.
      settings.SelectionOnly = false;
    }
  }
  if (settings.WholeWords) options |= sfWholeWord;

  std::unique_ptr<SearchEngine> engine;
  if (settings.RegularExpression)
    engine = std::make_unique<RegexSearch>();
  else
    engine = std::make_unique<LiteralSearch>();

  // Tells a run that the user stopped from one that ended.
  struct Stoppable : SearchProgress {
    SearchProgress &inner;
    bool stopped = false;
    explicit Stoppable(SearchProgress &p) : inner(p) {}
    bool advance(int done, int total) override {
      // Once stopped, the inner progress is not asked again and the answer stays false.
      stopped = stopped || !inner.advance(done, total);
      return !stopped;
    }
  } progress(ui);
  const int found = findAndReplace(buffer, *engine, settings.SearchText, settings.ReplaceText,
                                   options, &progress);
  if (found == 0 && !progress.stopped) {
    ui.beepNotFound();
    // A run without a match leaves the selection alone, so its old ends are still there to
    // collapse to: the start backwards, the end forwards.
    buffer.setCaret(backwards ? buffer.selectionStart() : buffer.selectionEnd());
  }
  return found;
}

void runSearchDialog(SearchDialogPort &dialog, TSearchSettings &settings,
                     bool &continueFromCaret, bool replace,
                     const std::function<void(bool replace, bool backwards)> &search) {
  dialog.fill(settings);
  if (!dialog.execute()) return;
  dialog.readBack(settings);
  continueFromCaret = settings.FromCaret;
  if (settings.SearchText.empty()) return;
  search(replace, settings.Backwards);
  // Later searches go on from the caret; with the entire scope they would begin at the same end of
  // the text each time.
  continueFromCaret = true;
}
