// Replace All runs handed to the pane whole: each replacement is still an undo step of its
// own. Checked against the same runs made one pane edit at a time, with the undo, redo,
// typing and saving that follow, offscreen.
#include "core/search/findreplace.h"
#include "core/search/literalsearch.h"
#include "core/search/regexsearch.h"
#include "editor/editorpane.h"
#include "editor/panetextbuffer.h"

#include <QTest>

#include <memory>
#include <string>

namespace {

// The walk with one pane edit per replacement: what every run did before runs went whole.
class EditByEdit : public PaneTextBuffer {
public:
  using PaneTextBuffer::PaneTextBuffer;
  bool collectsReplacements() const override { return false; }
};

struct Run {
  const char *search;
  const char *replace;
  bool regex;
  SearchOptions options;
};

constexpr SearchOptions kAll = SearchOption::sfReplace | SearchOption::sfReplaceAll;

// Runs that differ in what each replacement does to the text: longer, shorter, empty, texts
// that differ from one replacement to the next, characters of two and three bytes in the
// pane, backwards, from the caret.
const Run kRuns[] = {
    {"foo", "barbaz", false, kAll | SearchOption::sfEntireScope},
    {"ba", "", false, kAll | SearchOption::sfEntireScope},
    {"\xe9", "\x80\x80", false, kAll | SearchOption::sfEntireScope},
    {"o+", "<$0$0>", true, kAll | SearchOption::sfEntireScope},
    {"z", "Z", false, kAll | SearchOption::sfEntireScope | SearchOption::sfBackwards},
    {"a", "\xe9", false, kAll},
    {"x*", "-", true, kAll | SearchOption::sfEntireScope},
};

int replaceAll(PaneTextBuffer &buffer, const Run &run) {
  std::unique_ptr<SearchEngine> engine;
  if (run.regex)
    engine = std::make_unique<RegexSearch>();
  else
    engine = std::make_unique<LiteralSearch>();
  return findAndReplace(buffer, *engine, run.search, run.replace, run.options);
}

}  // namespace

class ReplaceUndoTest : public QObject {
  Q_OBJECT

  // Both panes' state, as a person and the window see it.
  static QString state(EditorPane &pane) {
    int line = 0, index = 0;
    pane.getCursorPosition(&line, &index);
    return QStringLiteral("%1 | caret %2:%3 | modified %4 | undo %5 redo %6")
        .arg(QString::fromLatin1(pane.wholeText().c_str()))
        .arg(line)
        .arg(index)
        .arg(pane.isModifiedFlag())
        .arg(pane.SendScintilla(QsciScintillaBase::SCI_CANUNDO))
        .arg(pane.SendScintilla(QsciScintillaBase::SCI_CANREDO));
  }

private slots:
  // Random mixes of runs, undo, redo, typing and saving give the same text, caret, modified
  // flag and undo and redo state as the same done edit by edit.
  void undoAndRedoAsEditByEdit() {
    EditorPane whole, byEdit;
    const std::string start = "foo ba \xe9 zoo\nbazooka foo\xe9\n\nfoofoo zz ba\n";
    unsigned seed = 7;
    auto next = [&seed](unsigned n) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % n;
    };
    for (int script = 0; script < 100; ++script) {
      whole.setWholeText(start);
      byEdit.setWholeText(start);
      QStringList done;
      for (int step = 0; step < 30; ++step) {
        const unsigned op = next(10);
        QString what;
        if (op < 3) {
          const Run &run = kRuns[next(std::size(kRuns))];
          const long caret = static_cast<long>(next(static_cast<unsigned>(whole.length() + 1)));
          for (EditorPane *pane : {&whole, &byEdit}) pane->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, caret);
          PaneTextBuffer wholeBuffer(whole);
          EditByEdit byEditBuffer(byEdit);
          QCOMPARE(replaceAll(wholeBuffer, run), replaceAll(byEditBuffer, run));
          what = QStringLiteral("replace %1 by %2").arg(run.search, run.replace);
        } else if (op < 6) {
          whole.undoLast();
          byEdit.undoLast();
          what = QStringLiteral("undo");
        } else if (op < 8) {
          whole.redoLast();
          byEdit.redoLast();
          what = QStringLiteral("redo");
        } else if (op == 8 && !byEdit.SendScintilla(QsciScintillaBase::SCI_CANREDO)) {
          // Typing drops the redo side; with nothing to redo it meets no run part made.
          const long at = static_cast<long>(next(static_cast<unsigned>(whole.length() + 1)));
          for (EditorPane *pane : {&whole, &byEdit}) {
            pane->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, at);
            QTest::keyClick(pane, Qt::Key_Q);
          }
          what = QStringLiteral("type at %1").arg(at);
        } else {
          whole.setModifiedFlag(false);
          byEdit.setModifiedFlag(false);
          what = QStringLiteral("save");
        }
        done << what;
        QVERIFY2(state(whole) == state(byEdit),
                 qPrintable(QStringLiteral("script %1 after %2:\n  whole:   %3\n  by edit: %4")
                                .arg(script).arg(done.join(QStringLiteral(", ")), state(whole), state(byEdit))));
      }
    }
  }

  // An edit made while a run is part undone keeps what the run still has made, each part
  // undoable; it drops the rest, as it drops any redo. Undoing into the run again drops what
  // the redo side holds then (the edit), which was made on the text with the run whole.
  void anEditAfterAPartUndoKeepsWhatIsMade() {
    EditorPane pane;
    pane.setWholeText("a a a a");
    PaneTextBuffer buffer(pane);
    QCOMPARE(replaceAll(buffer, {"a", "b", false, kAll | SearchOption::sfEntireScope}), 4);
    pane.undoLast();
    QCOMPARE(pane.wholeText(), std::string("b b b a"));
    pane.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0L);
    QTest::keyClick(&pane, Qt::Key_Q);
    QCOMPARE(pane.wholeText(), std::string("qb b b a"));
    QVERIFY(!pane.SendScintilla(QsciScintillaBase::SCI_CANREDO));
    pane.undoLast();
    QCOMPARE(pane.wholeText(), std::string("b b b a"));
    pane.undoLast();
    QCOMPARE(pane.wholeText(), std::string("b b a a"));
    pane.redoLast();
    QCOMPARE(pane.wholeText(), std::string("b b b a"));
    QVERIFY(!pane.SendScintilla(QsciScintillaBase::SCI_CANREDO));
    for (const char *text : {"b b a a", "b a a a", "a a a a"}) {
      pane.undoLast();
      QCOMPARE(pane.wholeText(), std::string(text));
    }
    QVERIFY(!pane.SendScintilla(QsciScintillaBase::SCI_CANUNDO));
    for (const char *text : {"b a a a", "b b a a", "b b b a"}) {
      pane.redoLast();
      QCOMPARE(pane.wholeText(), std::string(text));
    }
  }

  // The keys and the widget's own undo reach the history as the menu does.
  void keysUndoAndRedoOneReplacement() {
    EditorPane pane;
    pane.show();
    pane.setWholeText("x x x");
    PaneTextBuffer buffer(pane);
    replaceAll(buffer, {"x", "yy", false, kAll | SearchOption::sfEntireScope});
    pane.setFocus();
    QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pane.wholeText(), std::string("yy yy x"));
    QTest::keyClick(&pane, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(pane.wholeText(), std::string("yy x x"));
    QTest::keyClick(&pane, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(pane.wholeText(), std::string("yy yy x"));
    pane.undo();
    QCOMPARE(pane.wholeText(), std::string("yy x x"));
    QVERIFY(pane.isModifiedFlag());
  }

  // A whole-text change empties the history: nothing of an earlier run comes back.
  void loadingForgetsTheRuns() {
    EditorPane pane;
    pane.setWholeText("a a");
    PaneTextBuffer buffer(pane);
    replaceAll(buffer, {"a", "b", false, kAll | SearchOption::sfEntireScope});
    pane.setWholeText("c");
    pane.undoLast();
    pane.redoLast();
    QCOMPARE(pane.wholeText(), std::string("c"));
    QCOMPARE(pane.replaceHistoryBytes(), std::size_t{0});
  }
};

QTEST_MAIN(ReplaceUndoTest)
#include "replaceundo_test.moc"
