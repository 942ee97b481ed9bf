// The identifier cross-reference of a program: every word with the numbers of the lines
// it stands on, sorted without regard to case by the user's locale, and the numbered
// listing that follows it in the Cross-Reference window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Collation;

// Word characters: 0-9, @, A-Z, _ and a-z. Every other byte, 0x80 and above included,
// separates words.
bool IsWordChar(unsigned char c);

// The scanner over a program text.
class WordScanner {
public:
  explicit WordScanner(std::string_view programText) : text_(programText) {}

  // The next word, with line() left at the line it stands on; the empty word when no word
  // is left. Every CR between words adds one to the line, each counted once.
  std::string_view NextWord();
  long line() const { return line_; }

private:
  std::string_view text_;
  size_t pos_ = 0;
  long line_ = 1;
};

// The program text the cross-reference reads: each line followed by CR LF, then one blank.
std::string CrossRefProgramText(const std::vector<std::string> &lines);

// The cross-reference list of a program text: per distinct word (case variants are one
// word, shown as first met), "word", four blanks, the first line, a blank, then ", line"
// for every further occurrence; entries in collation order, each followed by CR LF.
// Empty when the text holds no word. Uses the user's default collation. Time grows with
// the text's length (and the distinct words' n log n), not with its square.
std::string CrossRef(const std::string &programText);
std::string CrossRef(const std::string &programText, const Collation &collation);

// The whole text of the Cross-Reference window, in UTF-8: the heading naming `pathUtf8`,
// the list, the banner and the lines numbered from 1. `joinedLines` is the program's lines
// (Windows-1252 bytes), each followed by CR LF.
std::string CrossRefWindowText(const std::string &pathUtf8, std::string joinedLines);

// The banner line between the word list and the numbered listing of the window's text.
inline constexpr std::string_view kCrossRefListingBanner = "****  Program Code    ****";

// The program line a place in a line of the Cross-Reference window leads to, or 0 for none.
// In the numbered listing (`inListing`): the number its line starts with. In the word list:
// the line number at `column` (a byte column), or the word's first line when `column` is on
// the word itself.
long CrossRefLineAt(std::string_view windowLine, std::size_t column, bool inListing);
