#include "core/windowcascade.h"

#include <algorithm>
#include <cstdlib>

ScreenPoint cascadedCorner(ScreenPoint wanted, int width, int height,
                           const std::vector<ScreenPoint> &taken, int step, ScreenRect area) {
  const auto occupied = [&](ScreenPoint p) {
    return std::any_of(taken.begin(), taken.end(), [&](ScreenPoint t) {
      return 2 * std::abs(t.x - p.x) < step && 2 * std::abs(t.y - p.y) < step;
    });
  };
  ScreenPoint corner = wanted;
  // Each taken corner moves the window on at most once before it wraps, so this many steps
  // find a free place if there is one on the way.
  for (size_t tries = 0; tries <= 2 * taken.size() && occupied(corner); ++tries) {
    corner = {corner.x + step, corner.y + step};
    if (corner.x + width > area.x + area.width || corner.y + height > area.y + area.height)
      corner = {area.x, area.y};
  }
  return corner;
}
