#include "editor/tovicode.h"

// The run command of the main window; its steps are ProgramRun's (core/run/programrun.h).

#include "editor/errordisplay.h"
#include "platform/filenames.h"

void TMainForm::CompileButtonClick() {
  runCommand(this, [this] { run_->run(*document_, fileSystemPath(runPagePath_)); });
}
