// The Lines Containing window: the saved program's lines that contain, or do not contain,
// a search text; the result can be copied or printed.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrintDialog;
class QPrinter;
class QPushButton;

// Print pressed where the system has no printer.
inline constexpr const char *kNoPrinterMessage =
    "Cannot print: no printer is installed.\r\n"
    "Add a printer in the system's printer settings and print again.";

class TLinesContForm : public QWidget {
  Q_OBJECT
public:
  // A top-level window owned by `owner`; keeps the path and reads nothing yet.
  TLinesContForm(QWidget *owner, const QString &programFileName);
  ~TLinesContForm() override;

  // Fills FoundText with the lines that contain FindText's text (containing true) or
  // that do not; reads the file afresh. Throws FileError and keeps the old result when
  // the file cannot be read.
  void showLines(bool containing);

  void ContainingButtonClick();
  void NotContainingButtonClick();
  void CopyFoundButtonClick();
  void PrintFoundButtonClick();
  void CloseFoundButtonClick();
  // The file's number of each line of the result, from 1.
  const std::vector<long> &foundLineNumbers() const { return foundNumbers_; }

  QWidget *Panel1;
  QLabel *Label1;
  QPushButton *ContainingButton;
  QPushButton *NotContainingButton;
  QLineEdit *FindText;
  QPushButton *CopyFoundButton;
  QPushButton *PrintFoundButton;
  QPushButton *CloseFoundButton;
  QPlainTextEdit *FoundText;
  QPrintDialog *FoundPrintDialog = nullptr;  // made on first use, then kept with its choices

signals:
  // A line of the result was chosen (double click or Enter): its number in the file.
  void LineChosen(long line);

private:
  QString programFileName_;
  std::vector<long> foundNumbers_;
  QPrinter *printer_ = nullptr;
};

// The Lines Containing window opened last; its Close button acts on this one.
extern QPointer<TLinesContForm> LinesContForm;
