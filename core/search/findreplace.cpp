#include "core/search/findreplace.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace SearchOption;

namespace {

// Holds a buffer's batch open for as long as it lives, also when an error leaves the walk.
class BatchGuard {
public:
  explicit BatchGuard(TextBuffer &buffer) : buffer_(buffer) { buffer_.beginBatch(); }
  ~BatchGuard() { buffer_.endBatch(); }
  BatchGuard(const BatchGuard &) = delete;
  BatchGuard &operator=(const BatchGuard &) = delete;

private:
  TextBuffer &buffer_;
};

int lineLength(const TextBuffer &buffer, int line) {
  return static_cast<int>(buffer.line(line).size());
}

}  // namespace

void bringLineIntoView(TextBuffer &buffer, int line) {
  const int rows = buffer.visibleRows();
  const int top = buffer.topLine();
  if (rows <= 0 || (line >= top && line < top + rows)) return;
  const int lastTop = std::max(0, buffer.lineCount() - rows);
  buffer.setTopLine(std::clamp(line - (rows - 1) / 2, 0, lastTop));
}

void goToLine(TextBuffer &buffer, int line) {
  line = std::clamp(line, 0, std::max(0, buffer.lineCount() - 1));
  buffer.beginBatch();
  buffer.setCaret({line, 0});
  bringLineIntoView(buffer, line);
  buffer.endBatch();
}

int findAndReplace(TextBuffer &buffer, SearchEngine &engine, std::string_view search,
                   std::string_view replace, SearchOptions options, SearchProgress *progress) {
  if (search.empty()) return 0;
  const int lines = buffer.lineCount();
  if (lines == 0) return 0;
  if (!buffer.hasSelection()) options &= ~sfSelectionOnly;

  const bool backwards = (options & sfBackwards) != 0;
  const bool replacing = (options & (sfReplace | sfReplaceAll)) != 0;
  const bool replaceAll = (options & sfReplaceAll) != 0;
  const bool selectionOnly = (options & sfSelectionOnly) != 0;
  const SelectionMode mode = selectionOnly ? buffer.selectionMode() : SelectionMode::Stream;

  TextPos start, end;
  if (selectionOnly) {
    start = buffer.selectionStart();
    end = buffer.selectionEnd();
    if (mode == SelectionMode::Line) {
      start.column = 0;
      end.column = lineLength(buffer, end.line);
    } else if (mode == SelectionMode::Column && start.column > end.column) {
      std::swap(start.column, end.column);
    }
  } else {
    start = {0, 0};
    end = {lines - 1, lineLength(buffer, lines - 1)};
    if ((options & sfEntireScope) == 0) (backwards ? end : start) = buffer.caret();
  }

  // Whether a match at [first, last) on `line` lies in the range.
  auto inRange = [&](int line, int first, int last) {
    switch (mode) {
    case SelectionMode::Stream:
      return !((line == start.line && first < start.column) ||
               (line == end.line && last > end.column));
    case SelectionMode::Column:
      // A block of no width does not restrict the columns.
      return (first >= start.column && last <= end.column) || end.column - start.column < 1;
    case SelectionMode::Line:
      break;
    }
    return true;
  };

  engine.setPattern(search, options);
  std::vector<SearchMatch> matches;
  std::string original;
  std::string replacement;
  int count = 0;
  // A replace run is one batch, so that a widget repaints once at its end.
  std::optional<BatchGuard> batch;
  if (replaceAll) batch.emplace(buffer);
  const bool collect = replaceAll && buffer.collectsReplacements();

  const int total = end.line - start.line + 1;
  int done = 0;
  bool cancelled = false;
  const auto goOn = [&] {
    cancelled = progress && !progress->advance(done, total);
    return !cancelled;
  };
  // Collected replacements are made once the walk is over, the progress told of them too
  // (unless the walk was cancelled: what it collected is then made at once).
  const auto made = [&](int found) {
    return collect ? buffer.makeCollectedReplacements(cancelled ? nullptr : progress) : found;
  };
  for (int line = backwards ? end.line : start.line; line >= start.line && line <= end.line;
       line += backwards ? -1 : 1, ++done) {
    if (!goOn()) return made(count);
    // The line as it was before any replacement in it: its matches and the text that each
    // replacement is made from come from this copy, so a long line is not read again after
    // every replacement.
    original.assign(buffer.line(line));
    engine.findAll(original, matches);
    if (backwards) std::reverse(matches.begin(), matches.end());
    int shift = 0;  // how far replacements have moved the later matches of this line
    for (const SearchMatch &m : matches) {
      const int first = m.start + shift;
      const int last = first + m.length;
      if (!inRange(line, first, last)) continue;
      ++count;
      bringLineIntoView(buffer, line);
      if (collect) {
        replacement =
            engine.replacement(std::string_view(original).substr(m.start, m.length), replace);
        buffer.collectReplacement(line, m.start, m.length, replacement);
      } else {
        if (backwards)
          buffer.select({line, last}, {line, first});
        else
          buffer.select({line, first}, {line, last});
        if (!replacing) return count;
        replacement =
            engine.replacement(std::string_view(original).substr(m.start, m.length), replace);
        if (!buffer.replaceRange({line, first}, {line, last}, replacement)) return count;
      }
      const int growth = static_cast<int>(replacement.size()) - m.length;
      if (!backwards && growth != 0) {
        shift += growth;
        if (mode != SelectionMode::Column && line == end.line) end.column += growth;
      }
      if (!replaceAll) return count;
      if (!goOn()) return made(count);
    }
  }
  return made(count);
}
