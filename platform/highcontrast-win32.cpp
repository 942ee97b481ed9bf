/*
 * Reads the system palette while high contrast is on, and gives nullopt when it is off or the
 * query fails.
 */
#include "platform/highcontrast.h"

#include <windows.h>

namespace {

// COLORREF keeps red in its lowest byte, so the channels are swapped round: 0x00FF8000 becomes
// 0x0080FF.
std::uint32_t rgbOf(int index) {
  const COLORREF c = GetSysColor(index);
  return (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

} // namespace

std::optional<SystemColourSet> highContrastColours() {
  HIGHCONTRASTW hc{};
  hc.cbSize = sizeof hc;
  if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) || !(hc.dwFlags & HCF_HIGHCONTRASTON))
    return std::nullopt;
  SystemColourSet s;
  s.window = rgbOf(COLOR_WINDOW);
  s.windowText = rgbOf(COLOR_WINDOWTEXT);
  s.highlight = rgbOf(COLOR_HIGHLIGHT);
  s.highlightText = rgbOf(COLOR_HIGHLIGHTTEXT);
  s.grayText = rgbOf(COLOR_GRAYTEXT);
  s.hotLight = rgbOf(COLOR_HOTLIGHT);
  s.buttonFace = rgbOf(COLOR_BTNFACE);
  s.buttonText = rgbOf(COLOR_BTNTEXT);
  return s;
}
