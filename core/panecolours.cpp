/*
 * Picks the colours of the pane's roles and keeps colours readable. The two schemes read a fixed
 * table, while high contrast takes the system's colours. Both highContrastColour and readableOn
 * judge a candidate by contrastRatio, which rests on relativeLuminance. readableOn goes through
 * HSL so that it can change lightness alone.
 */
#include "core/panecolours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

struct Row {
  PaneColourRole role;
  Rgb classic;
  Rgb dark;
};

// One row per role; a scheme is a column.
constexpr std::array<Row, 5> kTable{{
    {PaneColourRole::Comment, {128, 0, 255}, {200, 160, 255}},
    {PaneColourRole::String, {0, 128, 0}, {120, 220, 120}},
    {PaneColourRole::EdgeLine, {192, 192, 192}, {110, 110, 110}},
    // Mid blue and mid red: under the text at the alphas above they show on white paper and
    // on a dark one alike; lighter on dark paper, for their outlines.
    {PaneColourRole::BracketMatch, {0, 120, 215}, {100, 175, 255}},
    {PaneColourRole::BracketUnmatched, {230, 30, 30}, {255, 120, 120}},
}};

// Undoes the sRGB curve so that the channels can be weighted as amounts of light; channel values
// up to 10 fall on its straight part.
double linear(std::uint8_t channel) {
  const double v = channel / 255.0;
  return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Hue, saturation and lightness, each 0 to 1.
struct Hsl {
  double h, s, l;
};

Hsl toHsl(Rgb c) {
  const double r = c.red / 255.0, g = c.green / 255.0, b = c.blue / 255.0;
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  const double l = (hi + lo) / 2;
  // Greys leave here, since the divisions by d below would be by zero.
  if (hi == lo) return {0, 0, l};
  const double d = hi - lo;
  const double s = l > 0.5 ? d / (2 - hi - lo) : d / (hi + lo);
  // The largest channel picks the sector of the hue circle, counted in sixths; adding 6 keeps a
  // red that leans to blue from going negative. Pure green gives 2, so its hue is 1/3.
  double h = hi == r ? (g - b) / d + (g < b ? 6 : 0) : hi == g ? (b - r) / d + 2 : (r - g) / d + 4;
  return {h / 6, s, l};
}

Rgb fromHsl(Hsl c) {
  const auto channel = [](double p, double q, double t) {
    // The callers shift the hue by a third at most, so one wrap brings it back into 0 to 1.
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
  };
  double r = c.l, g = c.l, b = c.l;
  if (c.s > 0) {
    const double q = c.l < 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    const double p = 2 * c.l - q;
    r = channel(p, q, c.h + 1.0 / 3);
    g = channel(p, q, c.h);
    b = channel(p, q, c.h - 1.0 / 3);
  }
  const auto byte = [](double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L));
  };
  return {byte(r), byte(g), byte(b)};
}

} // namespace

Rgb paneColour(PaneColourRole role, PaneColourScheme scheme) {
  for (const Row &row : kTable)
    if (row.role == role) return scheme == PaneColourScheme::Dark ? row.dark : row.classic;
  // A role without a row in the table comes out black.
  return {};
}

Rgb highContrastColour(PaneColourRole role, const SystemColours &system) {
  Rgb c = system.windowText;
  double ratio = kTextContrast;
  switch (role) {
  case PaneColourRole::Comment: c = system.grayText; break;
  case PaneColourRole::String: c = system.hotLight; break;
  case PaneColourRole::EdgeLine: c = system.grayText; ratio = kShapeContrast; break;
  case PaneColourRole::BracketMatch: c = system.highlight; ratio = kShapeContrast; break;
  case PaneColourRole::BracketUnmatched: c = system.hotLight; ratio = kShapeContrast; break;
  }
  return contrastRatio(c, system.window) >= ratio ? c : system.windowText;
}

PaneColourScheme schemeForPalette(Rgb paper, Rgb text) {
  return relativeLuminance(paper) < relativeLuminance(text) ? PaneColourScheme::Dark
                                                            : PaneColourScheme::Classic;
}

double relativeLuminance(Rgb c) {
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

double contrastRatio(Rgb a, Rgb b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  // The 0.05 keeps the divisor above zero for black; white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb readableOn(Rgb colour, Rgb background, double ratio) {
  if (contrastRatio(colour, background) >= ratio) return colour;
  const Hsl hsl = toHsl(colour);
  // Around 0.18 white and black contrast about equally with the background: 1.05 / 0.23 and 0.23 /
  // 0.05 are both near 4.6.
  const bool lighter = relativeLuminance(background) < 0.18;  // the middle of the scale
  // The least change of lightness that reaches the ratio: contrast grows steadily with it.
  double near = hsl.l, far = lighter ? 1.0 : 0.0;
  if (contrastRatio(fromHsl({hsl.h, hsl.s, far}), background) < ratio) return fromHsl({hsl.h, hsl.s, far});
  // At every step far is a lightness that meets the ratio, so far is the one to return wherever
  // the halving stops.
  for (int step = 0; step < 30; ++step) {
    const double mid = (near + far) / 2;
    if (contrastRatio(fromHsl({hsl.h, hsl.s, mid}), background) >= ratio)
      far = mid;
    else
      near = mid;
  }
  return fromHsl({hsl.h, hsl.s, far});
}
