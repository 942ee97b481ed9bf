// The find-and-replace walk: finds, selects and optionally replaces matches of an engine in
// a text buffer, line by line, within the range that the options and the selection give.
#pragma once

#include "core/search/searchengine.h"
#include "core/search/searchprogress.h"
#include "core/search/textbuffer.h"

#include <string_view>

// Searches `buffer` for `search` with `engine` and gives the number of matches selected
// (a find: 0 or 1) or replaced (with sfReplace and sfReplaceAll: every match in the range).
// - The range: the selection with sfSelectionOnly (dropped when nothing is selected; whole
//   lines for a line selection, the block's columns for a column selection); otherwise the
//   whole text, cut at the caret without sfEntireScope (forward: caret to end; backward:
//   start to caret). A match on the range's first line starting before its start column,
//   or on its last line ending after its end column, is passed over.
// - Lines are walked downwards, or upwards with sfBackwards, and a line's matches left to
//   right, or right to left. Each match taken is selected (caret at its end forward, at its
//   start backward) and brought into view.
// - A replacement is an undoable edit of its own; the caret ends after the text put in.
//   Matches are listed from a line's text before any replacement in it, so text put in is
//   never searched again; on a forward walk later matches move with the change. The run
//   ends early when the buffer reports that its text was reset in reaction to an edit.
// - With no match taken the selection and caret stay as they were. An empty search text
//   gives 0 at once. Engine errors (SearchPatternError) leave the function; replacements
//   made before stay.
// - `progress`, when given, hears of every line and every replacement; when it answers
//   false the run stops there and gives what it has counted, replacements made staying.
//   A buffer that collects the replacements then makes them, with its own count of made
//   out of collected told to `progress`, which may stop it there too.
int findAndReplace(TextBuffer &buffer, SearchEngine &engine, std::string_view search,
                   std::string_view replace, SearchOptions options,
                   SearchProgress *progress = nullptr);

// The view rule: when `line` is outside the visible rows, the view puts it
// (visible rows - 1) / 2 rows below the top row, as far as the text allows.
void bringLineIntoView(TextBuffer &buffer, int line);

// Puts the caret at the start of `line` (kept within the text) and the line into view as a
// match is put there.
void goToLine(TextBuffer &buffer, int line);
