// The Lines Containing filter over a saved program file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reads the file afresh by line-by-line text reading and gives, in file order, each line
// that holds `searchText` as an exact, case-sensitive byte sequence (with `containing`
// false: each line that does not), followed by CR LF. An empty search text occurs in no
// line. Throws FileError ("File not found", ...) when the file cannot be opened or read.
std::string FilterLines(const std::string &path, std::string_view searchText, bool containing);

// The same result with the number (from 1, in the file as read) of each line it holds.
struct NumberedLines {
  std::string text;
  std::vector<long> numbers;
};
NumberedLines FilterNumberedLines(const std::string &path, std::string_view searchText,
                                  bool containing);
