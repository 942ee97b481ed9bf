/*
 * Gives fixed answers: the keyboard counts as claimed, no frames.
 */
#include "platform/desktopwindows.h"

bool keyboardUnclaimed() { return false; }

std::vector<DesktopFrame> otherInstanceFrames() { return {}; }
