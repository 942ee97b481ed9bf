/*
 * Fits a window by its outer frame, then turns the result back into the client size that resize()
 * takes. fitToScreen calls fitFrame twice, as the minimum size can undo part of the first
 * shrinking.
 */
#include "editor/screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect fitFrame(const QRect &frame, const QRect &available) {
  const int width = std::min(frame.width(), available.width());
  const int height = std::min(frame.height(), available.height());
  // The size is cut first, so the upper bound can't fall below the lower, which std::clamp
  // requires. With 1920 available from 0, a 400 wide frame at 1800 moves to 1520.
  const int x = std::clamp(frame.x(), available.left(), available.left() + available.width() - width);
  const int y = std::clamp(frame.y(), available.top(), available.top() + available.height() - height);
  return {x, y, width, height};
}

void fitToScreen(QWidget *window) {
  const QRect client = window->geometry();
  QMargins frame = kAssumedFrame;
  if (window->isVisible()) {
    const QRect outer = window->frameGeometry();
    frame = QMargins(client.left() - outer.left(), client.top() - outer.top(),
                     outer.right() - client.right(), outer.bottom() - client.bottom());
  }
  const QScreen *screen = QGuiApplication::screenAt(client.center());
  // screenAt gives null when the centre lies off every screen.
  if (!screen) screen = window->screen();
  if (!screen) return;
  const QRect outer = client.marginsAdded(frame);
  const QRect fitted = fitFrame(outer, screen->availableGeometry());
  if (fitted == outer) return;
  const QSize size = fitted.marginsRemoved(frame).size().expandedTo(window->minimumSize());
  window->resize(size);
  // A window's position is its frame's.
  window->move(fitFrame(QRect(fitted.topLeft(), size.grownBy(frame)), screen->availableGeometry())
                   .topLeft());
}
