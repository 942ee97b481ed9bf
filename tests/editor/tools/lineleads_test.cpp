// From a tool window's line to the program line, through the real main window offscreen: a
// double click or Enter brings the main window forward with the caret at the line's start;
// the tool window stays open. Also where Lines Containing's focus starts, and that the
// Cross-Reference text does not wrap.
#include "editor/editorpane.h"
#include "editor/tools/BracketsRefForm.h"
#include "editor/tools/CrossRefForm.h"
#include "editor/tools/linesContaining.h"
#include "editor/tovicode.h"
#include "tests/support/guitest.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <memory>

class LineLeadsTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TMainForm> main;
  QString folder, path;

  long caretLine() const {
    EditorPane *pane = main->pane();
    return pane->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                               pane->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)) + 1;
  }
  long caretColumn() const {
    EditorPane *pane = main->pane();
    return pane->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN,
                               pane->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
  }
  void moveCaretAway() {
    main->pane()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
    QCOMPARE(caretLine(), 1L);
  }
  // The middle of the character at `column` of the text's block `block`, in the viewport.
  static QPoint placeOf(QPlainTextEdit *text, int block, int column) {
    QTextCursor c(text->document()->findBlockByNumber(block));
    c.setPosition(c.position() + column);
    text->setTextCursor(c);
    text->ensureCursorVisible();
    const QRect r = text->cursorRect(c);
    return QPoint(r.left() + text->fontMetrics().horizontalAdvance(QLatin1Char('0')) / 2,
                  r.center().y());
  }
  // Both ways to choose a place: a double click there, and Enter with the caret there.
  void chooseBoth(QPlainTextEdit *text, int block, int column, long expectedLine) {
    moveCaretAway();
    QTest::mouseDClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, placeOf(text, block, column));
    QCOMPARE(caretLine(), expectedLine);
    QCOMPARE(caretColumn(), 0L);
    QVERIFY(text->window()->isVisible());  // the tool window stays open
    moveCaretAway();
    placeOf(text, block, column);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(caretLine(), expectedLine);
    QTRY_VERIFY(main->pane()->hasFocus());
    QVERIFY(text->window()->isVisible());
  }
  static int blockStarting(QPlainTextEdit *text, const QString &start) {
    for (QTextBlock b = text->document()->firstBlock(); b.isValid(); b = b.next())
      if (b.text().startsWith(start)) return b.blockNumber();
    return -1;
  }

private slots:
  void init() {
    folder = QDir::current().absoluteFilePath(QStringLiteral("lineleads"));
    QDir().mkpath(folder);
    path = folder + QStringLiteral("/demo.ixo");
    QByteArray text;
    for (int i = 1; i <= 120; ++i)
      text += i == 40 ? "int totl = 1; }\r\n" : i == 90 ? "print(totl);\r\n" : "x = x;\r\n";
    guitest::put(path, text);
    main = std::make_unique<TMainForm>(folder);
    main->show();
    main->OpenProgramFile(path);
  }
  void cleanup() {
    main.reset();
    QDir(folder).removeRecursively();
  }

  void linesContainingLeadsToTheLine() {
    main->actions().LinesContaining1->trigger();
    TLinesContForm *lines = LinesContForm;
    QVERIFY(lines);
    QVERIFY(QTest::qWaitForWindowActive(lines));
    // The focus starts in the text box: typing and Enter search.
    QCOMPARE(QApplication::focusWidget(), lines->FindText);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("totl"));
    QTest::mouseClick(lines->ContainingButton, Qt::LeftButton);
    QCOMPARE(lines->FoundText->toPlainText(), QStringLiteral("int totl = 1; }\nprint(totl);\n"));
    QCOMPARE(lines->foundLineNumbers(), (std::vector<long>{40, 90}));
    chooseBoth(lines->FoundText, 1, 3, 90);
    chooseBoth(lines->FoundText, 0, 0, 40);
    // The empty line after the result leads nowhere.
    moveCaretAway();
    QTest::mouseDClick(lines->FoundText->viewport(), Qt::LeftButton, Qt::NoModifier,
                       placeOf(lines->FoundText, 2, 0));
    QCOMPARE(caretLine(), 1L);
  }

  void bracketsCheckLeadsToTheNamedLine() {
    main->actions().BracketsCheck->trigger();
    TBracketsReferenceForm *brackets = BracketsReferenceForm;
    QVERIFY(brackets);
    const int named = blockStarting(brackets->bracketsRichEd, QStringLiteral("Too many closing"));
    QVERIFY(named > 0);
    QVERIFY(brackets->bracketsRichEd->document()->findBlockByNumber(named).text().endsWith(
        QStringLiteral("at line 40.")));
    chooseBoth(brackets->bracketsRichEd, named, 2, 40);
    // The heading names no line.
    moveCaretAway();
    QTest::mouseDClick(brackets->bracketsRichEd->viewport(), Qt::LeftButton, Qt::NoModifier,
                       placeOf(brackets->bracketsRichEd, 0, 2));
    QCOMPARE(caretLine(), 1L);
  }

  void crossReferenceLeadsToTheLine() {
    main->actions().SpellCrossReference->trigger();
    TCReferenceForm *cref = CReferenceForm;
    QVERIFY(cref);
    QCOMPARE(cref->CRefText->lineWrapMode(), QPlainTextEdit::NoWrap);
    const int entry = blockStarting(cref->CRefText, QStringLiteral("totl    "));
    QVERIFY(entry > 0);
    QCOMPARE(cref->CRefText->document()->findBlockByNumber(entry).text(),
             QStringLiteral("totl    40 , 90"));
    chooseBoth(cref->CRefText, entry, 13, 90);  // on the second number
    chooseBoth(cref->CRefText, entry, 1, 40);   // on the word: its first line
    const int listed = blockStarting(cref->CRefText, QStringLiteral("90  "));
    QVERIFY(listed > entry);
    chooseBoth(cref->CRefText, listed, 6, 90);
  }

  // The numbers are those of the file the tool read: after a change above, the same number.
  void aChangedProgramGoesToTheSameNumber() {
    main->actions().BracketsCheck->trigger();
    TBracketsReferenceForm *brackets = BracketsReferenceForm;
    main->pane()->setFocus();
    QTest::keyClick(main->pane(), Qt::Key_Return);
    chooseBoth(brackets->bracketsRichEd,
               blockStarting(brackets->bracketsRichEd, QStringLiteral("Too many closing")), 0, 40);
  }
};

QTEST_MAIN(LineLeadsTest)
#include "lineleads_test.moc"
