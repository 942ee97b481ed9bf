#include "core/windowcascade.h"

#include <gtest/gtest.h>

namespace {

constexpr ScreenRect kArea{0, 0, 1280, 760};
constexpr ScreenPoint kCentre{209, 61};  // an 861 x 638 window centred on the area
constexpr int kStep = 30;

ScreenPoint corner(std::vector<ScreenPoint> taken, ScreenPoint wanted = kCentre) {
  return cascadedCorner(wanted, 861, 638, taken, kStep, kArea);
}

TEST(WindowCascade, StaysWhereNothingStands) {
  EXPECT_EQ(corner({}), kCentre);
  EXPECT_EQ(corner({{20, 20}, {240, 61}}), kCentre);  // the other one moved away by the user
}

TEST(WindowCascade, StepsPastEachWindowOnItsPlace) {
  EXPECT_EQ(corner({kCentre}), (ScreenPoint{239, 91}));
  EXPECT_EQ(corner({{211, 60}}), (ScreenPoint{239, 91}));  // a pixel or two off still counts
  EXPECT_EQ(corner({{239, 91}, kCentre}), (ScreenPoint{269, 121}));
}

TEST(WindowCascade, StartsAgainAtTheTopLeftPastTheEdge) {
  // 61 + 638 leaves room for two steps of 30 below the centre, not three.
  EXPECT_EQ(corner({kCentre, {239, 91}, {269, 121}}), (ScreenPoint{0, 0}));
  EXPECT_EQ(corner({kCentre, {239, 91}, {269, 121}, {0, 0}}), (ScreenPoint{30, 30}));
}

TEST(WindowCascade, EndsWhenEveryPlaceIsTaken) {
  std::vector<ScreenPoint> all;
  for (int k = 0; k < 100; ++k) all.push_back({(k * kStep) % 400, (k * kStep) % 120});
  corner(all, {0, 0});  // returns: a place is given even when none is free
}

} // namespace
