#include "editor/tovicode.h"

// The search commands of the main window.

void TMainForm::FindMenuItemClick() {}
void TMainForm::FindNextMenuClick() {}
void TMainForm::FindPreviousMenuClick() {}
void TMainForm::ReplaceMenuItemClick() {}
