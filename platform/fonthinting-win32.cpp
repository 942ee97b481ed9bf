#include "platform/fonthinting.h"

// DirectWrite, as Qt uses it at any scale above 100 %.
QFont::HintingPreference windowFontHinting() { return QFont::PreferVerticalHinting; }
