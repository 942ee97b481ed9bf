/*
 * Counts each information beep, then passes it to Qt's application beep.
 */
#include "platform/beep.h"

#include <QApplication>

namespace {
int beeps = 0;
}

// Stands for MessageBeep(MB_ICONASTERISK) (beep-win32.cpp).
void informationBeep() {
  ++beeps;
  QApplication::beep();
}

int informationBeepCount() { return beeps; }
