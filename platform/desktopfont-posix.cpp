/*
 * Returns a constant 0: no size beside Qt's own.
 */
#include "platform/desktopfont.h"

double desktopMessageFontPixels() { return 0; }
