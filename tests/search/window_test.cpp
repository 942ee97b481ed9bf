// Find, Find Next, Find Previous and Replace on the real main window, offscreen.
#include "editor/dlgReplaceText.h"
#include "editor/dlgSearchText.h"
#include "editor/editorpane.h"
#include "editor/searchuiadapter.h"
#include "editor/tovicode.h"
#include "platform/beep.h"
#include "tests/support/guitest.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

// Drives the real main window through its menu actions and checks the selection, caret, text,
// stored search settings and beep count that result. A test calls open() before it touches the
// window, since the other helpers reach everything through the window that open() builds. A menu
// action that brings up a modal window does not return until that window is closed, so the answer
// to it is registered with guitest::Modals first; dialog() does this for the search dialogs. Tests
// of Find Next and Find Previous can skip the dialog by writing the session's settings directly.
class SearchWindowTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;
  // Declared after folder_, so the window is destroyed before the directory whose path it was
  // given is removed.
  std::unique_ptr<TMainForm> window_;

  TMainForm &window() { return *window_; }
  EditorPane &pane() { return *window_->pane(); }
  TSearchSettings &settings() { return window_->searchSession().SearchSettings; }
  // A reference, as with settings(), so that a test can put the session in a given state as well
  // as read it.
  bool &continueFromCaret() { return window_->searchSession().ContinueFromCaret; }

  // A window with a named program holding `text`.
  void open(const char *text) {
    // The new window is built before the assignment destroys the one of an earlier test, so for a
    // moment both exist.
    window_ = std::make_unique<TMainForm>(folder_.path());
    window_->resize(861, 638);
    window_->show();
    // The name is needed for the replace tests: without one, Replace ends at a message box, as
    // replaceWhileNoProgramIsNamedEndsAtTheGuard() shows.
    window_->SetProgramFileName(folder_.filePath(QStringLiteral("p.ixo")));
    pane().setWholeText(text);
  }

  void menu(QAction *MainFormActions::*action) { (window().actions().*action)->trigger(); }

  // Runs Find... or Replace... with the dialog worked by `act`.
  void dialog(QAction *MainFormActions::*menuItem, std::function<void(TTextSearchDialog *)> act) {
    // Must be in place before menu() is called, because the dialog is worked while that call is
    // still running.
    guitest::Modals modal;
    modal.on<TTextSearchDialog>([act](TTextSearchDialog *d) {
      act(d);
      if (d->isVisible()) d->reject();  // a failed check inside `act` must not hang the test
    });
    menu(menuItem);
  }

  // Start and end as line:index, both counted from 0: the second "foo" of "foo x foo" gives
  // "0:6-0:9".
  QString selection() {
    int l1, i1, l2, i2;
    pane().getSelection(&l1, &i1, &l2, &i2);
    return QStringLiteral("%1:%2-%3:%4").arg(l1).arg(i1).arg(l2).arg(i2);
  }

  // Tells which end of a selection the caret is at, which selection() cannot show: the end after a
  // forward find, the start after a backward one.
  QString caret() {
    int line, index;
    pane().getCursorPosition(&line, &index);
    return QStringLiteral("%1:%2").arg(line).arg(index);
  }

private slots:
  void findThenNextAndPrevious() {
    open("foo x foo\nfoo");
    pane().setCursorPosition(1, 3);  // the dialog's own search ignores the caret
    dialog(&MainFormActions::FindMenuItem, [](TTextSearchDialog *d) {
      d->cbSearchText->setEditText("foo");
      d->btnOK->click();
    });
    QCOMPARE(selection(), QStringLiteral("0:0-0:3"));
    QCOMPARE(caret(), QStringLiteral("0:3"));
    QVERIFY(continueFromCaret());
    menu(&MainFormActions::FindNextMenu);
    QCOMPARE(selection(), QStringLiteral("0:6-0:9"));
    menu(&MainFormActions::FindPreviousMenu);  // ends at the caret: the same match again
    QCOMPARE(selection(), QStringLiteral("0:6-0:9"));
    // The caret now stands at the start of the match, so the next Find Previous cannot meet this
    // match again and goes on to the one at 0.
    QCOMPARE(caret(), QStringLiteral("0:6"));
    menu(&MainFormActions::FindPreviousMenu);
    QCOMPARE(selection(), QStringLiteral("0:0-0:3"));
    QCOMPARE(settings().SearchHistory, std::string("foo"));
  }

  void notFoundBeepsAndTakesTheSelectionAway() {
    open("abc def");
    // Beeps are compared with this count, not with 0, as tests that ran earlier in the process may
    // have beeped.
    const int before = informationBeepCount();
    pane().setSelection(0, 1, 0, 5);
    menu(&MainFormActions::FindNextMenu);  // no search text yet
    QCOMPARE(informationBeepCount(), before + 1);
    QVERIFY(!pane().hasSelectedText());
    // A failed forward search collapses the selection to its end, 5; the failed backward search
    // below collapses it to its start, 1.
    QCOMPARE(caret(), QStringLiteral("0:5"));

    settings().SearchText = "zz";
    pane().setSelection(0, 1, 0, 5);
    menu(&MainFormActions::FindPreviousMenu);
    QCOMPARE(informationBeepCount(), before + 2);
    QCOMPARE(caret(), QStringLiteral("0:1"));
  }

  // With SelectionOnly and ContinueFromCaret both set, the question comes up although text is
  // selected. No leaves the selection and the setting as they were. Yes clears SelectionOnly and
  // searches on from the caret at 3, so the match found is the one at 8 to 11, not the one already
  // selected.
  void selectionWarningNoAndYes() {
    open("foo bar foo");
    settings().SearchText = "foo";
    settings().SelectionOnly = true;
    continueFromCaret() = true;
    pane().setSelection(0, 0, 0, 3);  // what a find leaves selected
    guitest::Modals boxes;
    boxes.box(QMessageBox::No);
    menu(&MainFormActions::FindNextMenu);
    QVERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), QStringLiteral("The is no selection available, search whole text?"));
    QCOMPARE(selection(), QStringLiteral("0:0-0:3"));
    QVERIFY(settings().SelectionOnly);

    boxes.box(QMessageBox::Yes);
    menu(&MainFormActions::FindNextMenu);
    QVERIFY(boxes.done());
    QCOMPARE(selection(), QStringLiteral("0:8-0:11"));
    QVERIFY(!settings().SelectionOnly);
  }

  void replaceRunUndoesOneReplacementAtATime() {
    open("a a\na");
    dialog(&MainFormActions::ReplaceMenuItem, [](TTextSearchDialog *d) {
      d->cbSearchText->setEditText("a");
      static_cast<TTextReplaceDialog *>(d)->cbReplaceText->setEditText("bb");
      d->btnOK->click();
    });
    QCOMPARE(QString::fromStdString(pane().wholeText()), QStringLiteral("bb bb\nbb"));
    QCOMPARE(caret(), QStringLiteral("1:2"));
    QCOMPARE(settings().ReplaceHistory, std::string("bb"));
    menu(&MainFormActions::UndoMenuItem);
    QCOMPARE(QString::fromStdString(pane().wholeText()), QStringLiteral("bb bb\na"));
    menu(&MainFormActions::UndoMenuItem);
    QCOMPARE(QString::fromStdString(pane().wholeText()), QStringLiteral("bb a\na"));
  }

  void replaceKeepsTheCodePage() {
    // The search for a small e acute also finds the capital, byte C9, so case is ignored here
    // beyond ASCII too. The euro sign must go in as the single byte 80; as UTF-8 it would take
    // three.
    open("caf\xE9 CAF\xC9");  // Windows-1252 bytes
    dialog(&MainFormActions::ReplaceMenuItem, [](TTextSearchDialog *d) {
      d->cbSearchText->setEditText(QString::fromUtf8("\u00e9"));
      static_cast<TTextReplaceDialog *>(d)->cbReplaceText->setEditText(QString::fromUtf8("\u20ac"));
      d->btnOK->click();
    });
    QCOMPARE(pane().wholeText(), std::string("caf\x80 CAF\x80"));
  }

  void replaceWhileNoProgramIsNamedEndsAtTheGuard() {
    open("");
    window().SetProgramFileName(QString());
    pane().setWholeText("x x x");
    // Answers the message box that follows OK; the Modals inside dialog() handles only the search
    // dialog.
    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    dialog(&MainFormActions::ReplaceMenuItem, [](TTextSearchDialog *d) {
      d->cbSearchText->setEditText("x");
      static_cast<TTextReplaceDialog *>(d)->cbReplaceText->setEditText("y");
      d->btnOK->click();
    });
    QVERIFY(boxes.done());
    QVERIFY(boxes.lastText().startsWith(QStringLiteral("You must either open an existing ixo file")));
    // The pane ends up empty: neither the replaced text nor the "x x x" put in above is left.
    QCOMPARE(QString::fromStdString(pane().wholeText()), QString());
  }

  void invalidExpressionIsShownAndChangesNothing() {
    open("a(b");
    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    dialog(&MainFormActions::FindMenuItem, [](TTextSearchDialog *d) {
      d->cbSearchText->setEditText("a(b");
      d->cbRegularExpression->setChecked(true);
      d->btnOK->click();
    });
    QVERIFY(boxes.done());
    // Offset 3 is the end of the three-character pattern, where the parenthesis is still open.
    QCOMPARE(boxes.lastText(), QStringLiteral("Invalid regular expression at offset 3: missing closing parenthesis"));
    QCOMPARE(QString::fromStdString(pane().wholeText()), QStringLiteral("a(b"));
    // The choices made in the dialog are stored even when the pattern is rejected, but
    // ContinueFromCaret is not set as it is after a successful find.
    QVERIFY(settings().RegularExpression);
    QVERIFY(!continueFromCaret());
  }

  void emptyLinesReachTheEngineAsText() {
    open("ab\n\ncd");
    settings().RegularExpression = true;
    // No "k" occurs in the text, so the first branch fails and x* matches nothing at each
    // position. That gives three matches in "ab", one in the empty line and three in "cd", hence
    // "#a#b#", "#" and "#c#d#".
    settings().SearchText = "(?=k)\\K|x*";
    settings().ReplaceText = "#";
    continueFromCaret() = false;
    dialog(&MainFormActions::ReplaceMenuItem, [](TTextSearchDialog *d) {
      // Needed although the setting is on already, since the box opens unticked and OK would take
      // it as it stands. The search text is left as the dialog offers it.
      d->cbRegularExpression->setChecked(true);
      d->btnOK->click();
    });
    QCOMPARE(QString::fromStdString(pane().wholeText()), QStringLiteral("#a#b#\n#\n#c#d#"));
  }

  // Cancel by its button, or by Escape typed to whatever has the keyboard.
  void cancelStopsAReplaceRunAndKeepsWhatItReplaced_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape key") << true;
  }
  void cancelStopsAReplaceRunAndKeepsWhatItReplaced() {
    QFETCH(bool, escape);
    std::string text;
    // Long enough that the run is still going when the poll below sees it, on a fast machine too.
    for (int i = 0; i < 100000; ++i) text += std::string(100, 'a') + "\n";
    open(text.c_str());
    const int beeps = informationBeepCount();
    // The dialog at once, so the test does not depend on the machine's speed.
    window().setSearchProgressDelay(std::chrono::milliseconds(0));
    QString title;
    bool clicked = false;
    // The poll ends with the test, whatever the test's outcome.
    auto alive = std::make_shared<bool>(true);
    auto endPoll = qScopeGuard([alive] { *alive = false; });
    // The dialog() call below blocks until the run ends, so Cancel has to come from a timer served
    // during the run. The function sets itself up again every millisecond until it has cancelled.
    // `alive` is captured by value, so a call arriving after the test returns before it touches
    // the locals captured by reference.
    std::function<void()> cancelOnceReplacing = [&, alive] {
      if (!*alive) return;
      auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
      // Once a few lines are done: their replacements are made when the run ends.
      if (progress && progress->isVisible() && progress->value() > 10) {
        title = progress->windowTitle();
        auto *cancel = progress->findChild<QPushButton *>();
        // A failed check leaves only this lambda, with no further poll set; the run then goes to
        // its end and `clicked` stays false.
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        if (escape)
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
          cancel->click();
        clicked = true;
        return;
      }
      QTimer::singleShot(1, cancelOnceReplacing);
    };
    QTimer::singleShot(0, cancelOnceReplacing);
    dialog(&MainFormActions::ReplaceMenuItem, [](TTextSearchDialog *d) {
      d->cbSearchText->setEditText("a");
      static_cast<TTextReplaceDialog *>(d)->cbReplaceText->setEditText("b");
      d->btnOK->click();
    });
    QVERIFY(clicked);
    QCOMPARE(title, QStringLiteral("Replace"));
    QVERIFY(!QApplication::activeModalWidget());
    const std::string after = pane().wholeText();
    const auto replaced = std::count(after.begin(), after.end(), 'b');
    // Some "b" and some "a" together show that the run stopped partway with its replacements kept.
    QVERIFY(replaced > 0);
    QVERIFY2(std::count(after.begin(), after.end(), 'a') > 0, "the run went on after Cancel");
    // A cancelled run must not sound like a search that found nothing.
    QCOMPARE(informationBeepCount(), beeps);
    menu(&MainFormActions::UndoMenuItem);  // takes back the last replacement only
    const std::string undone = pane().wholeText();
    QCOMPARE(std::count(undone.begin(), undone.end(), 'b'), replaced - 1);
  }

  void backtrackingOnEveryLineEndsWithTheLimitMessage() {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += std::string(20, 'a') + "b\n";
    open(text.c_str());
    settings().RegularExpression = true;
    // The "b" keeps $ from matching after the letters, and the nested + can divide 20 of them in
    // 2^19 = 524,288 ways, so the engine reaches its match limit instead of reporting that nothing
    // was found.
    settings().SearchText = "(a+)+$";
    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    menu(&MainFormActions::FindNextMenu);
    QVERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), QStringLiteral("Regular expression failed: match limit exceeded"));
    QVERIFY(!QApplication::activeModalWidget());
  }

  void regularExpressionBoxOpensUnticked() {
    open("ab");
    settings().RegularExpression = true;
    // Starts as true, so the test also fails if the dialog never opened.
    bool ticked = true;
    dialog(&MainFormActions::FindMenuItem, [&](TTextSearchDialog *d) {
      ticked = d->cbRegularExpression->isChecked();
      d->btnCancel->click();
    });
    QVERIFY(!ticked);
    QVERIFY(settings().RegularExpression);  // Cancel keeps the stored settings
  }

  void columnSelectionLimitsTheColumns() {
    open("foo foo\nfoo foo\nfoo foo");
    settings().SearchText = "foo";
    settings().ReplaceText = "X";
    settings().SelectionOnly = true;
    pane().SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR, 4);
    pane().SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET, 15);
    // Called directly, so the settings written above are used without a dialog storing its own
    // over them.
    window().DoSearchReplaceText(true, false);
    QCOMPARE(QString::fromStdString(pane().wholeText()), QStringLiteral("foo X\nfoo X\nfoo foo"));
  }

  void largeMatchFarDownIsPlacedBelowTheTop() {
    std::string text;
    for (int i = 0; i < 500; ++i) text += i == 300 ? "needle\n" : "hay\n";
    open(text.c_str());
    settings().SearchText = "needle";
    menu(&MainFormActions::FindNextMenu);
    // Taken from the window because it depends on font and height. With 21 rows the top line would
    // be 300 - 10 = 290, the match in the middle; the 199 lines after it leave room to scroll that
    // far.
    const int rows = static_cast<int>(pane().SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
    QCOMPARE(pane().firstVisibleLine(), 300 - (rows - 1) / 2);
  }
};

QTEST_MAIN(SearchWindowTest)
#include "window_test.moc"
