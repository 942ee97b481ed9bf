/*
 * Leaves hinting at Qt's default, so the desktop's font settings decide.
 */
#include "platform/fonthinting.h"

QFont::HintingPreference windowFontHinting() { return QFont::PreferDefaultHinting; }
