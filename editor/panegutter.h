// The pane's gutter: the line labels of the lines on screen, four digits at least, in a
// margin of its own font that widens when the text has lines whose labels need more.
#pragma once

#include <QString>

class QsciScintilla;

class PaneGutter {
public:
  explicit PaneGutter(QsciScintilla &pane);

  // Sets up the margins, their font and their colours (again after the lexer's default style
  // has reset the line numbers' style).
  void apply();
  // Writes the labels of the lines on screen, widening the gutter first where needed.
  void labelVisibleLines();
  // The label of a line (0-based), as shown.
  QString label(int line) const;

private:
  // Sizes the number column for labels of digits_ digits.
  void sizeNumbers();
  // Matches digits_ to the widest label of the text.
  void fit();

  QsciScintilla &pane_;
  int digits_ = 4;
};
