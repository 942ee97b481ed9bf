#include "core/panecolours.h"

#include <array>
#include <cstddef>

namespace {

struct Row {
  PaneColourRole role;
  Rgb classic;
};

// One row per role; a scheme is a column.
constexpr std::array<Row, 5> kTable{{
    {PaneColourRole::Comment, {128, 0, 255}},
    {PaneColourRole::String, {0, 128, 0}},
    {PaneColourRole::EdgeLine, {192, 192, 192}},
    // Mid blue and mid red: under the text at the alphas above they show on white paper and
    // on a dark one alike.
    {PaneColourRole::BracketMatch, {0, 120, 215}},
    {PaneColourRole::BracketUnmatched, {230, 30, 30}},
}};

} // namespace

Rgb paneColour(PaneColourRole role, PaneColourScheme) {
  for (const Row &row : kTable)
    if (row.role == role) return row.classic;
  return {};
}
