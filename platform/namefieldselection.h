// The name field of the system's file dialog, as a person expects to find it: the name
// offered selected, so that what is typed replaces it.
#pragma once

// While it lives, the first text field of a system dialog of this thread to take the keyboard
// has its text selected (on Windows a CBT hook on HCBT_SETFOCUS; Windows' own dialog selects
// the name itself, wine's leaves the caret before it). Nothing on POSIX, where Qt's dialog
// is used and selects its name itself.
class NameFieldSelection {
public:
  NameFieldSelection();
  ~NameFieldSelection();
  NameFieldSelection(const NameFieldSelection &) = delete;
  NameFieldSelection &operator=(const NameFieldSelection &) = delete;

private:
  bool installed_ = false;
};
