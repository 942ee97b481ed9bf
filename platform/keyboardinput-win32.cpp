#include "platform/keyboardinput.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include <windows.h>

namespace {

// The bits of a key event's native modifiers that Qt's Windows platform sets.
constexpr std::uint32_t kControlLeft = 0x02, kAltLeft = 0x04, kControlRight = 0x20,
                        kAltRight = 0x40;

wchar_t upper(wchar_t c) {
  CharUpperBuffW(&c, 1);
  return c;
}

// A press of VK_NONAME is followed by its release at once, before Qt's dispatch of the press
// ends: Qt reads the press's character and, with the key released, takes the next one as a
// press of its own.
class ComposedLetterRelease : public QAbstractNativeEventFilter {
public:
  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
    if (eventType != "windows_dispatcher_MSG") return false;
    const MSG *msg = static_cast<const MSG *>(message);
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_NONAME && msg->hwnd)
      PostMessageW(msg->hwnd, WM_KEYUP, VK_NONAME, (msg->lParam & 0x00ffffff) | 0xc0000000);
    return false;
  }
};

} // namespace

// MapVirtualKeyW(MAPVK_VK_TO_CHAR): the key's own character, without Shift.
bool isAltGrCharacter(std::uint32_t nativeModifiers, std::uint32_t nativeVirtualKey,
                      char32_t character) {
  if (!(nativeModifiers & kAltRight) || (nativeModifiers & (kAltLeft | kControlLeft | kControlRight)))
    return false;
  if (character < 0x20 || character > 0xffff) return character > 0xffff;
  const UINT own = MapVirtualKeyW(nativeVirtualKey, MAPVK_VK_TO_CHAR) & 0xffff;
  return own == 0 || upper(static_cast<wchar_t>(own)) != upper(static_cast<wchar_t>(character));
}

void mendKeyMessages() {
  static ComposedLetterRelease filter;
  static const bool installed = [] {
    QCoreApplication::instance()->installNativeEventFilter(&filter);
    return true;
  }();
  (void)installed;
}
