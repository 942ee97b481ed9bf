/*
 * Turns a program text into printable pages in two stages: layOut splits the text at LF and wraps
 * each line into labelled printed lines, then cuts that flat list into pages. The page count must
 * be known before the first heading is built, so wrapping is finished for the whole text first.
 */
#include "core/tools/listing.h"

#include <algorithm>

namespace listing {

namespace {

// The bytes of the UTF-8 character that starts with `lead`.
std::size_t characterLength(unsigned char lead) {
  // A stray continuation byte (0x80 to 0xBF) counts as one byte, so a scan over malformed text
  // still advances.
  return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The characters of a UTF-8 line, one string each, a tab turned into blanks up to the next
// tab stop.
std::vector<std::string> characters(std::string_view line) {
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t n =
        std::min(characterLength(static_cast<unsigned char>(line[i])), line.size() - i);
    if (line[i] == '\t') {
      // Runs at least once, so a tab already on a stop moves a full stop on: after 2 characters it
      // gives 2 blanks, after 4 it gives 4.
      do chars.emplace_back(" ");
      while (chars.size() % kTabColumns != 0);
    } else {
      chars.emplace_back(line.substr(i, n));
    }
    i += n;
  }
  return chars;
}

std::string heading(std::string_view fileName, std::size_t page, std::size_t pages,
                    std::size_t columns) {
  const std::string number = "Page " + std::to_string(page) + " of " + std::to_string(pages);
  std::string line(fileName);
  const std::size_t used = line.size() + number.size();
  // Pads so the page number ends at the right edge; a name too long for that keeps two blanks and
  // the heading exceeds columns.
  line.append(used + 2 <= columns ? columns - used : 2, ' ');
  return line + number;
}

} // namespace

std::string lineLabel(std::size_t number, std::size_t digits) {
  std::string label = std::to_string(number);
  if (label.size() < digits) label.insert(0, digits - label.size(), '0');
  return label;
}

std::size_t labelDigits(std::size_t lineCount) {
  std::size_t digits = 1;
  for (std::size_t n = lineCount; n >= 10; n /= 10) ++digits;
  return std::max<std::size_t>(digits, 4);
}

std::vector<Page> layOut(std::string_view fileName, std::string_view text, std::size_t columns,
                         std::size_t linesPerPage) {
  linesPerPage = std::max<std::size_t>(linesPerPage, 1);
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const std::size_t digits = labelDigits(lines.size());
  const std::size_t indent = digits + 2;
  // With 4 digits the indent is 6, so 80 columns leave 74 for text; 10 columns are raised to 16
  // and leave 10. The maximum also keeps this unsigned subtraction from wrapping.
  const std::size_t width = std::max(columns, indent + 10) - indent;
  const std::string continuation = std::string(digits, ' ') + "+ ";

  std::vector<std::string> printed;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::vector<std::string> chars = characters(lines[n]);
    std::size_t at = 0;
    // The body runs before the test so that an empty line still prints its label.
    do {
      std::string line = at == 0 ? lineLabel(n + 1, digits) + "  " : continuation;
      const std::size_t end = std::min(chars.size(), at + width);
      for (; at < end; ++at) line.append(chars[at]);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      printed.push_back(std::move(line));
    } while (at < chars.size());
  }

  std::vector<Page> pages;
  // Rounds up: 130 printed lines at 60 a page give 189 / 60 = 3 pages.
  const std::size_t count = (printed.size() + linesPerPage - 1) / linesPerPage;
  for (std::size_t p = 0; p < count; ++p) {
    Page page;
    page.heading = heading(fileName, p + 1, count, columns);
    const auto from = printed.begin() + static_cast<std::ptrdiff_t>(p * linesPerPage);
    const auto to = printed.begin() +
                    static_cast<std::ptrdiff_t>(std::min(printed.size(), (p + 1) * linesPerPage));
    page.lines.assign(std::make_move_iterator(from), std::make_move_iterator(to));
    pages.push_back(std::move(page));
  }
  return pages;
}

} // namespace listing
