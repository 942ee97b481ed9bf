#include "editor/tovicode.h"

#include "editor/errordisplay.h"
#include "editor/tools/viewercommands.h"

// The viewers commands of the main window. The documents lie in the folder the editor was
// started in; a run that changes the current folder does not move them.

void TMainForm::HelpToviDisplayClick() {
  runCommand(this, [this] { openHelpViewer(this, startFolder()); });
}

void TMainForm::AboutDisplayClick() {
  runCommand(this, [this] { openAboutViewer(this, startFolder()); });
}
