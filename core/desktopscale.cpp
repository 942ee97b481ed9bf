/*
 * Pure arithmetic that turns a font size into pixels, pixels into a growth factor, and that factor
 * into scaled sizes.
 */
#include "core/desktopscale.h"

#include <algorithm>
#include <cmath>

namespace desktopscale {

double fontPixels(double points, int pixels, double dotsPerInch) {
  if (pixels > 0) return pixels;
  if (points > 0 && dotsPerInch > 0) return points * dotsPerInch / 72.0;
  return 0;
}

double factorFor(double desktopPixels) {
  // An unknown size, passed as 0, yields 1, while 18 pixels yield 1.5.
  return std::max(1.0, desktopPixels / kStandardFontPixels);
}

int scaled(int designed, double factor) {
  return static_cast<int>(std::lround(designed * factor));
}

int paneStartPoints(int designedPoints, double desktopFixedPoints) {
  return std::max(designedPoints, static_cast<int>(std::lround(desktopFixedPoints)));
}

} // namespace desktopscale
