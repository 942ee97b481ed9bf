// Caret moves of the editor pane's keys that the editing component lacks. Columns count
// characters from 0; lines are Windows-1252 bytes without their line break.
#pragma once

#include <string_view>

// Smart tab: the column under the start of the next word of `lineAbove` after `column`
// (skip the non-blanks at the column, then the blanks). -1 when `lineAbove` is too short to
// reach past the column, so the line above it is tried next; `column` itself when the line
// offers no further word (a plain tab then).
int smartTabColumn(std::string_view lineAbove, int column);

// Enhanced End: first to the end of the line's text without its trailing blanks, and from
// there to the line's real end.
int enhancedEndColumn(std::string_view line, int column);
