// The bracket at the caret and its partner, over text that the colouring has styled. A
// bracket pairs only with brackets of its own kind and of its own class of text: code with
// code, comments with comments, strings with strings, character literals with character
// literals. Text the colouring has not reached yet pairs with any class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class TextClass : std::uint8_t { Code, Comment, String, Character, Unstyled };

class StyledText {
public:
  virtual ~StyledText() = default;
  virtual std::size_t size() const = 0;
  // The bytes from `from` to `to` (to <= size()), valid until the next call.
  virtual std::string_view bytes(std::size_t from, std::size_t to) const = 0;
  // The class of text the byte at `position` belongs to.
  virtual TextClass classAt(std::size_t position) const = 0;
};

struct BracketHighlight {
  enum class Kind { None, Matched, Unmatched };
  Kind kind = Kind::None;
  std::size_t bracket = 0;  // the bracket at the caret (Matched and Unmatched)
  std::size_t partner = 0;  // its partner (Matched)
  friend bool operator==(const BracketHighlight &, const BracketHighlight &) = default;
};

// How far the search for a partner goes, in bytes: beyond it the partner is not looked for
// (the highlight shows None rather than a bracket it cannot tell is unmatched), so a caret
// step costs the same in a program of any size.
inline constexpr std::size_t kBracketReach = std::size_t{1} << 20;

// The bracket just before the caret, else the one just after it, with its partner: Matched,
// Unmatched when the text's start or end comes first, None when there is no bracket at the
// caret or the partner lies beyond `reach`.
BracketHighlight bracketAtCaret(const StyledText &text, std::size_t caret,
                                std::size_t reach = kBracketReach);
