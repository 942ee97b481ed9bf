// Keeps a window inside the available area of its screen (the screen less the task bar). At
// 150 or 200 % a window of the designed size is larger than a small screen, and a window
// placed at a designed position may lie partly off it; a title bar off the screen cannot be
// dragged back.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// `frame` (a window's outer rectangle) shrunk to at most the size of `available` and moved
// the least that puts it wholly inside.
QRect fitFrame(const QRect &frame, const QRect &available);

// The frame the system draws around a window it has not shown yet: a Windows frame of
// 8-pixel borders and a 30-pixel caption, as the designed outer sizes assume.
inline constexpr QMargins kAssumedFrame{8, 30, 8, 8};

// Fits a top-level window's frame into the available area of the screen it lies on (its
// client area shrunk, down to its minimum size, and the window moved). Before the window is
// shown its frame is taken to be kAssumedFrame.
void fitToScreen(QWidget *window);
