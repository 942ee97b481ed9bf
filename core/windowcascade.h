// Where a new main window goes when other windows of the program already stand where it
// would: Windows cascades new windows so that each one's caption shows.
#pragma once

#include <vector>

struct ScreenPoint {
  int x = 0, y = 0;
  bool operator==(const ScreenPoint &) const = default;
};

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The outer corner for a window of `width` x `height` that would stand at `wanted`: moved
// down and right by `step` while the corner of one of `taken` lies within half a step of its
// own, and back to the top left of `area` when a step would take it past the area's right or
// bottom edge. `wanted` itself when nothing stands there.
ScreenPoint cascadedCorner(ScreenPoint wanted, int width, int height,
                           const std::vector<ScreenPoint> &taken, int step, ScreenRect area);
