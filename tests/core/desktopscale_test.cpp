// The windows' growth for the desktop's font, and the pane's first text size.
#include "core/desktopscale.h"

#include <gtest/gtest.h>

using namespace desktopscale;

TEST(DesktopScale, FontSizeInPixels) {
  EXPECT_DOUBLE_EQ(fontPixels(9, 0, 96), 12.0);
  EXPECT_DOUBLE_EQ(fontPixels(16, 0, 96), 16 * 96 / 72.0);
  // GNOME's text scale reaches Qt as the screen's dots per inch.
  EXPECT_DOUBLE_EQ(fontPixels(11, 0, 120), 11 * 120 / 72.0);
  EXPECT_DOUBLE_EQ(fontPixels(-1, 20, 96), 20.0);
  EXPECT_DOUBLE_EQ(fontPixels(-1, -1, 96), 0.0);
}

TEST(DesktopScale, GrowsOnlyAboveTheStandardFont) {
  struct Case {
    const char *desktop;
    double pixels;
    double factor;
  };
  const Case cases[] = {
      {"unknown", 0, 1.0},
      {"the designed 8 points", 11, 1.0},
      {"Windows' and Qt's 9 points", 12, 1.0},
      {"KDE's 10 points", 10 * 96 / 72.0, 10 / 9.0},
      {"16 points", 16 * 96 / 72.0, 16 / 9.0},
      {"Windows' largest text, 225 %", 27, 2.25},
  };
  for (const Case &c : cases) EXPECT_DOUBLE_EQ(factorFor(c.pixels), c.factor) << c.desktop;
}

TEST(DesktopScale, SizesScaleToTheNearestPixel) {
  EXPECT_EQ(scaled(11, 1.0), 11);
  EXPECT_EQ(scaled(332, 1.0), 332);
  EXPECT_EQ(scaled(11, 16 / 9.0), 20);   // 19.56
  EXPECT_EQ(scaled(17, 16 / 9.0), 30);   // 30.2
  EXPECT_EQ(scaled(75, 1.5), 113);       // 112.5 rounds up
}

TEST(DesktopScale, PaneStartsAtTheLargerSize) {
  EXPECT_EQ(paneStartPoints(10, 0), 10);
  EXPECT_EQ(paneStartPoints(10, 9), 10);
  EXPECT_EQ(paneStartPoints(10, 16), 16);
  EXPECT_EQ(paneStartPoints(10, 12.6), 13);
  // Past the largest size Bigger Text reaches: Smaller Text still works down from it.
  EXPECT_EQ(paneStartPoints(10, 28), 28);
}
