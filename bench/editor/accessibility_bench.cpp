// Undo and redo in a big text: pastes at the end of the text, undone, then made again one by one
// (the keys of each redo delivered and the window's work after it done); and a Replace All
// over the whole text. Run as it is, assistive technology is not active; run with the
// accessibility bus on, it is:
//   accessibility_bench [TEXT_MB [STEPS [STEP_MB]]]    (default 90 17 5)
//   tests/editor/accessibility_session.sh build/bin/accessibility_bench ...
#include "core/search/findreplace.h"
#include "core/search/literalsearch.h"
#include "editor/editorpane.h"
#include "editor/panetextbuffer.h"
#include "editor/tovicode.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Lines of about 60 bytes, a few of them with characters of two bytes in the pane.
std::string lines(size_t bytes) {
  std::string text;
  text.reserve(bytes + 64);
  for (int i = 0; text.size() < bytes; ++i)
    text += "    int value" + std::to_string(i) + (i % 8 ? " = count + 1;" : " = \xe9t\xe9;") + " // foo\n";
  return text;
}

void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers mods) {
  QKeyEvent press(QEvent::KeyPress, k, mods);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, k, mods);
  QApplication::sendEvent(w, &release);
  QApplication::processEvents();
}

double seconds(QElapsedTimer &t) { return static_cast<double>(t.nsecsElapsed()) / 1e9; }

}  // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  const size_t textMb = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 90;
  const int steps = argc > 2 ? std::atoi(argv[2]) : 17;
  const size_t stepMb = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 5;
  const std::string text = lines(textMb << 20);
  const std::string paste = lines(stepMb << 20);
  QApplication::clipboard()->setText(QString::fromLatin1(paste.data(), static_cast<qsizetype>(paste.size())));
  QTemporaryDir dir;
  std::printf("%zu MB text, %d pastes of %zu MB at its end, undone, then redone one by one\n", textMb, steps,
              stepMb);
  std::fflush(stdout);
  // The platform's bridge says it is active once it is connected to the accessibility bus.
  QElapsedTimer wait;
  wait.start();
  while (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") && !QAccessible::isActive() &&
         wait.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  const bool active = QAccessible::isActive();
  TMainForm window(dir.path());
  window.show();
  window.SetProgramFileName(dir.filePath(QStringLiteral("big.ixo")));  // edits are taken
  EditorPane *pane = window.pane();
  pane->setWholeText(text);
  pane->setFocus();
  // As a screen reader does: it asks for the pane's text interface.
  if (active) QAccessible::queryAccessibleInterface(pane)->textInterface();
  QApplication::processEvents();
  key(pane, Qt::Key_End, Qt::ControlModifier);
  for (int i = 0; i < steps; ++i) window.actions().PasteMenuItem->trigger();
  for (int i = 0; i < steps; ++i) window.actions().UndoMenuItem->trigger();
  QApplication::processEvents();
  QElapsedTimer all;
  all.start();
  double slowest = 0;
  for (int i = 0; i < steps; ++i) {
    QElapsedTimer one;
    one.start();
    key(pane, Qt::Key_Y, Qt::ControlModifier);
    slowest = std::max(slowest, seconds(one));
  }
  const double redos = seconds(all);
  // "foo" by "bar" on every line of the text as it was, made whole.
  pane->setWholeText(text);
  PaneTextBuffer buffer(*pane);
  LiteralSearch engine;
  QElapsedTimer replace;
  replace.start();
  const int made = findAndReplace(buffer, engine, "foo", "bar",
                                  SearchOption::sfReplace | SearchOption::sfReplaceAll | SearchOption::sfEntireScope);
  QApplication::processEvents();
  const double replaceAll = seconds(replace);
  std::printf("assistive technology %s: %d redos %.2f s (slowest %.0f ms); Replace All %.2f s (%d replacements)\n",
              active ? "active" : "not active", steps, redos, slowest * 1000, replaceAll, made);
  return 0;
}
