#include "editor/tovicode.h"

#include "editor/errordisplay.h"
#include "editor/tools/toolcommands.h"

// The tools commands of the main window: with a program file named, save the pane to it
// (a failure there is shown and stops the command), then open the tool window over the
// saved file. With no program file named, nothing happens; nor when the person chose not to
// write over another program's change to the file.

void TMainForm::LinesContaining1Click() {
  if (!document_->isNamed()) return;
  runCommand(this, [this] {
    if (!WriteProgramFile()) return;
    openLinesContaining(this, programFileName());
  });
}

void TMainForm::BracketsCheckClick() {
  if (!document_->isNamed()) return;
  runCommand(this, [this] {
    if (!WriteProgramFile()) return;
    openBracketsCheck(this, programFileName());
  });
}

void TMainForm::SpellCrossReferenceClick() {
  if (!document_->isNamed()) return;
  runCommand(this, [this] {
    if (!WriteProgramFile()) return;
    openCrossReference(this, programFileName());
  });
}
