#include "platform/endsignals.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <windows.h>

#include <cstdlib>

namespace {

EndSignals *living = nullptr;

// Runs in a thread of the system's: the request is handed to the GUI thread, which does the
// work before this returns (and the system ends the process).
BOOL WINAPI onConsoleEvent(DWORD event) {
  if (!living) return FALSE;
  QMetaObject::invokeMethod(living, [event] { emit living->endRequested(static_cast<int>(event)); },
                            Qt::BlockingQueuedConnection);
  return TRUE;
}

} // namespace

EndSignals *EndSignals::instance() {
  static EndSignals *watch = new EndSignals(QCoreApplication::instance());
  return watch;
}

EndSignals::EndSignals(QObject *parent) : QObject(parent) {
  living = this;
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

EndSignals::~EndSignals() {
  SetConsoleCtrlHandler(onConsoleEvent, FALSE);
  living = nullptr;
}

// ExitProcess with the code a console's Ctrl+C gives.
void EndSignals::endAsRequested(int) { ExitProcess(STATUS_CONTROL_C_EXIT); }
