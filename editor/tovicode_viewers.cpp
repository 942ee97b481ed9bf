#include "editor/tovicode.h"

// The viewers commands of the main window.

void TMainForm::HelpToviDisplayClick() {}
void TMainForm::AboutDisplayClick() {}
