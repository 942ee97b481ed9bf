/*
 * Formats the caret's position and counts columns over UTF-8 text, forwards or backwards, by
 * counting the bytes that start a character.
 */
#include "core/caretstatus.h"

std::string caretStatusText(long line, long column, bool modified) {
  std::string text = "Line " + std::to_string(line) + ", Col " + std::to_string(column);
  if (modified) text += "    Modified";
  return text;
}

namespace {
// A byte that starts a character (not a UTF-8 continuation byte).
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }
} // namespace

// `tabWidth` must not be zero, as it divides. With width 4 a tab moves column 5 to 8, and column 8
// to 12.
long columnAfter(std::string_view utf8, long column, int tabWidth) {
  for (const char c : utf8) {
    if (c == '\t')
      column = (column / tabWidth + 1) * tabWidth;
    else if (startsCharacter(c))
      ++column;
  }
  return column;
}

long columnBefore(std::string_view utf8, long columnAtEnd) {
  for (const char c : utf8) {
    if (c == '\t' || c == '\n' || c == '\r') return -1;
    if (startsCharacter(c)) --columnAtEnd;
  }
  return columnAtEnd;
}
