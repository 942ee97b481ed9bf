#include "editor/tovicode.h"

#include "editor/errordisplay.h"
#include "editor/tools/toolcommands.h"

// The tools commands of the main window: with a program file named, save the pane to it
// (a failure there is shown and stops the command), then open the tool window over the
// saved file. With no program file named, nothing happens.

void TMainForm::LinesContaining1Click() {
  if (ProgramFileName.isEmpty()) return;
  runCommand(this, [this] {
    WriteProgramFile();
    openLinesContaining(this, ProgramFileName);
  });
}

void TMainForm::BracketsCheckClick() {
  if (ProgramFileName.isEmpty()) return;
  runCommand(this, [this] {
    WriteProgramFile();
    openBracketsCheck(this, ProgramFileName);
  });
}

void TMainForm::SpellCrossReferenceClick() {
  if (ProgramFileName.isEmpty()) return;
  runCommand(this, [this] {
    WriteProgramFile();
    openCrossReference(this, ProgramFileName);
  });
}
