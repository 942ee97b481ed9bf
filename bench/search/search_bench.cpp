// Times the find-and-replace walk over a plain line list:
// - Find Next from the top to a match on the last line of a 1,000,000-line document,
//   literal and regular expression, beside grep -F and grep -P on the same bytes;
// - a replace run of 100,000 replacements beside one of 10,000, which should grow linearly.
// Times are CPU times (of this process, and of grep as a child), so that other work on a
// shared machine does not count. Usage: search_bench [folder for the temporary file]
#include "core/search/findreplace.h"
#include "core/search/linebuffer.h"
#include "core/search/literalsearch.h"
#include "core/search/regexsearch.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace SearchOption;

namespace {

std::vector<std::string> document(int lines, const std::string &lastLine) {
  std::vector<std::string> text;
  text.reserve(lines);
  for (int i = 0; i + 1 < lines; ++i)
    text.push_back("    total = compute(item_" + std::to_string(i) +
                   ", other) + 42; // keep it running");
  text.push_back(lastLine);
  return text;
}

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double childrenCpuMs() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// Best of `runs` CPU times of `work`, in milliseconds.
double bestOf(int runs, const std::function<void()> &work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const double start = cpuMs();
    work();
    best = std::min(best, cpuMs() - start);
  }
  return best;
}

// Best of five CPU times of a command (the shell that starts it included).
double timeCommand(const std::string &command) {
  double best = 1e300;
  for (int i = 0; i < 5; ++i) {
    const double start = childrenCpuMs();
    if (std::system(command.c_str()) == -1) std::perror("system");
    best = std::min(best, childrenCpuMs() - start);
  }
  return best;
}

double timeFind(const std::vector<std::string> &lines, SearchEngine &engine,
                const std::string &pattern, SearchOptions options) {
  LineBuffer buffer(lines);
  return bestOf(5, [&] {
    buffer.setCaret({0, 0});
    if (findAndReplace(buffer, engine, pattern, "", options) != 1 ||
        buffer.caret().line != static_cast<int>(lines.size()) - 1)
      std::fprintf(stderr, "find did not reach the last line\n");
  });
}

double timeReplace(int lines, SearchEngine &engine, const std::string &pattern,
                   const std::string &replace) {
  std::vector<std::string> text;
  for (int i = 0; i < lines; ++i) text.push_back("call foo(" + std::to_string(i) + ");");
  double best = 1e300;
  for (int run = 0; run < 5; ++run) {
    LineBuffer buffer(text);  // a fresh copy, not timed
    const double start = cpuMs();
    const int n = findAndReplace(buffer, engine, pattern, replace,
                                 sfReplace | sfReplaceAll | sfPrompt | sfEntireScope);
    best = std::min(best, cpuMs() - start);
    if (n != lines) std::fprintf(stderr, "replaced %d of %d\n", n, lines);
  }
  return best;
}

}  // namespace

int main(int argc, char **argv) {
  // Keep freed memory in the process: every run then works on a warm heap rather than
  // paying the kernel for fresh pages, which is what a long-running editor sees.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  const std::string folder = argc > 1 ? argv[1] : "/tmp";
  const std::string file = folder + "/search_bench_" + std::to_string(getpid()) + ".txt";
  const std::vector<std::string> lines = document(1'000'000, "    the_needle_marker = 1;");
  {
    std::ofstream out(file, std::ios::binary);
    for (const std::string &l : lines) out << l << '\n';
  }
  std::size_t bytes = 0;
  for (const std::string &l : lines) bytes += l.size() + 1;
  std::printf("document: %zu lines, %.1f MB\n\n", lines.size(), bytes / 1e6);

  LiteralSearch literal;
  RegexSearch regex;
  const double grepF = timeCommand("grep -F 'the_needle_marker' '" + file + "' > /dev/null");
  const double grepFi = timeCommand("grep -F -i 'the_needle_marker' '" + file + "' > /dev/null");
  const double grepP = timeCommand("grep -P 'needle_\\w+r\\b' '" + file + "' > /dev/null");
  const double grepPi = timeCommand("grep -P -i 'needle_\\w+r\\b' '" + file + "' > /dev/null");
  const double litCase = timeFind(lines, literal, "the_needle_marker", sfMatchCase);
  const double litNoCase = timeFind(lines, literal, "the_needle_marker", 0);
  const double reCase = timeFind(lines, regex, "needle_\\w+r\\b", sfMatchCase);
  const double reNoCase = timeFind(lines, regex, "needle_\\w+r\\b", 0);
  std::remove(file.c_str());

  std::printf("Find Next to the last line             walk ms   grep ms   ratio\n");
  std::printf("literal, case sensitive (grep -F)     %8.1f  %8.1f  %6.2f\n", litCase, grepF,
              litCase / grepF);
  std::printf("literal, caseless (grep -F -i)        %8.1f  %8.1f  %6.2f\n", litNoCase, grepFi,
              litNoCase / grepFi);
  std::printf("regex, case sensitive (grep -P)       %8.1f  %8.1f  %6.2f\n", reCase, grepP,
              reCase / grepP);
  std::printf("regex, caseless (grep -P -i)          %8.1f  %8.1f  %6.2f\n", reNoCase, grepPi,
              reNoCase / grepPi);

  std::printf("\nReplace run (one match a line)        10,000 ms  100,000 ms  ratio\n");
  const double lit10k = timeReplace(10'000, literal, "foo", "barbaz");
  const double lit100k = timeReplace(100'000, literal, "foo", "barbaz");
  std::printf("literal 'foo' -> 'barbaz'             %9.2f  %10.2f  %6.2f\n", lit10k, lit100k,
              lit100k / lit10k);
  const double re10k = timeReplace(10'000, regex, "f(o+)", "b$1x");
  const double re100k = timeReplace(100'000, regex, "f(o+)", "b$1x");
  std::printf("regex 'f(o+)' -> 'b$1x'               %9.2f  %10.2f  %6.2f\n", re10k, re100k,
              re100k / re10k);
  return 0;
}
