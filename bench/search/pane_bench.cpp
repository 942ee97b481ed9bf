// Times the search commands on the real editor pane (offscreen): Find Next from the top to
// the last of 1,000,000 lines, and replace runs of 10,000 and 100,000 replacements, each
// replacement its own undo step. CPU times of this process.
#include "editor/editorpane.h"
#include "editor/searchstate.h"
#include "editor/tovicode.h"

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

namespace {

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double bestOf(int runs, const std::function<void()> &prepare, const std::function<void()> &work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    prepare();
    const double start = cpuMs();
    work();
    best = std::min(best, cpuMs() - start);
  }
  return best;
}

}  // namespace

int main(int argc, char **argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const int findLines = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
  QApplication app(argc, argv);
  TMainForm window(QDir::tempPath());
  window.resize(861, 638);
  window.show();
  window.ProgramFileName = QStringLiteral("bench.ixo");  // no change guard
  EditorPane &pane = *window.editWin;

  std::string big;
  for (int i = 0; i + 1 < findLines; ++i)
    big += "    total = compute(item_" + std::to_string(i) + ", other) + 42; // keep it running\n";
  big += "    the_needle_marker = 1;";
  double ms = cpuMs();
  pane.setWholeText(big);
  std::printf("loading %d lines: %.1f ms\n", findLines, cpuMs() - ms);
  for (bool regex : {false, true}) {
    SearchSettings = {};
    SearchSettings.RegularExpression = regex;
    SearchSettings.SearchText = regex ? "needle_\\w+r\\b" : "the_needle_marker";
    ms = bestOf(
        3, [&] { pane.setCursorPosition(0, 0); },
        [&] { window.DoSearchReplaceText(false, false); });
    int line, index;
    pane.getCursorPosition(&line, &index);
    std::printf("Find Next to line %d of %d (%s): %.1f ms\n", line + 1, findLines,
                regex ? "regex" : "literal", ms);
  }

  auto replaceRun = [&](int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "call foo(" + std::to_string(i) + ");\n";
    SearchSettings = {};
    SearchSettings.SearchText = "foo";
    SearchSettings.ReplaceText = "barbaz";
    return bestOf(
        3, [&] { pane.setWholeText(text); }, [&] { window.DoSearchReplaceText(true, false); });
  };
  const int small = argc > 2 ? std::atoi(argv[2]) : 10'000;
  const double rSmall = replaceRun(small);
  std::printf("Replace run of %d: %.1f ms\n", small, rSmall);
  const double rLarge = replaceRun(10 * small);
  std::printf("Replace run of %d: %.1f ms, ratio %.2f\n", 10 * small, rLarge, rLarge / rSmall);
  return 0;
}
