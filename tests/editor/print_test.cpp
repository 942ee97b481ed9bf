// Ctrl+P on the real main window: the print dialog, printing to a PDF file as a person would
// choose it, and the listing read back from the PDF by pdftotext.
#include "editor/editorpane.h"
#include "editor/tovicode.h"
#include "tests/support/guitest.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class PrintTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;
  std::unique_ptr<TMainForm> window_;

  void open(const QString &name, const std::string &text) {
    window_ = std::make_unique<TMainForm>(folder_.path());
    window_->resize(861, 638);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->SetProgramFileName(folder_.filePath(name));
    window_->pane()->setWholeText(text);
    window_->pane()->setFocus();
  }

  // Ctrl+P in the pane, the dialog's "Print to File (PDF)" chosen for `pdf` (or the dialog
  // cancelled when `pdf` is empty).
  void printTo(const QString &pdf) {
    guitest::Modals modal;
    modal.on<QPrintDialog>([&](QPrintDialog *dialog) {
      if (pdf.isEmpty())
        dialog->reject();
      else
        guitest::printToPdf(dialog, pdf);
    });
    QTest::keyClick(window_->pane(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(modal.done());
  }

  // The PDF's text, page by page (form feeds between), as pdftotext reads it with its layout.
  static QStringList pdfPages(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {QStringLiteral("<pdftotext failed>")};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
  }

  // The page's lines that hold text, each with its runs of blanks as one (pdftotext puts in
  // the blanks it guesses from the glyphs' places).
  static QStringList linesOf(const QString &page) {
    QStringList lines;
    for (const QString &line : page.split(QLatin1Char('\n')))
      if (!line.trimmed().isEmpty()) lines << line.simplified();
    return lines;
  }

private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
      QSKIP("pdftotext (poppler-utils) is not installed");
  }

  // Each page: the file's name and its number on top; every line numbered as the gutter
  // numbers it, a line wider than the page wrapped under its own text with "+" marking the
  // continuation; accents and the euro sign as typed.
  void listingReadsBackAsPrinted() {
    std::string program = "// caf\xe9 \x80\n";  // Windows-1252, as the file holds it
    const std::string wide = "s = \"" + std::string(150, 'w') + "\";";
    program += wide + "\n";
    for (int i = 3; i <= 130; ++i) program += "x" + std::to_string(i) + "();\n";
    program += "end";
    open(QStringLiteral("marking.ixo"), program);
    const QString pdf = folder_.filePath(QStringLiteral("listing.pdf"));
    printTo(pdf);
    QCOMPARE(window_->listingPrint()->dialog()->printer()->docName(), folder_.filePath("marking.ixo"));
    const QStringList pages = pdfPages(pdf);
    QVERIFY2(pages.size() >= 2, qPrintable(pages.join(QStringLiteral("\n----\n"))));
    QStringList all;
    for (int p = 0; p < pages.size(); ++p) {
      const QStringList lines = linesOf(pages[p]);
      QVERIFY(!lines.isEmpty());
      QVERIFY2(lines[0].startsWith(QStringLiteral("marking.ixo")) &&
                   lines[0].endsWith(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())),
               qPrintable(lines[0]));
      all += lines.mid(1);
    }
    QCOMPARE(all.value(0), QString::fromUtf8("0001 // caf\xc3\xa9 \xe2\x82\xac"));
    // The wide line: its label, then continuations marked "+", the text whole when joined.
    QVERIFY2(all.value(1).startsWith(QStringLiteral("0002 s = \"www")), qPrintable(all.value(1)));
    QString joined = all.value(1).mid(5);
    int n = 2;
    for (; all.value(n).startsWith(QStringLiteral("+ ")); ++n) joined += all.value(n).mid(2);
    QVERIFY2(n > 2, "the wide line was not wrapped");
    QCOMPARE(joined, QString::fromStdString(wide));
    QCOMPARE(all.value(n), QStringLiteral("0003 x3();"));
    QCOMPARE(all.last(), QStringLiteral("0131 end"));
    QCOMPARE(all.size(), n + 129);
  }

  // Cancelled, the dialog prints nothing.
  void cancelledPrintsNothing() {
    open(QStringLiteral("p.ixo"), "x");
    const QString pdf = folder_.filePath(QStringLiteral("none.pdf"));
    printTo(QString());
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(window_->listingPrint()->dialog()->printer()->docName().isEmpty());
  }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
