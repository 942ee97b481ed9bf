// The windows grow with the desktop's font (core/desktopscale.h). The factor is taken once,
// at start, from the desktop's fonts; until then, and on a desktop whose font is not larger
// than the standard one, it is 1 and every window is exactly as designed.
#pragma once

class QFont;
class QWidget;

namespace windowgrowth {

// Takes the desktop's general font (the platform theme's: qt6ct, KDE, GTK with its text
// scale, Windows' message font) and its fixed-width font: the factor the windows grow by,
// and the size the pane's text starts at. `extraPixels` is a general font size the system
// reports beside Qt (0: none).
void followDesktopFonts(const QFont &general, const QFont &fixed, double extraPixels = 0);

// The factor the windows grow by (1: as designed).
double factor();

// `designed` pixels at the factor.
int px(int designed);

// The pane's first text size in points: 10, or the desktop's fixed-width font where larger.
int paneStartPoints();

// Grows a window that has been built at its designed size, with all its controls: every
// font a control was given, the geometry of each control placed by hand (not by a layout),
// fixed, least and largest sizes, splitter handles and the pixel sizes in style sheets. The
// window's own size is the caller's (px). Does nothing at factor 1.
void grow(QWidget *window);

} // namespace windowgrowth
