// The tool windows driven through their real controls, offscreen.
#include "editor/errordisplay.h"
#include "editor/tools/BracketsRefForm.h"
#include "editor/tools/CrossRefForm.h"
#include "editor/tools/linesContaining.h"
#include "editor/tools/Aboutrtf.h"
#include "editor/tools/helpFormrtf.h"
#include "editor/tools/toolcommands.h"
#include "editor/tools/toolwindow.h"
#include "editor/tools/viewercommands.h"
#include "tests/support/guitest.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The texts that a PDF written by Qt shows, one per text object (BT ... ET) in page order,
// read back through its fonts' ToUnicode maps (Qt writes them as ranges with arrays). A
// blank comes back as a tab: Qt maps the one glyph to both.
QStringList printedTexts(const QByteArray &pdf) {
  QList<QString> streams;
  static const QRegularExpression stream(QStringLiteral("stream\r?\n(.*?)endstream"),
                                         QRegularExpression::DotMatchesEverythingOption);
  for (const QRegularExpressionMatch &m : stream.globalMatch(QString::fromLatin1(pdf))) {
    const QByteArray raw = m.captured(1).toLatin1();
    const QByteArray inflated = qUncompress(QByteArray("\x00\x10\x00\x00", 4) + raw);
    streams << QString::fromLatin1(inflated.isEmpty() ? raw : inflated);
  }
  QHash<uint, QChar> glyphs;
  static const QRegularExpression range(
      QStringLiteral("<([0-9A-F]{4})> <[0-9A-F]{4}> \\[([^\\]]*)\\]"));
  static const QRegularExpression hex(QStringLiteral("<([0-9A-F]+)>"));
  for (const QString &text : streams)
    for (const QRegularExpressionMatch &r : range.globalMatch(text)) {
      uint glyph = r.captured(1).toUInt(nullptr, 16);
      for (const QRegularExpressionMatch &u : hex.globalMatch(r.captured(2)))
        glyphs[glyph++] = QChar(u.captured(1).toUShort(nullptr, 16));
    }
  QStringList shown;
  static const QRegularExpression textObject(QStringLiteral("\\bBT\\b(.*?)\\bET\\b"),
                                             QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression showText(QStringLiteral("<([0-9A-F]+)> Tj"));
  for (const QString &text : streams)
    for (const QRegularExpressionMatch &t : textObject.globalMatch(text)) {
      QString line;
      for (const QRegularExpressionMatch &g : showText.globalMatch(t.captured(1)))
        for (qsizetype i = 0; i + 4 <= g.captured(1).size(); i += 4)
          line += glyphs.value(g.captured(1).mid(i, 4).toUInt(nullptr, 16), QLatin1Char('?'));
      shown << line.replace(QLatin1Char('\t'), QLatin1Char(' '));
    }
  return shown;
}

} // namespace

class ToolWindowsTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<QWidget> owner;  // stands in for the main window
  QString path;

  void writeProgram(const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  template <typename W> int windowsOf() const { return owner->findChildren<W *>().size(); }

private slots:
  void init() {
    owner = std::make_unique<QWidget>();
    path = QDir::current().absoluteFilePath(QStringLiteral("toolwindows fixture.ixo"));
    writeProgram("int x = (1;\r\nprint(x);\r\n// don't\r\n");
  }
  void cleanup() {
    owner.reset();  // the windows go with their owner
    QFile::remove(path);
  }

  void linesContainingFiltersTheSavedFile() {
    openLinesContaining(owner.get(), path);
    TLinesContForm *w = LinesContForm;
    QVERIFY(w && w->isVisible() && w->parentWidget() == owner.get() && w->isWindow());
    QCOMPARE(w->windowTitle(), QStringLiteral("Lines Containing"));
    QVERIFY(w->FoundText->toPlainText().isEmpty());  // nothing is read before a press

    QTest::keyClicks(w->FindText, QStringLiteral("x)"));
    QTest::mouseClick(w->ContainingButton, Qt::LeftButton);
    QCOMPARE(w->FoundText->toPlainText(), QStringLiteral("print(x);\n"));
    QTest::mouseClick(w->NotContainingButton, Qt::LeftButton);
    QCOMPARE(w->FoundText->toPlainText(), QStringLiteral("int x = (1;\n// don't\n"));

    // Each press reads the file again; a missing file keeps the old result.
    writeProgram("sax)\xE9\n");
    QTest::mouseClick(w->ContainingButton, Qt::LeftButton);
    QCOMPARE(w->FoundText->toPlainText(), QString::fromUtf8("sax)\u00E9\n"));
    QFile::remove(path);
    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    QTest::mouseClick(w->NotContainingButton, Qt::LeftButton);
    QVERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), QStringLiteral("File not found"));
    QVERIFY(w->isVisible());
    QCOMPARE(w->FoundText->toPlainText(), QString::fromUtf8("sax)\u00E9\n"));
  }

  void closeButtonClosesTheWindowOpenedLast() {
    struct Kind {
      std::function<void()> open;
      std::function<QWidget *()> current;
      std::function<QAbstractButton *(QWidget *)> closeButton;
    };
    const QList<Kind> kinds = {
        {[&] { openLinesContaining(owner.get(), path); }, [] { return LinesContForm.data(); },
         [](QWidget *w) { return static_cast<TLinesContForm *>(w)->CloseFoundButton; }},
        {[&] { openBracketsCheck(owner.get(), path); }, [] { return BracketsReferenceForm.data(); },
         [](QWidget *w) { return static_cast<TBracketsReferenceForm *>(w)->ButtonClose; }},
        {[&] { openCrossReference(owner.get(), path); }, [] { return CReferenceForm.data(); },
         [](QWidget *w) { return static_cast<TCReferenceForm *>(w)->CRefCloseButton; }},
    };
    for (const Kind &kind : kinds) {
      kind.open();
      QPointer<QWidget> older = kind.current();
      kind.open();
      QPointer<QWidget> newer = kind.current();
      QVERIFY(older && newer && older != newer);
      QVERIFY(older->isVisible() && newer->isVisible());

      QTest::mouseClick(kind.closeButton(older), Qt::LeftButton);
      QVERIFY(older->isVisible());
      QTRY_VERIFY(!newer);  // closed and freed
      QVERIFY(!kind.current());
      // The window it would close is gone: a second press does nothing.
      QTest::mouseClick(kind.closeButton(older), Qt::LeftButton);
      QVERIFY(older->isVisible());

      older->close();  // the title-bar close closes the window itself
      QTRY_VERIFY(!older);
    }
  }

  // A closed window is freed (a report of a large program holds megabytes): after many
  // openings and closings, by the Close button or the title bar, none is left.
  void closedWindowsAreFreed() {
    const auto alive = [&] {
      return owner->findChildren<TLinesContForm *>().size() +
             owner->findChildren<TBracketsReferenceForm *>().size() +
             owner->findChildren<TCReferenceForm *>().size();
    };
    for (int round = 0; round < 100; ++round) {
      openLinesContaining(owner.get(), path);
      QTest::mouseClick(LinesContForm->CloseFoundButton, Qt::LeftButton);
      openBracketsCheck(owner.get(), path);
      BracketsReferenceForm->close();
      openCrossReference(owner.get(), path);
      QTest::mouseClick(CReferenceForm->CRefCloseButton, Qt::LeftButton);
    }
    QTRY_COMPARE(alive(), 0);
  }

  void bracketsAndCrossReferenceShowTheirReports() {
    openBracketsCheck(owner.get(), path);
    QCOMPARE(BracketsReferenceForm->windowTitle(), QStringLiteral("Brackets Check"));
    QCOMPARE(BracketsReferenceForm->bracketsRichEd->toPlainText(),
             QStringLiteral("Superficial Brackets Check:\nToo many opening  (    brackets.\n"));
    QVERIFY(BracketsReferenceForm->bracketsRichEd->isReadOnly());

    openCrossReference(owner.get(), path);
    QCOMPARE(CReferenceForm->windowTitle(), QStringLiteral("Cross-Reference"));
    const QString text = CReferenceForm->CRefText->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("Cross-reference of: ") + path +
                            QStringLiteral(", with numbered code...\n\n1    1 \ndon    3 \n")));
    QVERIFY(text.endsWith(QStringLiteral("\n1  int x = (1;\n2  print(x);\n3  // don't\n")));
    QVERIFY(CReferenceForm->CRefText->isReadOnly());
  }

  void copySelectionPutsTheSelectionOnTheClipboard() {
    openCrossReference(owner.get(), path);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(CReferenceForm->CopyCRefButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));  // nothing selected
    QTextCursor cursor = CReferenceForm->CRefText->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(15, QTextCursor::KeepAnchor);
    CReferenceForm->CRefText->setTextCursor(cursor);
    QTest::mouseClick(CReferenceForm->CopyCRefButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Cross-reference"));

    openLinesContaining(owner.get(), path);
    TLinesContForm *w = LinesContForm;
    QTest::mouseClick(w->NotContainingButton, Qt::LeftButton);  // empty text: every line
    w->FoundText->selectAll();
    QTest::mouseClick(w->CopyFoundButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("int x = (1;\nprint(x);\n// don't\n"));
  }

  void printCancelledPrintsNothing() {
    openLinesContaining(owner.get(), path);
    TLinesContForm *w = LinesContForm;
    bool shown = false;
    guitest::Modals modal;
    modal.on<QPrintDialog>([&](QPrintDialog *dialog) {
      shown = true;
      dialog->reject();
    });
    QTest::mouseClick(w->PrintFoundButton, Qt::LeftButton);
    QVERIFY(shown);
    QVERIFY(w->FoundPrintDialog->printer()->docName().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
  }

  // The print holds the lines found and nothing else (no page number at the foot); a line
  // wider than the page goes on in the next printed line rather than off the paper.
  void printConfirmedPrintsTheWholeResultUnderTheProgramPath() {
    const QByteArray wide = "s=" + QByteArray(120, 'w') + ";";
    writeProgram("int x = (1;\r\nprint(x);\r\n// don't\r\n" + wide + "\r\n");
    openLinesContaining(owner.get(), path);
    TLinesContForm *w = LinesContForm;
    QTest::mouseClick(w->NotContainingButton, Qt::LeftButton);
    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("toolwindows print.pdf"));
    QFile::remove(pdf);
    guitest::Modals modal;
    modal.on<QPrintDialog>([&](QPrintDialog *dialog) {
      guitest::printToPdf(dialog, pdf);
    });
    QTest::mouseClick(w->PrintFoundButton, Qt::LeftButton);
    QCOMPARE(w->FoundPrintDialog->printer()->docName(), path);
    QFile out(pdf);
    QVERIFY(out.open(QIODevice::ReadOnly));
    // The job title is the document title of the PDF, in UTF-16 big-endian.
    QByteArray title("/Title (\xFE\xFF");
    for (const QChar c : path) title += char(c.unicode() >> 8), title += char(c.unicode() & 0xFF);
    const QByteArray printed = out.readAll();
    QVERIFY(printed.contains(title));
    out.close();
    const QStringList texts = printedTexts(printed);
    // The wide line takes more than one printed line.
    QVERIFY2(texts.size() > 4, qPrintable(texts.join(QLatin1Char('|'))));
    QCOMPARE(texts.mid(0, 3), QStringList({"int x = (1;", "print(x);", "// don't"}));
    QCOMPARE(texts.mid(3).join(QString()), QString::fromLatin1(wide));
    QFile::remove(pdf);
  }

  void unreadableFileOpensNoWindow() {
    openBracketsCheck(owner.get(), path);
    openCrossReference(owner.get(), path);
    QPointer<TBracketsReferenceForm> brackets = BracketsReferenceForm;
    QPointer<TCReferenceForm> crossRef = CReferenceForm;
    const QString missing = QDir::current().absoluteFilePath(QStringLiteral("no such.ixo"));
    const QString expected = QStringLiteral("Cannot open file ") + missing;

    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    QVERIFY(!runCommand(owner.get(), [&] { openBracketsCheck(owner.get(), missing); }));
    QVERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), expected);
    QCOMPARE(windowsOf<TBracketsReferenceForm>(), 1);
    QCOMPARE(BracketsReferenceForm, brackets);

    boxes.box(QMessageBox::Ok);
    QVERIFY(!runCommand(owner.get(), [&] { openCrossReference(owner.get(), missing); }));
    QVERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), expected);
    QCOMPARE(windowsOf<TCReferenceForm>(), 1);
    QCOMPARE(CReferenceForm, crossRef);
  }

  // Every tool window and viewer: the designed outer size less a Windows frame (8-pixel
  // borders, 30-pixel caption) at its designed place, its controls in the one dialog font
  // (or a font of their own), every control inside the window, a window role for screen
  // readers, and Escape that closes the window it is pressed in.
  void everyWindowSharesSizeRuleFontRoleAndEscape() {
    QTemporaryDir docs;
    for (const char *name : {"helpfile.rtf", "aboutfile.rtf"}) {
      QFile f(docs.filePath(QString::fromLatin1(name)));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("{\\rtf1 Text}");
    }
    struct Kind {
      const char *name;
      std::function<void()> open;
      std::function<QWidget *()> current;
      QSize outer;
      QPoint place;
    };
    const QList<Kind> kinds = {
        {"Lines Containing", [&] { openLinesContaining(owner.get(), path); },
         [] { return LinesContForm.data(); }, {715, 480}, {276, 125}},
        {"Brackets Check", [&] { openBracketsCheck(owner.get(), path); },
         [] { return BracketsReferenceForm.data(); }, {464, 352}, {666, 219}},
        {"Cross-Reference", [&] { openCrossReference(owner.get(), path); },
         [] { return CReferenceForm.data(); }, {685, 480}, {408, 102}},
        {"Editor Help", [&] { openHelpViewer(owner.get(), docs.path()); },
         [] { return HelpForm.data(); }, {705, 487}, {206, 189}},
        {"About IXO", [&] { openAboutViewer(owner.get(), docs.path()); },
         [] { return AboutForm.data(); }, {589, 534}, {295, 137}},
    };
    const QFont dialogFont = windowfonts::dialogFont();
    for (const Kind &kind : kinds) {
      kind.open();
      QPointer<QWidget> older = kind.current();
      QVERIFY2(older, kind.name);
      QCOMPARE(older->windowTitle(), QString::fromLatin1(kind.name));
      QCOMPARE(older->size(), kind.outer - QSize(16, 38));
      QCOMPARE(older->pos(), kind.place);
      QCOMPARE(guitest::controlsOutside(older), QStringList());
      for (auto *button : older->findChildren<QPushButton *>()) {
        QCOMPARE(QFontInfo(button->font()).family(), QFontInfo(dialogFont).family());
        QCOMPARE(QFontInfo(button->font()).pixelSize(), 11);
        // The caption fits its designed button.
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 4 <= button->width(),
                 qPrintable(button->text()));
      }
      QAccessibleInterface *access = QAccessible::queryAccessibleInterface(older);
      QVERIFY(access);
      QCOMPARE(access->role(), QAccessible::Window);

      // Escape closes the older window it is pressed in, whether its newer sibling (which
      // the Close button would close) is shown or hidden, from its text or its search box.
      for (const bool newerShown : {true, false}) {
        if (!older) kind.open();
        older = kind.current();
        kind.open();
        QPointer<QWidget> newer = kind.current();
        newer->setVisible(newerShown);
        older->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(older));
        auto *box = older->findChild<QLineEdit *>();
        QWidget *target = box && !newerShown ? static_cast<QWidget *>(box)
                                             : older->findChild<QAbstractScrollArea *>();
        target->setFocus();  // as after a click into it
        QTest::keyClick(target, Qt::Key_Escape);
        QTRY_VERIFY2(!older, kind.name);
        QCOMPARE(newer->isVisible(), newerShown);
        QCOMPARE(kind.current(), newer.data());
        newer->show();
        newer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(newer));
        newer->findChild<QAbstractScrollArea *>()->setFocus();
        QTest::keyClick(newer->findChild<QAbstractScrollArea *>(), Qt::Key_Escape);
        QTRY_VERIFY(!newer);
      }
    }
  }

  // The search text is one line: of a text with line breaks pasted from the clipboard, the
  // first line goes in at the caret and the rest is left out.
  void pastedLinesLeaveTheFirstInTheSearchText() {
    openLinesContaining(owner.get(), path);
    TLinesContForm *w = LinesContForm;
    QTest::keyClicks(w->FindText, QStringLiteral("pt("));
    w->FindText->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("rin\r\n)\nx"));
    w->FindText->setFocus();
    QTest::keyClick(w->FindText, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->FindText->text(), QStringLiteral("print("));
    QCOMPARE(w->FindText->cursorPosition(), 4);
    QTest::mouseClick(w->ContainingButton, Qt::LeftButton);
    QCOMPARE(w->FoundText->toPlainText(), QStringLiteral("print(x);\n"));
  }

  void controlsHaveAccessibleNames() {
    openLinesContaining(owner.get(), path);
    openBracketsCheck(owner.get(), path);
    openCrossReference(owner.get(), path);
    for (QWidget *window : {static_cast<QWidget *>(LinesContForm.data()),
                            static_cast<QWidget *>(BracketsReferenceForm.data()),
                            static_cast<QWidget *>(CReferenceForm.data())}) {
      for (auto *button : window->findChildren<QPushButton *>())
        QCOMPARE(button->accessibleName(), button->text());
      for (auto *edit : window->findChildren<QPlainTextEdit *>())
        QVERIFY(!edit->accessibleName().isEmpty());
    }
    QCOMPARE(LinesContForm->FindText->accessibleName(), QStringLiteral("Show Lines"));
  }
};

QTEST_MAIN(ToolWindowsTest)
#include "toolwindows_test.moc"
