#include "editor/tovicode.h"

// The run command of the main window; its steps are ProgramRun's (core/run/programrun.h).

#include "editor/errordisplay.h"

void TMainForm::CompileButtonClick() {
  runCommand(this, [this] { run_->run(*document_, settings_->runPagePath()); });
}
