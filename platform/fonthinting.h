// The hinting the window fonts ask for, which chooses Qt's font engine on Windows.
#pragma once

#include <QFont>

// On Windows vertical hinting, which has Qt draw through DirectWrite: at the default hinting
// Qt draws at 100 % through GDI, which in wine leaves narrow glyphs such as "I" and "!" out.
// Elsewhere the desktop's default.
QFont::HintingPreference windowFontHinting();
