/*
 * Turns termination signals into a Qt signal on the GUI thread. The handler may run at any
 * instant, so it only writes to a pipe, and a socket notifier on the read end empties the pipe and
 * emits one request per byte.
 */
#include "platform/endsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The self-pipe: the handler writes the signal's number, the GUI thread reads it.
int pipeEnds[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

void onSignal(int signal) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  // Async-signal-safe; a full pipe already holds a request.
  [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
  // The interrupted code may be about to read errno, which write can change.
  errno = saved;
}

} // namespace

EndSignals *EndSignals::instance() {
  static EndSignals *watch = new EndSignals(QCoreApplication::instance());
  return watch;
}

EndSignals::EndSignals(QObject *parent) : QObject(parent) {
  // Without a pipe no handler is installed, so the signals keep the action they had.
  if (::pipe(pipeEnds) != 0) return;
  for (const int end : pipeEnds) {
    ::fcntl(end, F_SETFD, FD_CLOEXEC);
    ::fcntl(end, F_SETFL, O_NONBLOCK);
  }
  notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    unsigned char byte = 0;
    while (::read(pipeEnds[0], &byte, 1) == 1) emit endRequested(byte);
  });
  // Installed last, when the pipe and its reader are ready for the first signal.
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int s : kSignals) ::sigaction(s, &action, nullptr);
}

EndSignals::~EndSignals() {
  // The handlers go before the pipe closes, so none writes to a closed descriptor.
  for (const int s : kSignals) ::signal(s, SIG_DFL);
  for (int &end : pipeEnds) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

// The exit is reached only if the raised signal does not end the process, for instance while
// blocked; SIGTERM, 15, then gives 143.
void EndSignals::endAsRequested(int request) {
  ::signal(request, SIG_DFL);
  ::raise(request);
  ::_exit(128 + request);
}
