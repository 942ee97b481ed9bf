// The requests to end the process that nobody answers: SIGTERM, SIGHUP and SIGINT on POSIX;
// on Windows the console's close, logoff and shutdown events (SetConsoleCtrlHandler). Each
// arrives in the GUI thread as the signal `endRequested`; the handlers themselves only pass
// it on (a byte through a pipe, a queued call), never do the work.
#pragma once

#include <QObject>

class QSocketNotifier;

class EndSignals : public QObject {
  Q_OBJECT
public:
  // The process's one watch, made at the first call (the application object must exist)
  // and kept while the application lives.
  static EndSignals *instance();
  ~EndSignals() override;

  // After the work for the request is done: ends the process as the request would have
  // ended it without a handler (on POSIX by the same signal, so a parent sees it).
  [[noreturn]] static void endAsRequested(int request);

signals:
  // `request` is the signal number, or the console event on Windows.
  void endRequested(int request);

private:
  explicit EndSignals(QObject *parent);
  QSocketNotifier *notifier_ = nullptr;
};
