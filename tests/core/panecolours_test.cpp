// The pane's colour table against the contrast rule it is held to (WCAG 2.1).
#include "core/panecolours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
// The papers of common dark schemes: qt6ct's darker, Breeze Dark, Adwaita dark, VS Code's,
// Windows' dark mode; black.
constexpr Rgb kDarkPapers[] = {{0x3d, 0x3d, 0x3d}, {0x23, 0x26, 0x29}, {0x24, 0x24, 0x24},
                               {0x1e, 0x1e, 0x1e}, {0x20, 0x20, 0x20}, kBlack};

int hueDegrees(Rgb c) {
  const double r = c.red, g = c.green, b = c.blue;
  return static_cast<int>(std::lround(std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b) * 180 / std::numbers::pi + 360)) % 360;
}

} // namespace

TEST(PaneColours, ContrastAsWcagMeasuresIt) {
  EXPECT_NEAR(contrastRatio(kBlack, kWhite), 21.0, 1e-9);
  EXPECT_NEAR(contrastRatio(kWhite, kWhite), 1.0, 1e-9);
  EXPECT_NEAR(contrastRatio({0x77, 0x77, 0x77}, kWhite), 4.48, 0.01);
  // The figures seen on a dark desktop with the classic colours, and on white.
  EXPECT_NEAR(contrastRatio({128, 0, 255}, kWhite), 6.25, 0.01);
  EXPECT_NEAR(contrastRatio({0, 128, 0}, kWhite), 5.14, 0.01);
  EXPECT_LT(contrastRatio({128, 0, 255}, {0x3d, 0x3d, 0x3d}), 2.0);
}

TEST(PaneColours, ClassicOnLightDarkOnDark) {
  EXPECT_EQ(schemeForPalette(kWhite, kBlack), PaneColourScheme::Classic);
  EXPECT_EQ(schemeForPalette({0xf0, 0xf0, 0xf0}, {0x20, 0x20, 0x20}), PaneColourScheme::Classic);
  EXPECT_EQ(schemeForPalette({0x3d, 0x3d, 0x3d}, kWhite), PaneColourScheme::Dark);
  // The classic column is the designed colours, as before.
  EXPECT_EQ(paneColour(PaneColourRole::Comment), (Rgb{128, 0, 255}));
  EXPECT_EQ(paneColour(PaneColourRole::String), (Rgb{0, 128, 0}));
  EXPECT_EQ(paneColour(PaneColourRole::EdgeLine), (Rgb{192, 192, 192}));
}

TEST(PaneColours, EveryPairMeetsItsRatio) {
  for (const PaneColourRole text : {PaneColourRole::Comment, PaneColourRole::String}) {
    EXPECT_GE(contrastRatio(paneColour(text, PaneColourScheme::Classic), kWhite), kTextContrast);
    for (const Rgb paper : kDarkPapers)
      EXPECT_GE(contrastRatio(paneColour(text, PaneColourScheme::Dark), paper), kTextContrast)
          << static_cast<int>(text);
  }
  for (const PaneColourRole box : {PaneColourRole::BracketMatch, PaneColourRole::BracketUnmatched}) {
    EXPECT_GE(contrastRatio(paneColour(box, PaneColourScheme::Classic), kWhite), kShapeContrast);
    for (const Rgb paper : kDarkPapers)
      EXPECT_GE(contrastRatio(paneColour(box, PaneColourScheme::Dark), paper), kShapeContrast)
          << static_cast<int>(box);
  }
}

// A colour that reads stays; one that does not is moved in lightness only, just far enough.
TEST(PaneColours, ReadableOnKeepsHueAndMovesOnlyAsFarAsNeeded) {
  const Rgb darkBlue{0, 0, 128};
  EXPECT_EQ(readableOn(darkBlue, kWhite), darkBlue);
  const struct {
    Rgb colour, paper;
  } cases[] = {
      {darkBlue, {0x3d, 0x3d, 0x3d}},      // a help heading on a dark viewer
      {{0, 100, 0}, {0x1e, 0x1e, 0x1e}},    // code in dark green
      {{255, 255, 0}, kWhite},              // yellow on white: darker
      {{200, 200, 255}, {0xe0, 0xe0, 0xe0}},
  };
  for (const auto &c : cases) {
    const Rgb shown = readableOn(c.colour, c.paper);
    EXPECT_GE(contrastRatio(shown, c.paper), kTextContrast);
    EXPECT_LT(contrastRatio(shown, c.paper), kTextContrast + 0.3);  // no further than needed
    EXPECT_NEAR(hueDegrees(shown), hueDegrees(c.colour), 3);
  }
  // Where no lightness reaches the ratio, as far as it goes.
  EXPECT_EQ(readableOn({128, 128, 128}, {0x40, 0x40, 0x40}, 21.0), kWhite);
  EXPECT_EQ(readableOn({128, 128, 128}, {0xc0, 0xc0, 0xc0}, 21.0), kBlack);
}

// Under high contrast the system's colours are used as they are; one that would not read
// against the window colour gives way to the window text colour.
TEST(PaneColours, HighContrastTakesTheSystemColours) {
  // Windows' "High Contrast Black" and "High Contrast White".
  const SystemColours black{kBlack, kWhite, {0x1a, 0xeb, 0xff}, kBlack, {0x3f, 0xf2, 0x3f}, {0xff, 0xff, 0x00}, kBlack, kWhite};
  const SystemColours white{kWhite, kBlack, {0x37, 0x00, 0x6e}, kWhite, {0x60, 0x00, 0x00}, {0x00, 0x00, 0x9f}, kWhite, kBlack};
  for (const SystemColours &s : {black, white}) {
    EXPECT_EQ(highContrastColour(PaneColourRole::Comment, s), s.grayText);
    EXPECT_EQ(highContrastColour(PaneColourRole::String, s), s.hotLight);
    EXPECT_EQ(highContrastColour(PaneColourRole::EdgeLine, s), s.grayText);
    EXPECT_EQ(highContrastColour(PaneColourRole::BracketMatch, s), s.highlight);
    EXPECT_EQ(highContrastColour(PaneColourRole::BracketUnmatched, s), s.hotLight);
  }
  // A scheme of the user's own whose grey text is near its paper.
  const SystemColours dim{kBlack, kWhite, {0, 0, 200}, kWhite, {0x30, 0x30, 0x30}, {0x20, 0x20, 0x60}, kBlack, kWhite};
  EXPECT_EQ(highContrastColour(PaneColourRole::Comment, dim), kWhite);
  EXPECT_EQ(highContrastColour(PaneColourRole::String, dim), kWhite);
  EXPECT_EQ(highContrastColour(PaneColourRole::BracketMatch, dim), kWhite);
}
