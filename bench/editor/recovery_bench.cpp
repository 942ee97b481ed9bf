// Run: QT_QPA_PLATFORM=offscreen build/bin/recovery_bench [lines] [rounds]
// Keys typed at the end of a large program (1,000,000 lines, 52 MB, unless given) for three
// seconds a round, with the recovery copy on and off in alternate rounds: each key's time
// (press, release, repaint) as medians, 99th percentiles and the slowest, and how many copies
// were written meanwhile. The copy is written about every 0.7 s while the keys go on.
#include "bench/support/mixedprogram.h"
#include "editor/editorpane.h"
#include "editor/tovicode.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Round {
  std::vector<double> keys;  // milliseconds
  int copies = 0;
};

double at(std::vector<double> v, double share) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(share * v.size()))];
}

} // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  QTemporaryDir dir;
  qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toUtf8());
  const QString path = dir.filePath(QStringLiteral("big.ixo"));
  const QByteArray bytes = bench::mixedProgram(lines);
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
  TMainForm window(dir.path());
  window.show();
  window.OpenProgramFile(path);
  EditorPane *pane = window.pane();
  pane->setCursorPosition(lines, 0);
  pane->ensureCursorVisible();
  pane->setFocus();
  QApplication::processEvents();

  const QString copyFolder = QString::fromStdString(window.recovery().folder());
  auto copyTime = [&] {
    const QStringList names = QDir(copyFolder).entryList({QStringLiteral("*.recovery")});
    return names.isEmpty() ? QDateTime() : QFileInfo(QDir(copyFolder).filePath(names[0])).lastModified();
  };
  auto typeFor = [&](bool copyOn) {
    window.recovery().setEnabled(copyOn);
    Round r;
    QDateTime last = copyTime();
    QElapsedTimer round;
    round.start();
    while (round.elapsed() < 3000) {
      QElapsedTimer t;
      t.start();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
      QApplication::sendEvent(pane, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
      QApplication::sendEvent(pane, &release);
      QApplication::processEvents();
      r.keys.push_back(t.nsecsElapsed() / 1e6);
      if (const QDateTime now = copyTime(); now != last) {
        ++r.copies;
        last = now;
      }
    }
    window.recovery().waitUntilWritten();
    return r;
  };
  std::vector<double> on, off;
  int copies = 0;
  for (int i = 0; i < rounds; ++i) {
    const Round a = typeFor(false), b = typeFor(true);
    off.insert(off.end(), a.keys.begin(), a.keys.end());
    on.insert(on.end(), b.keys.begin(), b.keys.end());
    copies += b.copies;
  }
  // What the keys' thread does for each copy: the pane's text copied out, as the copy takes it.
  std::vector<double> takes;
  for (int i = 0; i < 9; ++i) {
    QElapsedTimer t;
    t.start();
    const long length = pane->SendScintilla(EditorPane::SCI_GETLENGTH);
    std::unique_ptr<char[]> text(new char[static_cast<size_t>(length) + 1]);
    pane->SendScintilla(EditorPane::SCI_GETTEXTRANGE, 0L, length, text.get());
    takes.push_back(t.nsecsElapsed() / 1e6);
  }
  // The same into one buffer used again: the memory is the process's already.
  std::vector<double> again;
  {
    const long length = pane->SendScintilla(EditorPane::SCI_GETLENGTH);
    std::unique_ptr<char[]> text(new char[static_cast<size_t>(length) + 1]);
    for (int i = 0; i < 9; ++i) {
      QElapsedTimer t;
      t.start();
      pane->SendScintilla(EditorPane::SCI_GETTEXTRANGE, 0L, length, text.get());
      again.push_back(t.nsecsElapsed() / 1e6);
    }
  }
  std::printf("lines %d, bytes %lld, %d rounds of 3 s each way\n", lines,
              static_cast<long long>(bytes.size()), rounds);
  std::printf("key at the end     median    99%%      slowest   keys\n");
  std::printf("  copy off       %8.3f %8.3f %8.3f ms %6zu\n", at(off, 0.5), at(off, 0.99),
              at(off, 1.0), off.size());
  std::printf("  copy on        %8.3f %8.3f %8.3f ms %6zu (%d copies written)\n", at(on, 0.5),
              at(on, 0.99), at(on, 1.0), on.size(), copies);
  std::printf("  on / off       %8.2f %8.2f %8.2f\n", at(on, 0.5) / at(off, 0.5),
              at(on, 0.99) / at(off, 0.99), at(on, 1.0) / at(off, 1.0));
  std::printf("the text taken for a copy %8.3f ms, into a buffer used before %8.3f ms (medians of 9)\n",
              at(takes, 0.5), at(again, 0.5));
  window.recovery().setEnabled(false);
  pane->setModifiedFlag(false);
  return 0;
}
