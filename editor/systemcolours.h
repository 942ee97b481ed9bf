// The system's colours under high contrast (Windows), for the pane and the viewers: while the
// mode is on they draw in the system's colours throughout, whatever the palette says.
#pragma once

#include "core/panecolours.h"

#include <QPalette>

#include <optional>

// The system's colours while high contrast is on; none while it is off (and off Windows).
std::optional<SystemColours> highContrastNow();

// `palette` with, under high contrast, the system's colours for the paper, the text, the
// selection and the buttons (the gutter); as it is without.
QPalette withSystemColours(QPalette palette, const std::optional<SystemColours> &highContrast);
