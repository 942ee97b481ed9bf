// The pane's colours in one table: each role the pane paints in a colour of its own, with the
// value it has in each scheme. The text, the paper and the gutter follow the desktop's palette
// and are not in it. Also the contrast rule the colours are held to (WCAG 2.1).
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

// Classic: the designed colours, for a light paper. Dark: for a dark one, each text colour
// at least 4.5:1 against the dark papers of the common desktop schemes, the boxes at least 3:1.
enum class PaneColourScheme { Classic, Dark };

Rgb paneColour(PaneColourRole role, PaneColourScheme scheme = PaneColourScheme::Classic);

// The scheme for a palette: Dark when its paper is darker than its text.
PaneColourScheme schemeForPalette(Rgb paper, Rgb text);

// WCAG 2.1's relative luminance (0 black to 1 white) and contrast ratio (1 to 21).
double relativeLuminance(Rgb colour);
double contrastRatio(Rgb a, Rgb b);

// Text at least 4.5:1 against its background, large pieces such as a box 3:1.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kShapeContrast = 3.0;

// `colour` where it reaches `ratio` against `background`; else the same hue and saturation
// made lighter (on a dark background) or darker (on a light one) until it does, or as far as
// white or black go.
Rgb readableOn(Rgb colour, Rgb background, double ratio = kTextContrast);

// The colours of a high-contrast scheme the system sets (Windows' COLOR_WINDOW and others).
struct SystemColours {
  Rgb window, windowText, highlight, highlightText, grayText, hotLight, buttonFace, buttonText;
};

// A role's colour under high contrast: the system's own throughout, nothing of the table.
// Comments and the edge line in the grey-text colour, strings and the unmatched bracket in the
// link colour, the matched bracket in the selection colour; a colour that does not reach its
// ratio against the window colour gives way to the window text colour.
Rgb highContrastColour(PaneColourRole role, const SystemColours &system);

// How opaque the bracket boxes are drawn (0 to 255): the text's own colour stays readable
// through them on a light paper and on a dark one.
inline constexpr int kBracketBoxFillAlpha = 70;
inline constexpr int kBracketBoxOutlineAlpha = 220;
