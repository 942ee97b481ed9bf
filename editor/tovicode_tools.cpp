#include "editor/tovicode.h"

#include "editor/errordisplay.h"
#include "editor/tools/BracketsRefForm.h"
#include "editor/tools/CrossRefForm.h"
#include "editor/tools/linesContaining.h"
#include "editor/tools/toolcommands.h"

// The tools commands of the main window: with a program file named, save the pane to it
// (a failure there is shown and stops the command), then open the tool window over the
// saved file. With no program file named, nothing happens; nor when the person chose not to
// write over another program's change to the file. A line chosen in a tool window leads
// the pane there.

void TMainForm::LinesContaining1Click() {
  if (!document_->isNamed()) return;
  runCommand(this, [this] {
    if (!WriteProgramFile()) return;
    connect(openLinesContaining(this, programFileName()), &TLinesContForm::LineChosen, this,
            &TMainForm::ShowProgramLine);
  });
}

void TMainForm::BracketsCheckClick() {
  if (!document_->isNamed()) return;
  runCommand(this, [this] {
    if (!WriteProgramFile()) return;
    connect(openBracketsCheck(this, programFileName()), &TBracketsReferenceForm::LineChosen, this,
            &TMainForm::ShowProgramLine);
  });
}

void TMainForm::SpellCrossReferenceClick() {
  if (!document_->isNamed()) return;
  runCommand(this, [this] {
    if (!WriteProgramFile()) return;
    connect(openCrossReference(this, programFileName()), &TCReferenceForm::LineChosen, this,
            &TMainForm::ShowProgramLine);
  });
}
