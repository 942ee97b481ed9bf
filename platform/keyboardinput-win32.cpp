#include "platform/keyboardinput.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include <windows.h>

namespace {

// Each press of VK_NONAME gets its release, posted as the window receives the press: Qt
// reads the press with its character (already queued), then the release, and takes the next
// composed letter for a press of its own. (The filter sees the message in the window
// procedure; the event dispatcher's own filter is not called for it.)
class ComposedLetterRelease : public QAbstractNativeEventFilter {
public:
  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
    if (eventType != "windows_generic_MSG") return false;
    const MSG *msg = static_cast<const MSG *>(message);
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_NONAME && msg->hwnd)
      PostMessageW(msg->hwnd, WM_KEYUP, VK_NONAME, (msg->lParam & 0x00ffffff) | 0xc0000000);
    return false;
  }
};

} // namespace

void mendKeyMessages() {
  static ComposedLetterRelease filter;
  static const bool installed = [] {
    QCoreApplication::instance()->installNativeEventFilter(&filter);
    return true;
  }();
  (void)installed;
}
