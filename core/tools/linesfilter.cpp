/*
 * Filters a file in one pass, keeping each passing line's text and number together; FilterLines
 * runs the same pass and drops the numbers.
 */
#include "core/tools/linesfilter.h"

#include "core/textlines.h"

NumberedLines FilterNumberedLines(const std::string &path, std::string_view searchText,
                                  bool containing) {
  TextLineReader reader(path);
  NumberedLines result;
  std::string line;
  for (long number = 1; reader.next(line); ++number) {
    const bool occurs =
        !searchText.empty() && line.find(searchText) != std::string::npos;
    // An empty search text keeps nothing when containing is true and every line when it is false.
    if (occurs == containing) {
      result.text += line;
      result.text += "\r\n";
      result.numbers.push_back(number);
    }
  }
  return result;
}

std::string FilterLines(const std::string &path, std::string_view searchText, bool containing) {
  return FilterNumberedLines(path, searchText, containing).text;
}
