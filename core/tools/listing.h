// The numbered listing that Ctrl+P prints for marking: the program's lines numbered as the
// pane's gutter numbers them, wrapped to the page's width, in pages with a heading. The
// printing itself (fonts, page size) is the window layer's; this lays the text out in
// character cells of a fixed-width face.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace listing {

struct Page {
  std::string heading;             // the file's name, and "Page N of M" at the right
  std::vector<std::string> lines;  // the numbered lines under it
};

// Blanks a tab moves the text to the next multiple of, as in the pane.
inline constexpr std::size_t kTabColumns = 4;

// The line's number as the gutter shows it: padded with zeros to `digits`.
std::string lineLabel(std::size_t number, std::size_t digits);
// The digits of the gutter's widest label for `lineCount` lines: four, or more for more.
std::size_t labelDigits(std::size_t lineCount);

// Lays out `text` (UTF-8, lines ending at "\n", the pane's lines: a text ending in a line
// break has an empty last line) in pages of `linesPerPage` lines of `columns` characters
// below the heading. Each line starts with its label and two blanks; a line longer than the
// width goes on in the next printed lines, each starting with blanks under the label and
// "+ " (the continuation mark), so that the text keeps its column. Tabs become blanks. A
// width too narrow for a label and some text is taken as wide enough for ten characters of
// text. Every text gives at least one page.
std::vector<Page> layOut(std::string_view fileName, std::string_view text, std::size_t columns,
                         std::size_t linesPerPage);

} // namespace listing
