#include "editor/tools/toolcommands.h"

#include "editor/tools/BracketsRefForm.h"
#include "editor/tools/CrossRefForm.h"
#include "editor/tools/linesContaining.h"

void openLinesContaining(QWidget *owner, const QString &programFileName) {
  auto *window = new TLinesContForm(owner, programFileName);
  LinesContForm = window;
  window->show();
}

void openBracketsCheck(QWidget *owner, const QString &programFileName) {
  auto *window = new TBracketsReferenceForm(owner, programFileName);
  BracketsReferenceForm = window;
  window->show();
}

void openCrossReference(QWidget *owner, const QString &programFileName) {
  auto *window = new TCReferenceForm(owner, programFileName);
  CReferenceForm = window;
  window->show();
}
