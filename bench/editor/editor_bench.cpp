// Run: QT_QPA_PLATFORM=offscreen build/bin/editor_bench [lines]   (1,000,000 unless given)
#include "bench/support/mixedprogram.h"
#include "editor/editorpane.h"
#include "editor/tovicode.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include <Qsci/qscilexerjava.h>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// Median of `runs` timings, in milliseconds.
double medianMs(int runs, const std::function<void()> &work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    work();
    times.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

long peakKb() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

} // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.ixo"));
  const QByteArray bytes = bench::mixedProgram(lines);
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
  const long before = peakKb();

  TMainForm window(dir.path());
  window.show();
  QApplication::processEvents();

  // The reference: QScintilla's own set-text of the same text, with the same colouring.
  QsciScintilla plain;
  plain.setUtf8(true);
  plain.setLexer(new QsciLexerJava(&plain));
  plain.show();
  const QString asText = QString::fromLatin1(bytes);
  const double setText = medianMs(3, [&] {
    plain.setText(asText);
    QApplication::processEvents();
  });

  const double open = medianMs(5, [&] {
    window.OpenProgramFile(path);
    QApplication::processEvents();
  });
  const double save = medianMs(5, [&] { window.WriteProgramFile(); });

  // One keystroke with the view repainted and the gutter labelled, as after every change.
  EditorPane *pane = window.pane();
  auto typeOne = [](QWidget *w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
  };
  // (A plain QScintilla costs a second or more per key in a large text: few runs there.)
  auto keyAt = [&](QsciScintilla *editor, int line, int index, int runs = 201) {
    editor->setCursorPosition(line, index);
    editor->ensureCursorVisible();
    editor->setFocus();
    QApplication::processEvents();
    return medianMs(runs, [&] { typeOne(editor); });
  };
  // One caret step to the right with the view repainted, along a line with brackets (the
  // highlight pairs at every other step) and along one without.
  auto stepRight = [](QWidget *w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
  };
  auto stepsAt = [&](int line, int index, int runs) {
    pane->setCursorPosition(line, index);
    pane->ensureCursorVisible();
    pane->setFocus();
    QApplication::processEvents();
    return medianMs(runs, [&] { stepRight(pane); });
  };
  const int bracketLine = lines / 2 - (lines / 2) % 4 + 2;  // "    if (count > 10) { ..."
  // The first steps after the jump there also wait for the colouring in idle time (the
  // lines above the screen are coloured a slice at a time): apart.
  const double stepFirst = stepsAt(bracketLine - 1, 4, 45);
  const double stepPlain = stepsAt(bracketLine - 1, 4, 45);
  const double stepBrackets = stepsAt(bracketLine, 4, 45);
  const double key = keyAt(pane, lines / 2, 4);
  const double endKey = keyAt(pane, lines, 0);  // on the last line, after the last line end
  window.pane()->setWholeText({});
  const double emptyKey = keyAt(pane, 0, 0);
  plain.setText(asText);
  const double plainKey = keyAt(&plain, lines / 2, 4, 5);
  const double plainEndKey = keyAt(&plain, lines, 0, 5);
  plain.setText(QString());
  const double plainEmptyKey = keyAt(&plain, 0, 0);
  window.OpenProgramFile(path);
  const double label = medianMs(101, [&] { pane->labelVisibleLines(); });

  // A program of one 20 MB line: a keystroke at its end, in its middle and at its start, and
  // one scroll step along it.
  std::string line;
  while (line.size() < 20u << 20) line += "    total = compute(item, other) + 42; /* note */ x = \"t\xe9xt\";";
  pane->setWholeText(line);
  QApplication::processEvents();
  const double longEndKey = keyAt(pane, 0, static_cast<int>(line.size()), 21);
  const double longScroll = medianMs(21, [&] {
    pane->horizontalScrollBar()->setValue(pane->horizontalScrollBar()->value() - 50);
    QApplication::processEvents();
  });
  const double longMiddleKey = keyAt(pane, 0, static_cast<int>(line.size() / 2), 21);
  const double longStartKey = keyAt(pane, 0, 0, 21);
  const double longStepStart = stepsAt(0, 0, 61);
  const double longStepMiddle = stepsAt(0, static_cast<int>(line.size() / 2), 61);

  std::printf("lines %d, bytes %lld\n", lines, static_cast<long long>(bytes.size()));
  std::printf("QScintilla setText        %8.1f ms\n", setText);
  std::printf("Open (window)             %8.1f ms\n", open);
  std::printf("Save (window)             %8.1f ms\n", save);
  std::printf("Open / setText            %8.2f\n", open / setText);
  std::printf("Save / setText            %8.2f\n", save / setText);
  std::printf("(Open + Save) / setText   %8.2f\n", (open + save) / setText);
  std::printf("keystroke incl. painting, middle / end of the text / empty text:\n");
  std::printf("  editor pane               %8.3f %8.3f %8.3f ms (end - empty %.3f ms)\n",
              key, endKey, emptyKey, endKey - emptyKey);
  std::printf("  plain QScintilla          %8.3f %8.3f %8.3f ms (end - empty %.3f ms)\n",
              plainKey, plainEndKey, plainEmptyKey, plainEndKey - plainEmptyKey);
  std::printf("gutter labelling, no-op   %8.3f ms\n", label);
  std::printf("caret step right, middle of the text: line with brackets %.3f ms, without "
              "%.3f ms (first steps after the jump %.3f ms)\n",
              stepBrackets, stepPlain, stepFirst);
  std::printf("one line of 20 MB: keystroke at its end %.3f ms, middle %.3f ms, start %.3f ms,\n"
              "  scroll step %.3f ms\n",
              longEndKey, longMiddleKey, longStartKey, longScroll);
  std::printf("  caret step right at its start %.3f ms, in its middle %.3f ms\n", longStepStart,
              longStepMiddle);
  std::printf("peak memory               %8.1f MB (%.1f MB before the window)\n",
              peakKb() / 1024.0, before / 1024.0);
  window.pane()->setModifiedFlag(false);
  return 0;
}
