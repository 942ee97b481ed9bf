// Shared looks of the tool windows.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

namespace toolwindow {

// A font by family name and character height in pixels.
inline QFont pixelFont(const QString &family, int pixels) {
  QFont font(family);
  font.setPixelSize(pixels);
  return font;
}

// The default dialog font of the windows (MS Sans Serif, 11-pixel characters). Where it is
// missing, Liberation Sans, whose widths are close to it: the wider default sans font would
// clip the captions of the designed button sizes.
inline QFont dialogFont() {
  QFont font = pixelFont(QStringLiteral("MS Sans Serif"), 11);
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
  return font;
}

// Places a tool window at (x, y) with the given outer size. The controls are laid out for
// the client area of a Windows frame of that size (8-pixel borders, 30-pixel caption), so
// the client area gets that size whatever frame the desktop draws.
inline void placeWindow(QWidget *window, int x, int y, int outerWidth, int outerHeight) {
  window->resize(outerWidth - 16, outerHeight - 38);
  window->move(x, y);
}

} // namespace toolwindow
