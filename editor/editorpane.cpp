#include "editor/editorpane.h"

#include "core/codepage.h"
#include "core/programfile.h"

// A first cut: the full contract (code page, line-break style, change signal, modified flag
// rules, colouring, gutter) is built on top of this.
EditorPane::EditorPane(QWidget *parent) : QsciScintilla(parent) {
  setEolMode(QsciScintilla::EolUnix);
  connect(this, &QsciScintilla::textChanged, this, &EditorPane::OnChange);
}

void EditorPane::clearLines() { setWholeText({}); }

void EditorPane::setWholeText(const std::string &bytes) {
  const QSignalBlocker block(this);
  setText(QString::fromStdString(cp1252::toUtf8(bytes)));
  SendScintilla(SCI_EMPTYUNDOBUFFER);
}

std::string EditorPane::wholeText() const { return cp1252::fromUtf8(text().toStdString()); }

void EditorPane::loadFromFile(const std::string &path) {
  setWholeText(readProgramFile(path, &lineBreakStyle_));
}

void EditorPane::saveToFile(const std::string &path) {
  writeProgramFile(path, wholeText(), lineBreakStyle_);
}

bool EditorPane::isModifiedFlag() const { return isModified(); }
void EditorPane::setModifiedFlag(bool modified) { setModified(modified); }

int EditorPane::fontSize() const { return font().pointSize(); }
void EditorPane::setFontSize(int points) {
  QFont f = font();
  f.setPointSize(points);
  setFont(f);
}

void EditorPane::cutSelection() { cut(); }
void EditorPane::copySelection() { copy(); }
void EditorPane::pasteClipboard() { paste(); }
void EditorPane::undoLast() { undo(); }
