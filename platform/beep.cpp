#include "platform/beep.h"

#include <QApplication>

// Stands for MessageBeep(MB_ICONINFORMATION).
void informationBeep() { QApplication::beep(); }
