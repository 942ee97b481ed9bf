// Ctrl+P: the program printed as a numbered listing for marking (core/tools/listing.h lays
// it out), through the system's print dialog, in the pane's fixed-width face.
#pragma once

#include <QPointer>
#include <QPrintDialog>
#include <QString>

#include <memory>
#include <string>

class QPrinter;
class QWidget;

// The printer and its dialog, kept so that a second print starts with the first's choices.
class ListingPrint {
public:
  ListingPrint();
  ~ListingPrint();
  // Asks the print dialog (a child of `parent`) for a printer, then prints `text` (UTF-8,
  // the pane's lines) under the heading of `fileName` (its name part is shown; empty:
  // "Untitled"). Without a printer a message says so and nothing is asked.
  void print(QWidget *parent, const QString &fileName, const std::string &text);
  // The dialog of the last print, while it lives.
  QPrintDialog *dialog() const { return dialog_; }

private:
  std::unique_ptr<QPrinter> printer_;
  QPointer<QPrintDialog> dialog_;
};

// Prints the listing of `text` on `printer`, already set up, in pages the size of its page.
void printListingOn(QPrinter &printer, const QString &fileName, const std::string &text);
