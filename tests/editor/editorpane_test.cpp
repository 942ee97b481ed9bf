// The editing pane in the main window: its gutter and painting, the change signal and the
// modified flag, its bytes and code page, the guard while no file is named, its keys.
#include "tests/editor/mainwindowfixture.h"

#include "core/fileerror.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPaintEvent>
#include <QRegion>
#include <QSignalSpy>
#include <QTest>
#include <Qsci/qscilexerjava.h>

namespace {

const char *const kGuard =
    "You must either open an existing ixo file, or use New...\r\nto create a program of the "
    "required type.";

} // namespace

using guitest::Modals;
using guitest::put;
using guitest::slurp;

class EditorPaneTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  void gutterLabelsVisibleLinesWithFourDigits() {
    makeWindow();
    QByteArray text;
    for (int i = 0; i < 2000; ++i) text += "line\n";
    pane()->setWholeText(text.toStdString());
    pane()->labelVisibleLines();
    QCOMPARE(pane()->gutterLabel(0), QStringLiteral("0001"));
    QCOMPARE(pane()->gutterLabel(9), QStringLiteral("0010"));
    // Lines far below the view are not labelled.
    QCOMPARE(pane()->gutterLabel(1900), QString());
    pane()->setFirstVisibleLine(1500);
    pane()->labelVisibleLines();
    QCOMPARE(pane()->gutterLabel(1500), QStringLiteral("1501"));
    // The gutter keeps its size when the text grows.
    const int gutter = pane()->marginWidth(0);
    w->BiggerTextClick();
    QCOMPARE(pane()->marginWidth(0), gutter);
  }

  // Labels of more than four digits get the room they need, the space around them unchanged;
  // smaller numbers keep their four digits.
  void gutterWidensForLongLabels() {
    makeWindow();
    w->SetProgramFileName(path("p.ixo"));  // no guard
    const auto numbers = [this](const char *label) {
      return static_cast<int>(pane()->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                                    QsciScintillaBase::STYLE_LINENUMBER, label));
    };
    const auto linesOf = [](int n) { return std::string(static_cast<size_t>(n - 1), '\n'); };
    pane()->setWholeText(linesOf(9999));
    const int four = pane()->marginWidth(0);
    const int room = four - numbers("0000");
    QVERIFY(room > 0);

    pane()->setWholeText(linesOf(10000));
    pane()->setFirstVisibleLine(9990);
    pane()->labelVisibleLines();
    QCOMPARE(pane()->gutterLabel(9990), QStringLiteral("9991"));
    QCOMPARE(pane()->gutterLabel(9999), QStringLiteral("10000"));
    QCOMPARE(pane()->marginWidth(0), room + numbers("10000"));

    pane()->setWholeText(linesOf(1000001));
    pane()->setFirstVisibleLine(1000000);
    pane()->labelVisibleLines();
    QCOMPARE(pane()->gutterLabel(1000000), QStringLiteral("1000001"));
    QCOMPARE(pane()->marginWidth(0), room + numbers("1000001"));

    // Typing the line that needs a fifth digit widens the gutter; undoing it narrows it again.
    pane()->setWholeText(linesOf(9999));
    QCOMPARE(pane()->marginWidth(0), four);
    pane()->setFocus();
    pane()->setCursorPosition(9998, 0);
    QTest::keyClick(pane(), Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(pane()->marginWidth(0), room + numbers("10000"));
    QTest::keyClick(pane(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(pane()->marginWidth(0), four);
    // A bigger text font leaves the gutter's font, and so its width, as it was.
    pane()->setWholeText(linesOf(10000));
    const int five = pane()->marginWidth(0);
    w->BiggerTextClick();
    QCOMPARE(pane()->marginWidth(0), five);
  }

  // A key typed on the last line repaints that line only, as anywhere else (a repaint of the
  // whole view on every other key made typing there slow in a large program).
  void typingOnLastLineRepaintsOnlyThatLine() {
    makeWindow();
    w->SetProgramFileName(path("p.ixo"));  // no guard
    std::string text;
    for (int i = 0; i < 200; ++i) text += "    int count = total + 42; // a comment\n";
    pane()->setWholeText(text);
    pane()->setFocus();
    pane()->setCursorPosition(200, 0);
    QApplication::processEvents();

    struct PaintSpy : QObject {
      QRegion painted;
      bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent *>(e)->region();
        return false;
      }
    } spy;
    pane()->viewport()->installEventFilter(&spy);
    const QRect view = pane()->viewport()->rect();
    for (int key = 0; key < 4; ++key) {
      spy.painted = QRegion();
      QTest::keyClick(pane(), Qt::Key_A);
      QApplication::processEvents();
      QVERIFY2(!spy.painted.isEmpty(), "the typed character is painted");
      QVERIFY2(spy.painted.boundingRect().height() < view.height() / 4,
               qPrintable(QStringLiteral("key %1 repainted %2 of %3 pixel rows")
                              .arg(key)
                              .arg(spy.painted.boundingRect().height())
                              .arg(view.height())));
    }
    pane()->viewport()->removeEventFilter(&spy);
    QCOMPARE(QString::fromStdString(pane()->wholeText()).right(5), QStringLiteral("\naaaa"));
  }

  void onChangeOncePerRecordedChange() {
    makeWindow();
    w->SetProgramFileName(path("p.ixo"));  // no guard
    QSignalSpy changes(pane(), &EditorPane::OnChange);

    pane()->setWholeText("abc\ndef");
    pane()->clearLines();
    pane()->setWholeText("abc\ndef");
    pane()->setModifiedFlag(true);
    pane()->setModifiedFlag(false);
    QCOMPARE(changes.count(), 0);
    QVERIFY(!pane()->isUndoAvailable());

    typeInPane(QStringLiteral("x"));
    QCOMPARE(changes.count(), 1);
    // Typing over a selection is one change; so is undoing it.
    pane()->setSelection(0, 0, 0, 3);
    typeInPane(QStringLiteral("y"));
    QCOMPARE(changes.count(), 2);
    pane()->undoLast();
    QCOMPARE(changes.count(), 3);
    QTest::keyClick(pane(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // redo
    QCOMPARE(changes.count(), 4);
    QCOMPARE(paneBytes(), QByteArray("yc\ndef"));

    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    pane()->setCursorPosition(1, 0);
    pane()->pasteClipboard();
    QCOMPARE(changes.count(), 5);
    pane()->setSelection(1, 0, 1, 4);
    pane()->copySelection();
    QCOMPARE(changes.count(), 5);
    pane()->cutSelection();
    QCOMPARE(changes.count(), 6);
    pane()->selectAll(false);
    pane()->cutSelection();  // nothing selected: nothing happens
    QCOMPARE(changes.count(), 6);

    {
      EditorPane::ChangeGroup group(pane());
      pane()->insertAt(QStringLiteral("1"), 0, 0);
      pane()->insertAt(QStringLiteral("2"), 1, 0);
      QCOMPARE(changes.count(), 6);
    }
    QCOMPARE(changes.count(), 7);
    pane()->undoLast();  // the group is one undo step
    QCOMPARE(paneBytes(), QByteArray("yc\ndef"));

    // An edit outside any event or command is reported from the event loop.
    pane()->insertAt(QStringLiteral("3"), 0, 0);
    QTRY_COMPARE(changes.count(), 9);
  }

  void modifiedFlagFollowsUndoBackToTheSave() {
    makeWindow();
    put(path("p.ixo"), "one\r\ntwo\r\n");
    openFile(QStringLiteral("p.ixo"));
    // Open sets the flag; undo does not clear it.
    QVERIFY(pane()->isModifiedFlag());
    typeInPane(QStringLiteral("x"));
    pane()->undoLast();
    QCOMPARE(paneBytes(), QByteArray("one\ntwo\n"));
    QVERIFY(pane()->isModifiedFlag());

    // After a save, undo back to the saved text clears it, redo sets it again.
    w->SaveMenuItemClick();
    QVERIFY(!pane()->isModifiedFlag());
    typeInPane(QStringLiteral("ab"));
    QVERIFY(pane()->isModifiedFlag());
    pane()->undoLast();
    QVERIFY(!pane()->isModifiedFlag());
    pane()->redoLast();
    QVERIFY(pane()->isModifiedFlag());
    // New IXO Program leaves the flag as it is, set or clear.
    w->NewConsoleApplication1Click();
    QVERIFY(pane()->isModifiedFlag());
    w->SaveMenuItemClick();
    w->NewConsoleApplication1Click();
    QVERIFY(!pane()->isModifiedFlag());
  }

  void rawBytesAndCodePage() {
    makeWindow();
    // Every byte survives the pane, NUL and the five undefined ones included.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
      if (b != '\r' && b != '\n') all += static_cast<char>(b);
    pane()->setWholeText(all.toStdString());
    QCOMPARE(paneBytes(), all);

    put(path("nul.ixo"), QByteArray("a\0b\xe9\x80\r\n\x9d", 9));
    openFile(QStringLiteral("nul.ixo"));
    QCOMPARE(paneBytes(), QByteArray("a\0b\xe9\x80\n\x9d", 8));
    w->SaveMenuItemClick();
    QCOMPARE(slurp(path("nul.ixo")), QByteArray("a\0b\xe9\x80\r\n\x9d", 9));

    // Typed and pasted text that the code page cannot hold goes in as "?".
    pane()->setWholeText({});
    typeInPane(QString::fromUtf8("\xc3\xa9\xe2\x82\xac\xce\xa9"));  // é € Ω
    QCOMPARE(paneBytes(), QByteArray("\xe9\x80?"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("a\xe2\x86\x92" "b\xf0\x9f\x98\x80\r\nc\rd"));
    pane()->pasteClipboard();
    QCOMPARE(paneBytes(), QByteArray("\xe9\x80?a?b?\nc\nd"));
    // An input method's text too.
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("\xe2\x80\x9cq\xe2\x80\x9d\xe2\x88\x9e"));  // “q”∞
    QApplication::sendEvent(pane(), &composed);
    QCOMPARE(paneBytes(), QByteArray("\xe9\x80?a?b?\nc\nd\x93q\x94?"));
    w->SaveMenuItemClick();
    QCOMPARE(slurp(path("nul.ixo")), QByteArray("\xe9\x80?a?b?\r\nc\r\nd\x93q\x94?"));
  }

  void guardRefusesEditsWhileNoFileIsNamed() {
    makeWindow();
    Modals m;
    m.box(QMessageBox::Ok);
    typeInPane(QStringLiteral("x"));
    QVERIFY(m.done());
    QCOMPARE(m.texts, QStringList{shown(kGuard)});
    QCOMPARE(paneBytes(), QByteArray());
    QVERIFY(!pane()->isUndoAvailable());

    // New IXO Program shows the template; the first paste or cut is refused.
    w->NewConsoleApplication1Click();
    QCOMPARE(paneBytes(), QByteArray("//IXO Program"));
    QCOMPARE(w->windowTitle(), QStringLiteral("ixoed : []"));
    QGuiApplication::clipboard()->setText(QStringLiteral("more"));
    m.box(QMessageBox::Ok);
    trigger(&MainFormActions::PasteMenuItem);
    QVERIFY(m.done());
    QCOMPARE(paneBytes(), QByteArray());

    w->NewConsoleApplication1Click();
    pane()->selectAll();
    m.box(QMessageBox::Ok);
    trigger(&MainFormActions::CutMenuItem);
    QVERIFY(m.done());
    QCOMPARE(paneBytes(), QByteArray());

    // Once Save As has named the file, editing works.
    w->NewConsoleApplication1Click();
    m.file(path("new.ixo"));
    trigger(&MainFormActions::SaveAsMenuItem);
    QVERIFY(m.done());
    QCOMPARE(slurp(path("new.ixo")), QByteArray("//IXO Program"));
    pane()->setCursorPosition(0, 13);
    typeInPane(QStringLiteral("!"));
    QCOMPARE(paneBytes(), QByteArray("//IXO Program!"));
    QCOMPARE(m.texts.size(), 3);
  }

  // A read that fails once the pane has been emptied for the new text puts the old text
  // back (the file's name stays the old one: a save must not write part of the other file).
  void failedReadKeepsTheOldText() {
    makeWindow();
    put(path("p.ixo"), "keep\r\n\x80");
    openFile(QStringLiteral("p.ixo"));
    QDir(dir->path()).mkdir(QStringLiteral("folder.ixo"));  // opens, but fails to read
    QVERIFY_THROWS_EXCEPTION(FileError, pane()->loadFromFile(path("folder.ixo").toStdString()));
    QCOMPARE(paneBytes(), QByteArray("keep\n\x80"));
    QVERIFY(pane()->isModifiedFlag());
    QCOMPARE(pane()->lineBreakStyle(), LineBreakStyle::CrLf);
  }

  // Far below the colouring from the top, the screen is coloured at once from the state its
  // first line starts in: inside a block comment opened far above, or not, when the opener
  // stands in a string.
  // Ctrl+End in a large program colours the screen there at once from the state a scan finds,
  // and leaves the text between uncoloured until it is shown (no colouring of every line in
  // idle time); shown, it gets the colours it gets coloured whole.
  void jumpFarDownColoursTheScreenAndTheTextBetweenWhenShown() {
    makeWindow();
    const auto styleAt = [this](long line) {
      return int(pane()->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT,
                                       pane()->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line)));
    };
    for (const auto &[opener, expected] :
         {std::pair{"/* open", int(QsciLexerJava::Comment)},
          std::pair{"s = \"/*\";", int(QsciLexerJava::Identifier)}}) {
      std::string text;
      for (int i = 0; i < 200000; ++i) text += "x = 1;\n";
      text += std::string(opener) + "\n";
      for (int i = 0; i < 200000; ++i) text += "word\n";
      pane()->setWholeText(text);
      QCoreApplication::processEvents();
      QTest::keyClick(pane(), Qt::Key_End, Qt::ControlModifier);
      QCoreApplication::processEvents();
      QCOMPARE(styleAt(400000), expected);
      QTest::qWait(200);  // idle time
      QCOMPARE(styleAt(300000), int(QsciLexerJava::Default));
      QCOMPARE(styleAt(100000), int(QsciLexerJava::Default));
      for (const auto &[line, style] : {std::pair{300000L, expected}, std::pair{100000L, int(QsciLexerJava::Identifier)}}) {
        pane()->SendScintilla(QsciScintillaBase::SCI_GOTOLINE, line);
        pane()->viewport()->repaint();
        QCOMPARE(styleAt(line), style);
      }
    }
  }

  // Jumps, scrolls and edits on screen and off it, in any order: once every line has been
  // shown, each has the colours of the text coloured whole.
  void textColouredAsShownGetsTheColoursOfTheWhole() {
    makeWindow();
    w->SetProgramFileName(path("p.ixo"));
    std::string text;
    for (int i = 0; i < 6000; ++i) {
      switch (i % 6) {
      case 0: text += "int a" + std::to_string(i) + " = b / 2; // c /* not\n"; break;
      case 1: text += "s = \"/* no comment\"; t = '/';\n"; break;
      case 2: text += i % 1000 == 2 ? "/** open a comment\n" : "x = (y) / z;\n"; break;
      case 3: text += "  within */ if (a) { b(); }\n"; break;
      case 4: text += "/* one */ w = /re/.test(s);\n"; break;
      default: text += "\n"; break;
      }
    }
    text = text + text + text + text;  // 24,000 lines
    pane()->setWholeText(text);
    const auto send = [this](unsigned int m, long w = 0, long l = 0) {
      return pane()->SendScintilla(m, static_cast<unsigned long>(w), l);
    };
    const auto show = [&](long line) {
      send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, line);
      pane()->viewport()->repaint();
    };
    const auto insertAt = [&](long line, const char *what) {
      send(QsciScintillaBase::SCI_INSERTTEXT, send(QsciScintillaBase::SCI_POSITIONFROMLINE, line),
           reinterpret_cast<long>(what));
    };
    const auto styles = [&] {
      std::string out;
      const long n = send(QsciScintillaBase::SCI_GETLENGTH);
      for (long p = 0; p < n; ++p) out += static_cast<char>(send(QsciScintillaBase::SCI_GETSTYLEAT, p));
      return out;
    };
    // Lines 3003, 6003, ... start inside a documentation comment.
    pane()->viewport()->repaint();
    show(21003);                                           // far below: from the scan's state
    insertAt(18003, "x = \"/*\" /* passed over */ /");    // off screen, in text passed over
    show(17990);
    show(12003);                                           // passed over, now shown
    insertAt(12010, "/* on screen ");                      // a comment opened on screen...
    pane()->viewport()->repaint();
    insertAt(12030, "*/");                                 // ...and closed
    show(6000);
    insertAt(9003, "/*");                                  // off screen, opens a comment
    show(20000);
    const long lines = send(QsciScintillaBase::SCI_GETLINECOUNT);
    const long screen = send(QsciScintillaBase::SCI_LINESONSCREEN);
    for (long line = 0; line < lines; line += screen) show(line);
    const std::string shown = styles();
    const std::string edited = pane()->wholeText();
    pane()->setWholeText(edited);
    send(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    const std::string whole = styles();
    const auto [at, _] = std::mismatch(shown.begin(), shown.end(), whole.begin(), whole.end());
    QVERIFY2(shown == whole, qPrintable(QStringLiteral("first other style at line %1").arg(
                                 send(QsciScintillaBase::SCI_LINEFROMPOSITION, at - shown.begin()))));
  }

  void paneKeysEditAsExpected() {
    makeWindow();
    w->SetProgramFileName(path("p.ixo"));
    pane()->setWholeText("    int  count;\n");
    pane()->setCursorPosition(0, 15);
    pane()->setFocus();
    // Auto-indent keeps the line's indentation; Tab puts in blanks under the next word.
    QTest::keyClick(pane(), Qt::Key_Return);
    QTest::keyClick(pane(), Qt::Key_Tab);
    QTest::keyClicks(pane(), "x");
    QCOMPARE(paneBytes(), QByteArray("    int  count;\n         x\n"));
    // End goes past the trailing blanks only on the second press.
    pane()->setWholeText("ab   \n");
    pane()->setCursorPosition(0, 0);
    QTest::keyClick(pane(), Qt::Key_End);
    int line = 0, index = 0;
    pane()->getCursorPosition(&line, &index);
    QCOMPARE(index, 2);
    QTest::keyClick(pane(), Qt::Key_End);
    pane()->getCursorPosition(&line, &index);
    QCOMPARE(index, 5);
    // Tab with nothing above: four blanks, no tab character.
    pane()->setWholeText("");
    QTest::keyClick(pane(), Qt::Key_Tab);
    QCOMPARE(paneBytes(), QByteArray("    "));

    // The pane's own clipboard and undo keys.
    QGuiApplication::clipboard()->clear();
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      QByteArray after;
    } keys[] = {
        {Qt::Key_Insert, Qt::ControlModifier, "one two"},        // copy "two"
        {Qt::Key_Delete, Qt::ShiftModifier, "one "},             // cut
        {Qt::Key_Backspace, Qt::AltModifier, "one two"},         // undo
        {Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier, "one "},  // redo
        {Qt::Key_Insert, Qt::ShiftModifier, "one two"},          // paste
        {Qt::Key_Z, Qt::ControlModifier, "one "},                // undo
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "one two"},  // redo
        {Qt::Key_Z, Qt::ControlModifier, "one "},
        {Qt::Key_Y, Qt::ControlModifier, "one two"},
    };
    pane()->setWholeText("one two");
    pane()->setSelection(0, 4, 0, 7);
    for (const auto &k : keys) {
      QTest::keyClick(pane(), k.key, k.mods);
      QCOMPARE(paneBytes(), k.after);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("two"));
  }

  // What the pane shows is what is saved, however the text arrives.
  void characterOutsideTheCodePageGoesInAsQuestionMark() {
    makeWindow();
    put(path("u.ixo"), "");
    openFile(QStringLiteral("u.ixo"));
    pane()->setFocus();
    const QString offered = QString::fromUtf8("A\u0416\u4e2d\u20acB\u00e9");  // AЖ中€Bé
    const QString kept = QString::fromUtf8("A??\u20acB\u00e9");
    // Typed: one key event per character, as a keyboard sends them.
    typeInPane(offered);
    QCOMPARE(pane()->text(), kept);
    // Pasted from the real clipboard: Ctrl+V, Shift+Ins, Edit > Paste.
    QGuiApplication::clipboard()->setText(offered);
    QTest::keyClick(pane(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(pane(), Qt::Key_Insert, Qt::ShiftModifier);
    trigger(&MainFormActions::PasteMenuItem);
    QCOMPARE(pane()->text(), kept.repeated(4));
    // Dropped.
    auto *dropped = new QMimeData;
    dropped->setText(QString::fromUtf8("\u0416\r\n"));
    const QPoint end = pane()->viewport()->rect().bottomRight() - QPoint(5, 5);
    QDragEnterEvent enter(end, Qt::CopyAction, dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane()->viewport(), &enter);
    QDragMoveEvent move(end, Qt::CopyAction, dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane()->viewport(), &move);
    QDropEvent drop(end, Qt::CopyAction, dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane()->viewport(), &drop);
    delete dropped;
    QCOMPARE(pane()->text(), kept.repeated(4) + QStringLiteral("?\n"));
    // From an input method.
    QTest::keyClick(pane(), Qt::Key_End, Qt::ControlModifier);
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("\u4e2d\u00e9"));
    QApplication::sendEvent(pane(), &composed);
    QCOMPARE(pane()->text(), kept.repeated(4) + QStringLiteral("?\n?\u00e9"));

    trigger(&MainFormActions::SaveMenuItem);
    QCOMPARE(slurp(path("u.ixo")),
             QByteArray("A??\x80" "B\xe9").repeated(4) + QByteArray("?\r\n?\xe9"));
  }

  // Alt or Ctrl with a key that no menu or command takes types nothing.
  void keysWithAltOrCtrlTypeNothing() {
    makeWindow();
    w->SetProgramFileName(path("p.ixo"));
    pane()->setFocus();
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      const char *text;
    } keys[] = {
        {Qt::Key_H, Qt::AltModifier, "h"},
        {Qt::Key_X, Qt::AltModifier, "x"},
        {Qt::Key_R, Qt::AltModifier, "r"},
        {Qt::Key_R, Qt::AltModifier | Qt::ShiftModifier, "R"},
        {Qt::Key_Q, Qt::ControlModifier, "q"},
        {Qt::Key_H, Qt::MetaModifier, "h"},
    };
    for (const auto &k : keys) {
      QTest::sendKeyEvent(QTest::Click, pane(), k.key, QString::fromLatin1(k.text), k.mods);
      QCOMPARE(paneBytes(), QByteArray());
    }
    QTest::keyClicks(pane(), "ok");
    // AltGr, which Windows reports as Ctrl and Alt together, still types its character.
    QTest::sendKeyEvent(QTest::Click, pane(), Qt::Key_E, QString::fromUtf8("\u20ac"),
                        Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(paneBytes(), QByteArray("ok\x80"));
  }

  void homeGoesToColumnZero() {
    makeWindow();
    w->SetProgramFileName(path("p.ixo"));
    pane()->setWholeText("    int x;");
    pane()->setFocus();
    int line = 0, index = 0;
    for (int press = 0; press < 2; ++press) {
      pane()->setCursorPosition(0, 8);
      QTest::keyClick(pane(), Qt::Key_Home);
      pane()->getCursorPosition(&line, &index);
      QCOMPARE(index, 0);
    }
    QTest::keyClick(pane(), Qt::Key_Home);  // at column 0 already: stays
    pane()->getCursorPosition(&line, &index);
    QCOMPARE(index, 0);
    pane()->setCursorPosition(0, 8);
    QTest::keyClick(pane(), Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(pane()->selectedText(), QStringLiteral("    int "));
  }
};

QTEST_MAIN(EditorPaneTest)
#include "editorpane_test.moc"
