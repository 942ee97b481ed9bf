#include "platform/highcontrast.h"

// The desktops here have no such mode of their own: a high-contrast theme is a palette,
// which the pane follows as any other.
std::optional<SystemColourSet> highContrastColours() { return std::nullopt; }
