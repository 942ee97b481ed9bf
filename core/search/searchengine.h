// A search engine lists the matches of a pattern in one line and gives the text that
// replaces a match. The find-and-replace walk (findreplace.h) drives it line by line.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The option set of a find or replace run.
using SearchOptions = unsigned;
namespace SearchOption {
constexpr SearchOptions sfMatchCase = 1;       // letters must agree in case
constexpr SearchOptions sfWholeWord = 2;       // a match must be a whole word (literal only)
constexpr SearchOptions sfBackwards = 4;       // walk towards the start of the text
constexpr SearchOptions sfEntireScope = 8;     // the caret does not limit the range
constexpr SearchOptions sfSelectionOnly = 16;  // the range is the current selection
constexpr SearchOptions sfReplace = 32;        // replace what is found
constexpr SearchOptions sfReplaceAll = 64;     // go on through every match in the range
constexpr SearchOptions sfPrompt = 128;        // ask before each replacement (nobody answers)
}  // namespace SearchOption

struct SearchMatch {
  int start = 0;   // byte column in the line
  int length = 0;  // in bytes; 0 for an empty match
  friend bool operator==(const SearchMatch &, const SearchMatch &) = default;
};

// A pattern the engine cannot use, such as an invalid regular expression. The text is the
// engine's message with the place in the pattern.
class SearchPatternError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class SearchEngine {
public:
  virtual ~SearchEngine() = default;
  // The pattern and options for the matches that follow.
  virtual void setPattern(std::string_view pattern, SearchOptions options) = 0;
  // Fills `matches` with the matches in `line`, left to right. May throw
  // SearchPatternError (the pattern is checked when it is first used).
  virtual void findAll(std::string_view line, std::vector<SearchMatch> &matches) = 0;
  // The text that takes the place of `matched`, the text of one match, for the replace
  // text `replaceText`.
  virtual std::string replacement(std::string_view matched, std::string_view replaceText) = 0;
};
