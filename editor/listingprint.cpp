/*
 * Prints a text as pages of fixed-width lines and keeps one printer with its dialog between
 * prints. print() makes sure there is a printer, asks the dialog, then hands over to
 * printListingOn, which measures the font on the printer, has the text laid out for that many
 * columns and rows, and draws page by page.
 */
#include "editor/listingprint.h"

#include "core/pathparts.h"
#include "core/tools/listing.h"
#include "editor/messagebox.h"
#include "editor/tools/linesContaining.h"
#include "editor/windowfonts.h"
#include "platform/filenames.h"
#include "platform/printers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>

namespace {

constexpr int kListingPoints = 10;  // a size that reads well on paper, 80 columns on A4
constexpr double kMarginMillimetres = 15;

} // namespace

void printListingOn(QPrinter &printer, const QString &fileName, const std::string &text) {
  QFont font(windowfonts::fixedFamily());
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPointSize(kListingPoints);
  QPainter painter;
  if (!painter.begin(&printer)) return;
  painter.setFont(font);
  // Measured for the printer's resolution, not the screen's: the positions below are in the
  // printer's dots.
  const QFontMetricsF metrics(painter.font(), &printer);
  const double cell = metrics.horizontalAdvance(QLatin1Char('0'));
  const double lineHeight = metrics.lineSpacing();
  // Rounded down, so that no part of a character falls outside: a width of 4000 with cells of 50.5
  // gives 79 columns.
  const auto columns = static_cast<std::size_t>(std::floor(printer.width() / cell));
  const auto rows = static_cast<std::size_t>(std::floor(printer.height() / lineHeight));
  // The heading and a blank line under it.
  const std::size_t linesPerPage = rows > 3 ? rows - 2 : 1;
  const std::string name =
      fileName.isEmpty() ? std::string("Untitled") : fileNamePart(fileSystemPath(fileName));
  const std::vector<listing::Page> pages =
      listing::layOut(qtFileName(name).toStdString(), text, columns, linesPerPage);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) printer.newPage();
    // drawText places the baseline, so the first line starts one ascent down or its top would be
    // cut off.
    double y = metrics.ascent();
    painter.drawText(QPointF(0, y), QString::fromStdString(pages[p].heading));
    // Two lines down, the same two that linesPerPage leaves out of the rows.
    y += 2 * lineHeight;
    for (const std::string &line : pages[p].lines) {
      painter.drawText(QPointF(0, y), QString::fromStdString(line));
      y += lineHeight;
    }
  }
  painter.end();
}

ListingPrint::ListingPrint() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  printer_->setPageMargins(QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres,
                                     kMarginMillimetres),
                           QPageLayout::Millimeter);
}

// Deleted here, before the members go, because the dialog uses the printer. The pointer is already
// null if the parent took the dialog with it.
ListingPrint::~ListingPrint() { delete dialog_; }

void ListingPrint::print(QWidget *parent, const QString &fileName, const std::string &text) {
  // Without a printer the system's print dialog would not open, and the key would seem to
  // do nothing.
  if (!printerAvailable()) {
    msgbox::error(parent, QString::fromLatin1(kNoPrinterMessage));
    return;
  }
  // Made again when an earlier parent destroyed it; the printer outlives the dialog and carries
  // the settings over.
  if (!dialog_) {
    dialog_ = new QPrintDialog(printer_.get(), parent);
    dialog_->setAccessibleName(QStringLiteral("Print"));
  }
  if (dialog_->exec() != QDialog::Accepted) return;
  printer_->setDocName(fileName.isEmpty() ? QStringLiteral("Untitled") : fileName);
  printListingOn(*printer_, fileName, text);
}
