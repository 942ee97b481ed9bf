// The Editor Help window: the editor's user guide, read from helpfile.rtf.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QPushButton;
class QSplitter;
class QTextEdit;

class THelpForm : public QWidget {
  Q_OBJECT
public:
  // Reads the document at `documentPath` and builds the window, a top-level window owned by
  // `owner` (not shown yet). A document that cannot be read throws FileError
  // ("Cannot open file ./helpfile.rtf"), and no window is made.
  THelpForm(QWidget *owner, const QString &documentPath);

  QWidget *Panel1;
  QPushButton *Button1;        // "Close"
  QPushButton *CopyHelpButton; // "Copy Selection"
  QSplitter *Splitter1;
  QTextEdit *HelpText;

  // Closes the help window opened last (HelpForm), which need not be this one.
  void Button1Click();
  // Copies the selected text to the clipboard; nothing without a selection.
  void CopyHelpButtonClick();
};

// The help window that the Help command opened last.
extern QPointer<THelpForm> HelpForm;
