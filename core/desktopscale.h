// How much the windows grow for the desktop's font. The windows are drawn for an 11-pixel
// window font, the size of the desktop's standard 9-point font at 96 dots per inch (Windows'
// message font, Qt's own default): a desktop whose font is larger (a setting for low vision,
// a larger text scale) has the windows, their fonts and their controls grow by the same
// factor, so that the designed arrangement stays and no text is cut off.
#pragma once

namespace desktopscale {

// The desktop font size that keeps the windows as designed, in pixels (9 points at 96 dpi).
inline constexpr double kStandardFontPixels = 12.0;

// A font's size in pixels: `pixels` where the font was given in pixels (above 0), else
// `points` at `dotsPerInch`; 0 when neither is known.
double fontPixels(double points, int pixels, double dotsPerInch);

// The factor for a desktop font of `desktopPixels`: 1 up to the standard size (also for a
// size that is not known), above it the ratio to the standard size.
double factorFor(double desktopPixels);

// `designed` pixels at `factor`, rounded to the nearest pixel.
int scaled(int designed, double factor);

// The pane's text size at start, in points: the designed size, or the desktop's fixed-width
// font where that is larger (0 or less: not known).
int paneStartPoints(int designedPoints, double desktopFixedPoints);

} // namespace desktopscale
