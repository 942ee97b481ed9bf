/*
 * The three commands share one order: construct, store in the global pointer, show. A constructor
 * that throws leaves that pointer as it was.
 */
#include "editor/tools/toolcommands.h"

#include "editor/tools/BracketsRefForm.h"
#include "editor/tools/CrossRefForm.h"
#include "editor/tools/linesContaining.h"

TLinesContForm *openLinesContaining(QWidget *owner, const QString &programFileName) {
  auto *window = new TLinesContForm(owner, programFileName);
  // An earlier window stays open, but its Close button now closes this one.
  LinesContForm = window;
  window->show();
  return window;
}

TBracketsReferenceForm *openBracketsCheck(QWidget *owner, const QString &programFileName) {
  auto *window = new TBracketsReferenceForm(owner, programFileName);
  BracketsReferenceForm = window;
  window->show();
  return window;
}

TCReferenceForm *openCrossReference(QWidget *owner, const QString &programFileName) {
  auto *window = new TCReferenceForm(owner, programFileName);
  CReferenceForm = window;
  window->show();
  return window;
}
