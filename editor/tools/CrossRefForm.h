// The Cross-Reference window: every word of the saved program with its line numbers,
// followed by a numbered listing; built once when the window opens.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QSplitter;

class TCReferenceForm : public QWidget {
  Q_OBJECT
public:
  // A top-level window owned by `owner` showing the cross-reference of the file. Throws
  // FileError "Cannot open file <path>" when the file cannot be read; no window is created.
  TCReferenceForm(QWidget *owner, const QString &programFileName);

  void CRefCloseButtonClick();
  void CopyCRefButtonClick();

  QWidget *Panel1;
  QPushButton *CRefCloseButton;
  QPushButton *CopyCRefButton;
  QSplitter *Splitter1;
  QPlainTextEdit *CRefText;

signals:
  // A line number of the word list, or a line of the numbered listing, was chosen (double
  // click or Enter).
  void LineChosen(long line);

private:
  // The block of the banner before the numbered listing.
  int listingBanner_ = -1;
};

// The Cross-Reference window opened last; its Close button acts on this one.
extern QPointer<TCReferenceForm> CReferenceForm;
