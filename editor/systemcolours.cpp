/*
 * Turns the platform's high-contrast colour set into the editor's own colour type and lays it over
 * a palette. Without a set highContrastNow returns nothing, and withSystemColours given nothing
 * returns the palette unchanged.
 */
#include "editor/systemcolours.h"

#include "platform/highcontrast.h"

#include <QColor>

namespace {

// Reads red from bits 16 to 23, green from 8 to 15 and blue from the low byte: 0xFF8040 gives 255,
// 128, 64.
Rgb rgbOf(std::uint32_t c) {
  return {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
          static_cast<std::uint8_t>(c)};
}

QColor qColour(Rgb c) { return QColor(c.red, c.green, c.blue); }

} // namespace

std::optional<SystemColours> highContrastNow() {
  const std::optional<SystemColourSet> set = highContrastColours();
  if (!set) return std::nullopt;
  return SystemColours{rgbOf(set->window),   rgbOf(set->windowText), rgbOf(set->highlight),
                       rgbOf(set->highlightText), rgbOf(set->grayText), rgbOf(set->hotLight),
                       rgbOf(set->buttonFace), rgbOf(set->buttonText)};
}

QPalette withSystemColours(QPalette palette, const std::optional<SystemColours> &highContrast) {
  if (!highContrast) return palette;
  const SystemColours &s = *highContrast;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Base, qColour(s.window));
    palette.setColor(group, QPalette::Text, qColour(s.windowText));
    palette.setColor(group, QPalette::Highlight, qColour(s.highlight));
    palette.setColor(group, QPalette::HighlightedText, qColour(s.highlightText));
    palette.setColor(group, QPalette::Button, qColour(s.buttonFace));
    // Takes the button text colour, not windowText, to pair with the Button background set above.
    palette.setColor(group, QPalette::WindowText, qColour(s.buttonText));
  }
  return palette;
}
