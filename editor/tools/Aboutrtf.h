// The About IXO window: an introduction to the IXO language, read from aboutfile.rtf.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QPushButton;
class QTextEdit;

class TAboutForm : public QWidget {
  Q_OBJECT
public:
  // Reads the document at `documentPath` and builds the window, a top-level window owned by
  // `owner` (not shown yet). A document that cannot be read throws FileError
  // ("Cannot open file ./aboutfile.rtf"), and no window is made.
  TAboutForm(QWidget *owner, const QString &documentPath);

  QTextEdit *AboutText;
  QPushButton *AboutOKButton; // "Close"

  // Closes the About window opened last (AboutForm), which need not be this one.
  void AboutOKButtonClick();
};

// The About window that the About command opened last.
extern QPointer<TAboutForm> AboutForm;
