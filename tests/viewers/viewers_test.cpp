// The Help and About viewers, driven offscreen.
#include "editor/errordisplay.h"
#include "editor/tools/Aboutrtf.h"
#include "editor/tools/helpFormrtf.h"
#include "editor/tools/richtextview.h"
#include "core/rtf/rtfreader.h"
#include "editor/tools/viewercommands.h"
#include "tests/support/guitest.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <sys/stat.h>

namespace {

const QString shareDir = QStringLiteral(SHARE_DIR);

// True when some text of the document has the property `has`.
template <typename Pred> bool anyFragment(QTextDocument *doc, Pred has) {
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().isValid() && !it.fragment().text().trimmed().isEmpty() && has(it.fragment().charFormat()))
        return true;
  return false;
}

// The document shows what the reader can do: headings in bold, a monospace example, a list.
void checkFormatted(QTextEdit *view) {
  QTextDocument *doc = view->document();
  QVERIFY(doc->blockCount() > 10);
  QVERIFY(anyFragment(doc, [](const QTextCharFormat &f) { return f.fontWeight() == QFont::Bold; }));
  QVERIFY(anyFragment(doc, [](const QTextCharFormat &f) { return f.fontFixedPitch(); }));
  QVERIFY(anyFragment(doc, [](const QTextCharFormat &f) { return f.fontPointSize() > 12; }));
  QVERIFY(view->toPlainText().contains(QChar(0x2022))); // a list bullet
}

} // namespace

class ViewersTest : public QObject {
  Q_OBJECT
private slots:
  void helpViewerShowsTheGuide() {
    QWidget owner;
    openHelpViewer(&owner, shareDir);
    QVERIFY(HelpForm);
    THelpForm *help = HelpForm;
    QVERIFY(help->isVisible());
    QVERIFY(help->isWindow());
    QCOMPARE(help->parentWidget(), &owner);
    QCOMPARE(help->windowTitle(), QStringLiteral("Editor Help"));
    QCOMPARE(help->size(), QSize(705 - 16, 487 - 38));  // outer size less a Windows frame
    QCOMPARE(help->Button1->text(), QStringLiteral("Close"));
    QCOMPARE(help->Button1->geometry(), QRect(8, 0, 81, 25));
    QCOMPARE(help->CopyHelpButton->text(), QStringLiteral("Copy Selection"));
    QCOMPARE(help->CopyHelpButton->geometry(), QRect(104, 0, 81, 25));
    QCOMPARE(help->Panel1->height(), 33);
    QCOMPARE(help->Splitter1->handleWidth(), 8);
    QVERIFY(help->HelpText->isReadOnly());
    QVERIFY(help->HelpText->toPlainText().contains(QStringLiteral("Lines Containing")));
    checkFormatted(help->HelpText);
  }

  void aboutViewerShowsTheIntroduction() {
    QWidget owner;
    openAboutViewer(&owner, shareDir);
    QVERIFY(AboutForm);
    TAboutForm *about = AboutForm;
    QVERIFY(about->isVisible());
    QCOMPARE(about->parentWidget(), &owner);
    QCOMPARE(about->windowTitle(), QStringLiteral("About IXO"));
    QCOMPARE(about->size(), QSize(589 - 16, 534 - 38));
    // The designed 577 pixels, cut to the client width so the scroll bar shows whole.
    QCOMPARE(about->AboutText->geometry(), QRect(0, 0, 589 - 16, 417));
    QCOMPARE(about->AboutOKButton->geometry(), QRect(216, 448, 81, 33));
    QCOMPARE(about->AboutOKButton->text(), QStringLiteral("Close"));
    QVERIFY(about->AboutText->isReadOnly());
    QVERIFY(about->AboutText->toPlainText().contains(QStringLiteral("IXO")));
    checkFormatted(about->AboutText);
  }

  // A Close button closes the viewer of its kind opened last, not its own window.
  void closeButtonClosesTheLatestViewer() {
    QWidget owner;
    openHelpViewer(&owner, shareDir);
    QPointer<THelpForm> olderHelp = HelpForm;
    openHelpViewer(&owner, shareDir);
    QPointer<THelpForm> newerHelp = HelpForm;
    QVERIFY(olderHelp != newerHelp);
    QTest::mouseClick(olderHelp->Button1, Qt::LeftButton);
    QVERIFY(olderHelp->isVisible());
    QTRY_VERIFY(!newerHelp);  // closed and freed
    olderHelp->close(); // its own title-bar close
    QTRY_VERIFY(!olderHelp);

    openAboutViewer(&owner, shareDir);
    QPointer<TAboutForm> olderAbout = AboutForm;
    openAboutViewer(&owner, shareDir);
    QPointer<TAboutForm> newerAbout = AboutForm;
    QTest::mouseClick(olderAbout->AboutOKButton, Qt::LeftButton);
    QVERIFY(olderAbout->isVisible());
    QTRY_VERIFY(!newerAbout);
    // The latest is gone: the button of the older one does nothing now.
    QTest::mouseClick(olderAbout->AboutOKButton, Qt::LeftButton);
    QVERIFY(olderAbout->isVisible());
  }

  void missingDocumentShowsMessageAndOpensNothing() {
    QTemporaryDir empty;
    QWidget owner;
    const QPointer<THelpForm> helpBefore = HelpForm;
    const QPointer<TAboutForm> aboutBefore = AboutForm;
    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    QVERIFY(!runCommand(&owner, [&] { openHelpViewer(&owner, empty.path()); }));
    QVERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), QStringLiteral("Cannot open file ./helpfile.rtf"));
    boxes.box(QMessageBox::Ok);
    QVERIFY(!runCommand(&owner, [&] { openAboutViewer(&owner, empty.path()); }));
    QVERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), QStringLiteral("Cannot open file ./aboutfile.rtf"));
    QVERIFY(owner.findChildren<THelpForm *>().isEmpty());
    QVERIFY(owner.findChildren<TAboutForm *>().isEmpty());
    QCOMPARE(HelpForm.data(), helpBefore.data());
    QCOMPARE(AboutForm.data(), aboutBefore.data());

  }

  // What another program may put where a document should be: said at once, never read
  // (a FIFO would wait for a writer, a huge file freeze the window), and no window opens.
  void documentThatIsNoRegularFileOrTooLargeIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    const QString notRegular = QStringLiteral("Cannot open file ./helpfile.rtf: it is not a regular file.");
    QTest::newRow("folder") << "folder" << notRegular;
    QTest::newRow("FIFO") << "fifo" << notRegular;
    QTest::newRow("device") << "device" << notRegular;
    QTest::newRow("100 MB") << "huge"
                            << QStringLiteral("Cannot open file ./helpfile.rtf: it is larger than 16 MB.");
    // 15 MB of empty paragraphs: millions of them would hold the window for minutes.
    QTest::newRow("3,000,000 paragraphs")
        << "paragraphs"
        << QStringLiteral("Cannot open file ./helpfile.rtf: it has more than 50000 paragraphs.");
  }
  void documentThatIsNoRegularFileOrTooLargeIsRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("helpfile.rtf"));
    if (kind == QLatin1String("folder")) QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("helpfile.rtf")));
    if (kind == QLatin1String("fifo")) QVERIFY(::mkfifo(QFile::encodeName(doc).constData(), 0644) == 0);
    if (kind == QLatin1String("device")) QVERIFY(QFile::link(QStringLiteral("/dev/zero"), doc));
    if (kind == QLatin1String("huge")) {
      QFile f(doc);
      QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(100) << 20));
    }
    if (kind == QLatin1String("paragraphs")) {
      QByteArray rtf("{\\rtf1 ");
      for (int i = 0; i < 3000000; ++i) rtf += "\\par ";
      guitest::put(doc, rtf + "}");
    }
    QWidget owner;
    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    QVERIFY(!runCommand(&owner, [&] { openHelpViewer(&owner, dir.path()); }));
    QVERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), message);
    QVERIFY(owner.findChildren<THelpForm *>().isEmpty());
  }

  void plainTextDocumentIsShownAsText() {
    QTemporaryDir dir;
    guitest::put(dir.filePath(QStringLiteral("helpfile.rtf")), "Plain help\r\n{\\b not bold} caf\xe9\r\n");
    QWidget owner;
    openHelpViewer(&owner, dir.path());
    QTextEdit *text = HelpForm->HelpText;
    QCOMPARE(text->toPlainText(), QString::fromUtf8("Plain help\n{\\b not bold} caf\u00e9"));
    QVERIFY(!anyFragment(text->document(), [](const QTextCharFormat &f) { return f.fontWeight() == QFont::Bold; }));
  }

  // A face the machine lacks is drawn in one of the kind the font table gives it: a
  // sans-serif, a serif or a fixed face, never the system's default (a serif one on Windows).
  void missingFaceFallsBackToItsKind() {
    const rtf::Document d = rtf::readRtf(
        "{\\rtf1{\\fonttbl{\\f0\\fswiss No Such Sans;}{\\f1\\froman No Such Serif;}"
        "{\\f2\\fmodern No Such Mono;}}\\f0 sans\\par\\f1 serif\\par\\f2 mono\\par}");
    QTextDocument doc;
    fillTextDocument(&doc, d);
    const struct {
      const char *text, *named;
      QStringList faces;  // what this machine's fonts give for the kind
    } rows[] = {
        {"sans", "No Such Sans", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {"serif", "No Such Serif", {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
        {"mono", "No Such Mono", {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}},
    };
    QTextBlock block = doc.begin();
    for (const auto &row : rows) {
      QCOMPARE(block.text(), QString::fromLatin1(row.text));
      const QTextCharFormat format = block.begin().fragment().charFormat();
      QCOMPARE(format.fontFamilies().toStringList().value(0), QString::fromLatin1(row.named));
      const QString shown = QFontInfo(format.font()).family();
      QVERIFY2(row.faces.contains(shown), qPrintable(QString::fromLatin1(row.text) + ": " + shown));
      block = block.next();
    }
  }

  // Paragraph layout reaches the text document: alignment, indents in pixels (twips / 15),
  // a list marker whose tab reaches the left indent, line breaks inside a paragraph, colour.
  void formattedDocumentKeepsItsLayout() {
    const rtf::Document d = rtf::readRtf(
        "{\\rtf1{\\colortbl;\\red200\\green0\\blue0;}\\qc Title\\par"
        "\\pard{\\pntext\\'b7\\tab}\\fi-360\\li720 item\\par"
        "\\pard\\li300\\ri150\\sb60 one\\line {\\cf1 two}\\par}");
    QTextDocument doc;
    fillTextDocument(&doc, d);
    QCOMPARE(doc.blockCount(), 3);
    const QTextBlock title = doc.begin();
    QCOMPARE(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    const QTextBlock item = title.next();
    QCOMPARE(item.text(), QString::fromUtf8("\u2022\titem"));
    QCOMPARE(item.blockFormat().leftMargin(), 48.0);
    QCOMPARE(item.blockFormat().textIndent(), -24.0);
    const auto tabs = item.blockFormat().tabPositions();
    QCOMPARE(tabs.size(), 1);
    QCOMPARE(tabs[0].position, 24.0); // from the first line's start to the left indent

    const QTextBlock body = item.next();
    QCOMPARE(body.text(), QStringLiteral("one") + QChar(QChar::LineSeparator) + QStringLiteral("two"));
    QCOMPARE(body.blockFormat().leftMargin(), 20.0);
    QCOMPARE(body.blockFormat().rightMargin(), 10.0);
    QCOMPARE(body.blockFormat().topMargin(), 4.0);
    bool red = false;
    for (auto it = body.begin(); !it.atEnd(); ++it)
      if (it.fragment().text() == QStringLiteral("two")) red = it.fragment().charFormat().foreground().color() == QColor(200, 0, 0);
    QVERIFY(red);
  }

  void copySelectionCopiesOnlyTheSelection() {
    QTemporaryDir dir;
    guitest::put(dir.filePath(QStringLiteral("helpfile.rtf")), "{\\rtf1\\ansi First {\\b line}\\par Second line\\par}");
    QWidget owner;
    openHelpViewer(&owner, dir.path());
    THelpForm *help = HelpForm;
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(help->CopyHelpButton, Qt::LeftButton); // nothing selected
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));

    QTextCursor cursor(help->HelpText->document());
    cursor.setPosition(6);
    cursor.setPosition(17, QTextCursor::KeepAnchor);
    help->HelpText->setTextCursor(cursor);
    QTest::mouseClick(help->CopyHelpButton, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line\nSecond"));
  }
};

QTEST_MAIN(ViewersTest)
#include "viewers_test.moc"
