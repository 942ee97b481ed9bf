#include "platform/namefieldselection.h"

#include <windows.h>

namespace {

// One dialog at a time is shown by the editor's thread.
HHOOK hook = nullptr;
bool selected = false;

bool isTextField(HWND window) {
  wchar_t name[16] = {};
  if (!GetClassNameW(window, name, 16) || lstrcmpiW(name, L"Edit") != 0) return false;
  return (GetWindowLongW(window, GWL_STYLE) & ES_READONLY) == 0;
}

LRESULT CALLBACK watchFocus(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_SETFOCUS && !selected) {
    HWND gaining = reinterpret_cast<HWND>(wParam);
    if (gaining && isTextField(gaining)) {
      selected = true;
      // Posted: the focus moves after the hook returns, and the field's own focus handling
      // comes first.
      PostMessageW(gaining, EM_SETSEL, 0, -1);
    }
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

} // namespace

// SetWindowsHookExW(WH_CBT) for this thread, removed again by the destructor.
NameFieldSelection::NameFieldSelection() {
  if (hook) return;
  selected = false;
  hook = SetWindowsHookExW(WH_CBT, watchFocus, nullptr, GetCurrentThreadId());
  installed_ = hook != nullptr;
}

NameFieldSelection::~NameFieldSelection() {
  if (!installed_) return;
  UnhookWindowsHookEx(hook);
  hook = nullptr;
}
