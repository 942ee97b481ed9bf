#include "platform/desktopfont.h"

#include <windows.h>

#include <cstdlib>

double desktopMessageFontPixels() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return 0;
  // The height is in pixels at the system's dots per inch; negative: the characters' height.
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  const int height = std::abs(static_cast<int>(metrics.lfMessageFont.lfHeight));
  return dpi > 0 ? height * 96.0 / dpi : 0;
}
