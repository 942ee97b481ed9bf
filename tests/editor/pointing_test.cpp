// Where the caret is, in the real main window offscreen: the status text right of Run, Go to
// Line (Ctrl+G), the bracket highlight in the pane.
#include "core/bracketmatch.h"
#include "editor/dlgGoToLine.h"
#include "editor/editorpane.h"
#include "editor/statustext.h"
#include "editor/tovicode.h"
#include "tests/support/guitest.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

#include <memory>

using Kind = BracketHighlight::Kind;

class PointingTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TMainForm> main;
  QString folder, path;

  EditorPane *pane() const { return main->pane(); }
  QString status() const { return main->statusText()->text(); }
  long caretLine() const {
    return pane()->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                 pane()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
  }
  long caretColumn() const {
    return pane()->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN,
                                 pane()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
  }
  void open(const QByteArray &bytes) {
    guitest::put(path, bytes);
    main->OpenProgramFile(path);
    pane()->setFocus();
    QCoreApplication::processEvents();
  }
  // Ctrl+G in the pane, the dialog answered by `answer`.
  void goToLine(std::function<void(TGoToLineDialog *)> answer) {
    guitest::Modals modals;
    modals.on<TGoToLineDialog>(answer);
    QTest::keyClick(pane(), Qt::Key_G, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QVERIFY(modals.done());
  }
  static QByteArray lines(int count) {
    QByteArray text;
    for (int i = 1; i <= count; ++i) text += "line " + QByteArray::number(i) + "\r\n";
    return text;
  }

private slots:
  void init() {
    folder = QDir::current().absoluteFilePath(QStringLiteral("pointing"));
    QDir().mkpath(folder);
    path = folder + QStringLiteral("/p.ixo");
    main = std::make_unique<TMainForm>(folder);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
  }
  void cleanup() {
    main.reset();
    QDir(folder).removeRecursively();
  }

  // Right of Run, within the toolbar's height, read-only, named for screen readers.
  void statusTextSitsRightOfRun() {
    StatusText *text = main->statusText();
    QVERIFY(text->isVisible());
    QCOMPARE(main->toolBar()->height(), 33);
    const QPoint run = main->runButton()->mapTo(main.get(), QPoint(0, 0));
    const QPoint at = text->mapTo(main.get(), QPoint(0, 0));
    QCOMPARE(run, QPoint(0, main->toolBar()->geometry().top() + 2));
    QVERIFY(at.x() >= run.x() + main->runButton()->width());
    QVERIFY(main->toolBar()->geometry().contains(QRect(at, text->size())));
    QCOMPARE(text->accessibleName(), QStringLiteral("Status"));
    QCOMPARE(text->focusPolicy(), Qt::NoFocus);
    QCOMPARE(status(), QStringLiteral("Line 1, Col 1"));
  }

  void statusFollowsKeysClicksAndTheModifiedFlag() {
    open("int x;\r\n\tif (x) {\r\n    y = 1;\r\n");
    QCOMPARE(status(), QStringLiteral("Line 1, Col 1    Modified"));  // Open sets the flag
    QTest::keyClick(pane(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(status(), QStringLiteral("Line 1, Col 1"));
    QTest::keyClick(pane(), Qt::Key_End);
    QCOMPARE(status(), QStringLiteral("Line 1, Col 7"));
    QTest::keyClick(pane(), Qt::Key_Down);  // the tab counts as far as the pane shows it
    QCOMPARE(status(), QStringLiteral("Line 2, Col 7"));
    QCOMPARE(caretColumn(), 6);
    QTest::keyClick(pane(), Qt::Key_Home);
    QTest::keyClick(pane(), Qt::Key_Right);
    QCOMPARE(status(), QStringLiteral("Line 2, Col 5"));
    QTest::keyClicks(pane(), QStringLiteral("ab"));
    QCOMPARE(status(), QStringLiteral("Line 2, Col 7    Modified"));
    QTest::keyClick(pane(), Qt::Key_Backspace);
    QCOMPARE(status(), QStringLiteral("Line 2, Col 6    Modified"));
    // Past the line's end, where the caret may stand.
    QTest::keyClick(pane(), Qt::Key_Down);
    QTest::keyClick(pane(), Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(pane(), Qt::Key_Right);
    QCOMPARE(status(), QStringLiteral("Line 3, Col 14    Modified"));
    QTest::keyClick(pane(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(status(), QStringLiteral("Line 3, Col 14"));
    // Undo back past the save point sets the flag again.
    QTest::keyClick(pane(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(status().endsWith(QStringLiteral("    Modified")));
    // A click puts the caret, and the status follows it.
    const long pos = pane()->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 0UL) + 4;
    const int x = static_cast<int>(pane()->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos));
    const int y = static_cast<int>(pane()->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos));
    QTest::mouseClick(pane()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x + 1, y + 5));
    QCOMPARE(status(), QStringLiteral("Line 1, Col 5    Modified"));
    // A selection: where its caret end is.
    QTest::keyClick(pane(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(status(), QStringLiteral("Line 1, Col 6    Modified"));
  }

  // The column kept from one key to the next gives what counting from the line's start
  // gives, also after edits before it, a paste, an undo and a Replace All.
  void statusColumnIsTheCountedOne() {
    open(QByteArray("ab\tcd \xe9 ") + QByteArray(3000, 'x') + "\r\nnext\r\n");
    QTest::keyClick(pane(), Qt::Key_End);
    const auto check = [this] {
      const QString expected = QStringLiteral("Line %1, Col %2")
                                   .arg(caretLine() + 1)
                                   .arg(caretColumn() + 1);
      QVERIFY2(status().startsWith(expected), qPrintable(status() + " / " + expected));
    };
    check();
    for (const auto &[key, mods] :
         {std::pair{Qt::Key_Left, Qt::NoModifier}, std::pair{Qt::Key_Backspace, Qt::NoModifier},
          std::pair{Qt::Key_Home, Qt::NoModifier}, std::pair{Qt::Key_Right, Qt::NoModifier},
          std::pair{Qt::Key_Right, Qt::NoModifier}, std::pair{Qt::Key_Right, Qt::NoModifier},
          std::pair{Qt::Key_Delete, Qt::NoModifier}, std::pair{Qt::Key_Tab, Qt::NoModifier},
          std::pair{Qt::Key_End, Qt::NoModifier}, std::pair{Qt::Key_Z, Qt::ControlModifier},
          std::pair{Qt::Key_Z, Qt::ControlModifier}, std::pair{Qt::Key_End, Qt::NoModifier}}) {
      QTest::keyClick(pane(), key, mods);
      check();
    }
    pane()->SendScintilla(QsciScintillaBase::SCI_SETSEL, 2UL, 3L);
    pane()->SendScintilla(QsciScintillaBase::SCI_REPLACESEL, 0UL, "\t\t");
    QCoreApplication::processEvents();
    QTest::keyClick(pane(), Qt::Key_End);
    check();
  }

  void goToLineKeyPlacesTheCaret() {
    open(lines(300));
    int shownMax = 0;
    QString range;
    goToLine([&](TGoToLineDialog *d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("Go to Line"));
      shownMax = d->LineNumber->maximum();
      range = d->RangeLabel->text();
      QTest::keyClicks(d->LineNumber, QStringLiteral("250"));
      d->Buttons->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(shownMax, 301);  // the empty line after the last line end counts
    QCOMPARE(range, QStringLiteral("(1 - 301)"));
    QCOMPARE(caretLine(), 249);
    QCOMPARE(caretColumn(), 0);
    // Placed as Find places a match: in the middle of the rows when it was out of view.
    const long rows = pane()->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    QCOMPARE(pane()->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE),
             249 - (rows - 1) / 2);
    QVERIFY(pane()->hasFocus());
    QCOMPARE(status(), QStringLiteral("Line 250, Col 1    Modified"));

    for (const auto &[typed, line] : {std::pair{"1", 0L}, std::pair{"301", 300L},
                                      std::pair{"999", 98L} /* the 3rd 9 is refused */}) {
      goToLine([&](TGoToLineDialog *d) {
        QTest::keyClicks(d->LineNumber, QString::fromLatin1(typed));
        QTest::keyClick(d->LineNumber, Qt::Key_Return);
      });
      QCOMPARE(caretLine(), line);
    }
    // Cancel leaves the caret where it was.
    goToLine([&](TGoToLineDialog *d) {
      QTest::keyClicks(d->LineNumber, QStringLiteral("5"));
      d->Buttons->button(QDialogButtonBox::Cancel)->click();
    });
    QCOMPARE(caretLine(), 98L);
  }

  void bracketsAtTheCaretAreHighlighted() {
    open("f(a[1], \"(\") { /* ( */ }\r\nx = ')';\r\n(");
    const auto at = [this](long pos) {
      pane()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(pos));
      QCoreApplication::processEvents();
      return pane()->bracketHighlight();
    };
    QCOMPARE(at(1), (BracketHighlight{Kind::Matched, 1, 11}));   // the string's ( is left out
    QCOMPARE(at(12), (BracketHighlight{Kind::Matched, 11, 1}));
    QCOMPARE(at(4), (BracketHighlight{Kind::Matched, 3, 5}));
    QCOMPARE(at(13), (BracketHighlight{Kind::Matched, 13, 23}));  // the comment's ( is left out
    QCOMPARE(at(18), (BracketHighlight{Kind::Unmatched, 18, 0}));  // alone in its comment
    QCOMPARE(at(9), (BracketHighlight{Kind::Unmatched, 9, 0}));    // alone in its string
    // The boxes are on the brackets shown, and go when the caret leaves them.
    const auto boxed = [this](long pos) {
      return pane()->SendScintilla(QsciScintillaBase::SCI_INDICATORALLONFOR,
                                   static_cast<unsigned long>(pos)) != 0;
    };
    QVERIFY(boxed(9) && !boxed(1) && !boxed(11));
    at(1);
    QVERIFY(boxed(1) && boxed(11) && !boxed(9));
    QCOMPARE(at(7), BracketHighlight{});
    QVERIFY(!boxed(1) && !boxed(11) && !boxed(9));
    const long last = pane()->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    QCOMPARE(at(last), (BracketHighlight{Kind::Unmatched, static_cast<size_t>(last - 1), 0}));
    // Typing follows: the opener typed before a closer pairs with it.
    at(0);
    QTest::keyClick(pane(), Qt::Key_BraceRight);
    QCOMPARE(pane()->bracketHighlight(), (BracketHighlight{Kind::Unmatched, 0, 0}));
  }
};

QTEST_MAIN(PointingTest)
#include "pointing_test.moc"
