#include "editor/tovicode.h"

// The run command of the main window; its steps are ProgramRun's (editor/programrun.h).

#include "editor/errordisplay.h"

void TMainForm::CompileButtonClick() {
  runCommand(this, [this] { run_->run(*document_, runPagePath_); });
}
