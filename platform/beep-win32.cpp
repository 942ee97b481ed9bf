#include "platform/beep.h"

#include <windows.h>

namespace {
int beeps = 0;
}

// MessageBeep(MB_ICONASTERISK), the system's information sound.
void informationBeep() {
  ++beeps;
  MessageBeep(MB_ICONASTERISK);
}

int informationBeepCount() { return beeps; }
