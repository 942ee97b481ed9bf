// The desktop's general font size where the system reports it beside Qt's platform theme.
#pragma once

// In pixels at 96 dots per inch; 0 where the system has none of its own to report.
// Windows: the message font of SystemParametersInfo(SPI_GETNONCLIENTMETRICS), which "Make
// text bigger" enlarges. Elsewhere Qt's platform theme tells it all (qt6ct, KDE, GTK): 0.
double desktopMessageFontPixels();
