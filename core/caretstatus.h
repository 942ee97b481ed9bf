// The status text beside the Run button: where the caret is and whether the program has
// changed since it was last saved.
#pragma once

#include <string>

// "Line 27, Col 5" (both counted from 1), then "Modified" after a gap while `modified`.
std::string caretStatusText(long line, long column, bool modified);

#include <string_view>

// Columns as the pane counts them, over its UTF-8 text: a character takes one column, a tab
// goes on to the next multiple of `tabWidth`. The column after `utf8`, which starts at
// `column`.
long columnAfter(std::string_view utf8, long column, int tabWidth);
// The column at the start of `utf8` that ends at `columnAtEnd`, or -1 when that cannot be
// told backwards (a tab or a line break in it).
long columnBefore(std::string_view utf8, long columnAtEnd);
