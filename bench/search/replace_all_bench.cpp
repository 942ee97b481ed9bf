// Replace All of 100,000 and of 1,000,000 matches on the real editor pane (offscreen): the
// window's Replace All against the same walk making one pane edit per replacement (the way
// it was made before runs went to the pane whole), each replacement an undo step of its own
// in both. Time (wall and processor) and the memory kept after the run, each as a ratio to
// the edit-by-edit run. Every measurement runs in a process of its own, rounds interleaved,
// medians reported. Goal: at most 0.5 for both.
// Run: build/bin/replace_all_bench [rounds]   (5 unless given)
#include "bench/support/mainwindow.h"
#include "bench/support/measure.h"
#include "core/search/findreplace.h"
#include "core/search/literalsearch.h"
#include "editor/editorpane.h"
#include "editor/panetextbuffer.h"
#include "editor/tovicode.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using bench::cpuMs;
using bench::median;
using bench::residentMb;

// The walk with one pane edit per replacement.
class EditByEdit : public PaneTextBuffer {
public:
  using PaneTextBuffer::PaneTextBuffer;
  bool collectsReplacements() const override { return false; }
};

// One measurement: prints "wall-ms cpu-ms kept-MB".
int child(const std::string &variant, int matches, int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const auto window = bench::shownMainWindow();
  EditorPane &pane = *window->pane();
  TSearchSettings &settings = window->searchSession().SearchSettings;
  std::string text;
  for (int i = 0; i < matches; ++i) text += "call foo(" + std::to_string(i) + ");\n";
  pane.setWholeText(text);
  std::string().swap(text);
  QApplication::processEvents();
  settings = {};
  settings.SearchText = "foo";
  settings.ReplaceText = "barbaz";
  const double before = residentMb();
  QElapsedTimer wall;
  wall.start();
  const double cpu = cpuMs();
  if (variant == "pane") {
    window->DoSearchReplaceText(true, false);
  } else {
    EditByEdit buffer(pane);
    LiteralSearch engine;
    findAndReplace(buffer, engine, "foo", "barbaz",
                   SearchOption::sfReplace | SearchOption::sfReplaceAll | SearchOption::sfEntireScope);
  }
  QApplication::processEvents();
  const double cpuTaken = cpuMs() - cpu;
  const double wallTaken = wall.nsecsElapsed() / 1e6;
  const double kept = residentMb() - before;
  // Both runs must have done the same: the last replacement, then the one before it, undone.
  const std::string after = pane.wholeText();
  pane.undoLast();
  pane.undoLast();
  const std::string undone = pane.wholeText();
  const std::string expectedEnd = "call foo(" + std::to_string(matches - 2) + ");\ncall foo(" +
                                  std::to_string(matches - 1) + ");\n";
  if (after.find("barbaz(" + std::to_string(matches - 1) + ")") == std::string::npos ||
      undone.compare(undone.size() - expectedEnd.size(), expectedEnd.size(), expectedEnd) != 0) {
    std::fprintf(stderr, "%s: the replacements or their undo went wrong\n", variant.c_str());
    return 1;
  }
  std::printf("%.1f %.1f %.1f\n", wallTaken, cpuTaken, kept);
  window->pane()->setModifiedFlag(false);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc >= 4 && std::strcmp(argv[1], "child") == 0)
    return child(argv[2], std::atoi(argv[3]), argc, argv);
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
  struct Result {
    std::vector<double> wall, cpu, kept;
  };
  std::map<std::string, Result> results;
  const std::vector<int> sizes = {100'000, 1'000'000};
  for (int r = 0; r < rounds; ++r) {
    for (int matches : sizes) {
      for (const char *variant : {"edit-by-edit", "pane"}) {
        const std::string command = std::string(argv[0]) + " child " + variant + " " +
                                    std::to_string(matches);
        FILE *out = popen(command.c_str(), "r");
        double wall = 0, cpu = 0, kept = 0;
        if (!out || std::fscanf(out, "%lf %lf %lf", &wall, &cpu, &kept) != 3) {
          std::fprintf(stderr, "a measurement failed: %s\n", command.c_str());
          return 1;
        }
        pclose(out);
        Result &res = results[std::to_string(matches) + " " + variant];
        res.wall.push_back(wall);
        res.cpu.push_back(cpu);
        res.kept.push_back(kept);
      }
    }
  }
  std::printf("Replace All of foo by barbaz, medians of %d interleaved rounds\n", rounds);
  for (int matches : sizes) {
    const Result &old = results[std::to_string(matches) + " edit-by-edit"];
    const Result &now = results[std::to_string(matches) + " pane"];
    std::printf("%9d matches  edit by edit: %8.1f ms wall %8.1f ms cpu %7.1f MB kept\n", matches,
                median(old.wall), median(old.cpu), median(old.kept));
    std::printf("%9s          Replace All:  %8.1f ms wall %8.1f ms cpu %7.1f MB kept\n", "",
                median(now.wall), median(now.cpu), median(now.kept));
    std::printf("%9s          ratios: time %.2f, memory %.2f (goal: at most 0.5 each)\n", "",
                median(now.wall) / median(old.wall), median(now.kept) / median(old.kept));
  }
  return 0;
}
