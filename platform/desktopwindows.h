// The other windows on the desktop, as far as the editor must know them: whether another
// program has the keyboard, and where other editors' main windows stand.
#pragma once

#include <vector>

// True when no window of another program is the active one (GetForegroundWindow gives none,
// or one of this process), so the editor may take the keyboard back without taking it from
// anyone: after a run's console has closed, the system leaves no window active. On POSIX
// always false: the window manager gives the keyboard to a window when another closes.
bool keyboardUnclaimed();

// The outer frame of a window in the system's pixels.
struct DesktopFrame {
  int x = 0, y = 0, width = 0, height = 0;
};

// The frames of the visible main windows (top-level, owned by no other window) of other
// processes that run this same program file (EnumWindows, QueryFullProcessImageNameW). On
// POSIX none: the window manager places new windows.
std::vector<DesktopFrame> otherInstanceFrames();
