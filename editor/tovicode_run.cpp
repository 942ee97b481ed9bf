#include "editor/tovicode.h"

// The run commands of the main window.

void TMainForm::CompileButtonClick() {}
