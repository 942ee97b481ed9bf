// The Brackets Check window: a superficial verdict on the saved program's brackets, built
// once when the window opens.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class TBracketsReferenceForm : public QWidget {
  Q_OBJECT
public:
  // A top-level window owned by `owner` showing the check of the file. Throws FileError
  // "Cannot open file <path>" when the file cannot be read; no window is created then.
  TBracketsReferenceForm(QWidget *owner, const QString &programFileName);

  void ButtonCloseClick();

  QPushButton *ButtonClose;
  QPlainTextEdit *bracketsRichEd;

signals:
  // A line of the report that names a program line was chosen (double click or Enter).
  void LineChosen(long line);
};

// The Brackets Check window opened last; its Close button acts on this one.
extern QPointer<TBracketsReferenceForm> BracketsReferenceForm;
