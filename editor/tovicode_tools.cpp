#include "editor/tovicode.h"

// The tools commands of the main window.

void TMainForm::LinesContaining1Click() {}
void TMainForm::BracketsCheckClick() {}
void TMainForm::SpellCrossReferenceClick() {}
