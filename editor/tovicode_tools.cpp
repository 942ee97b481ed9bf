#include "editor/tovicode.h"

#include "editor/errordisplay.h"
#include "editor/tools/toolcommands.h"

// The tools commands of the main window: with a program file named, save the pane to it
// (a failure there is shown and stops the command), then open the tool window over the
// saved file. With no program file named, nothing happens.

void TMainForm::LinesContaining1Click() {
  if (!document_->isNamed()) return;
  runCommand(this, [this] {
    WriteProgramFile();
    openLinesContaining(this, document_->fileName());
  });
}

void TMainForm::BracketsCheckClick() {
  if (!document_->isNamed()) return;
  runCommand(this, [this] {
    WriteProgramFile();
    openBracketsCheck(this, document_->fileName());
  });
}

void TMainForm::SpellCrossReferenceClick() {
  if (!document_->isNamed()) return;
  runCommand(this, [this] {
    WriteProgramFile();
    openCrossReference(this, document_->fileName());
  });
}
