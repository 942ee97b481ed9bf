// Times the search commands on the real editor pane (offscreen): Find Next from the top to
// the last of 1,000,000 lines, replace runs of 10,000 and 100,000 replacements, each
// replacement its own undo step, Replace All of an expression that matches empty text in
// 1 MB, and an expression that backtracks heavily on every line. CPU times of this process.
#include "bench/support/mainwindow.h"
#include "bench/support/measure.h"
#include "editor/editorpane.h"
#include "editor/tovicode.h"

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <sys/resource.h>
#include <functional>
#include <string>

namespace {

using bench::cpuMs;
using bench::peakKb;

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
  const auto window = bench::shownMainWindow();
  EditorPane &pane = *window->pane();
  TSearchSettings &settings = window->searchSession().SearchSettings;

  std::string big;
  for (int i = 0; i + 1 < findLines; ++i)
    big += "    total = compute(item_" + std::to_string(i) + ", other) + 42; // keep it running\n";
  big += "    the_needle_marker = 1;";
  double ms = cpuMs();
  pane.setWholeText(big);
  std::printf("loading %d lines: %.1f ms\n", findLines, cpuMs() - ms);
  for (bool regex : {false, true}) {
    settings = {};
    settings.RegularExpression = regex;
    settings.SearchText = regex ? "needle_\\w+r\\b" : "the_needle_marker";
    ms = bestOf(
        3, [&] { pane.setCursorPosition(0, 0); },
        [&] { window->DoSearchReplaceText(false, false); });
    int line, index;
    pane.getCursorPosition(&line, &index);
    std::printf("Find Next to line %d of %d (%s): %.1f ms\n", line + 1, findLines,
                regex ? "regex" : "literal", ms);
  }

  auto replaceRun = [&](int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "call foo(" + std::to_string(i) + ");\n";
    settings = {};
    settings.SearchText = "foo";
    settings.ReplaceText = "barbaz";
    return bestOf(
        3, [&] { pane.setWholeText(text); }, [&] { window->DoSearchReplaceText(true, false); });
  };
  const int small = argc > 2 ? std::atoi(argv[2]) : 10'000;
  const double rSmall = replaceRun(small);
  std::printf("Replace run of %d: %.1f ms\n", small, rSmall);
  const double rLarge = replaceRun(10 * small);
  std::printf("Replace run of %d: %.1f ms, ratio %.2f\n", 10 * small, rLarge, rLarge / rSmall);

  // An expression that matches empty text: a replacement at every place of a 1 MB text.
  {
    std::string text;
    while (text.size() < 1'000'000) text += "    total = compute(item, other) + 42; // note\n";
    pane.setWholeText(text);
    settings = {};
    settings.RegularExpression = true;
    settings.SearchText = "x*";
    settings.ReplaceText = "-";
    const long before = peakKb();
    const double start = cpuMs();
    window->DoSearchReplaceText(true, false);
    std::printf("Replace All of x* by - in %zu bytes: %.1f ms, peak memory +%.1f MB\n",
                text.size(), cpuMs() - start, (peakKb() - before) / 1024.0);
  }

  // Heavy backtracking on every line: the run ends with PCRE2's limit message.
  {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += std::string(20, 'a') + "b\n";
    pane.setWholeText(text);
    settings = {};
    settings.RegularExpression = true;
    settings.SearchText = "(a+)+$";
    const double start = cpuMs();
    std::string outcome = "no error";
    try {
      window->DoSearchReplaceText(false, false);
    } catch (const std::exception &e) {
      outcome = e.what();
    }
    std::printf("Find (a+)+$ over 2,000 lines of 20 a and a b: %.1f ms, %s\n", cpuMs() - start,
                outcome.c_str());
  }
  return 0;
}
