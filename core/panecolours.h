// The pane's colours in one table: each role the pane paints in a colour of its own, with the
// value it has in each scheme. The text, the paper and the gutter follow the desktop's palette
// and are not in it.
#pragma once

#include <cstdint>

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb &, const Rgb &) = default;
};

enum class PaneColourRole {
  Comment,           // block and line comments
  String,            // strings and character literals
  EdgeLine,          // the line after column 80
  BracketMatch,      // a bracket and its partner at the caret (a box under the text)
  BracketUnmatched,  // a bracket at the caret without a partner
};

enum class PaneColourScheme { Classic };

Rgb paneColour(PaneColourRole role, PaneColourScheme scheme = PaneColourScheme::Classic);

// How opaque the bracket boxes are drawn (0 to 255): the text's own colour stays readable
// through them on a light paper and on a dark one.
inline constexpr int kBracketBoxFillAlpha = 70;
inline constexpr int kBracketBoxOutlineAlpha = 220;
