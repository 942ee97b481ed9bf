// The Go to Line dialog (Ctrl+G): a line number from 1 to the program's last line.
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QSpinBox;

class TGoToLineDialog : public QDialog {
  Q_OBJECT
public:
  // Offers the lines 1 to `lineCount`, starting at `currentLine` (selected, so typing
  // replaces it).
  TGoToLineDialog(QWidget *parent, int lineCount, int currentLine);

  // The line chosen, from 1.
  int line() const;

  QLabel *LineLabel;
  QSpinBox *LineNumber;
  QLabel *RangeLabel;
  QDialogButtonBox *Buttons;
};
