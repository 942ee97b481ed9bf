/*
 * Works out caret columns by skipping runs of spaces and tabs in one line.
 */
#include "core/editkeys.h"

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
} // namespace

int smartTabColumn(std::string_view lineAbove, int column) {
  const int len = static_cast<int>(lineAbove.size());
  if (column >= len) return -1;
  // With one blank in "int value" and column 0, the loops stop at 3 and then at 4.
  int i = column;
  while (i < len && !isBlank(lineAbove[i])) ++i;
  while (i < len && isBlank(lineAbove[i])) ++i;
  return i < len ? i : column;
}

int enhancedEndColumn(std::string_view line, int column) {
  int trimmed = static_cast<int>(line.size());
  while (trimmed > 0 && isBlank(line[trimmed - 1])) --trimmed;
  return column == trimmed ? static_cast<int>(line.size()) : trimmed;
}
