// tools_bench [FILE]
//   Generates FILE (default: tools-bench.ixo in the current folder, 200,000 lines, about
//   10 MB) unless it exists, then times, each in a process of its own and five times over:
//   the Cross-Reference window text, the Brackets Check window text, the pipeline
//   grep -oE '[0-9@A-Z_a-z]+' FILE | sort -f | uniq -ci, and wc -l FILE. Prints the median
//   wall times, their ratios and each process's peak memory.
// tools_bench --crossref FILE | --brackets FILE
//   One run of one report, as the windows build it (used by the driver above).
#include "core/textlines.h"
#include "core/tools/bracketscheck.h"
#include "core/tools/crossreference.h"
#include "core/tools/programlines.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLines = 200000;

// A program of the language's style: declarations, calls, conditions, loops, literals
// holding brackets, line and block comments; identifiers from a few thousand names.
void generate(const std::string &path) {
  static const char *const verbs[] = {"get", "set", "compute", "update", "draw", "find", "make",
                                      "read", "show", "check", "add", "remove", "sort", "move"};
  static const char *const nouns[] = {"Count", "Index", "Name", "Value", "Size", "Total", "Item",
                                      "List", "Node", "Row", "Col", "Key", "Score", "Price",
                                      "Width", "Height", "Colour", "Speed", "Player", "Board"};
  static const char *const words[] = {"the", "next", "value", "of", "loop", "for", "each",
                                      "player", "check", "result", "then", "draw", "board"};
  std::mt19937 rng(12345);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto ident = [&] {
    std::string id = verbs[pick(14)];
    id += nouns[pick(20)];
    if (pick(2) == 0) id += nouns[pick(20)];
    if (pick(3) == 0) id += std::to_string(pick(40));
    if (pick(50) == 0) id[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(id[0])));
    return id;
  };
  auto var = [&] {
    static const char *const v[] = {"i", "j", "k", "x", "y", "n", "total", "count", "item", "row"};
    return pick(2) ? std::string(v[pick(10)]) : ident();
  };
  auto text = [&] {
    std::string t;
    for (int n = 5 + pick(9); n > 0; --n) t += std::string(words[pick(13)]) + " ";
    return t;
  };
  std::ofstream out(path, std::ios::binary);
  int depth = 0;
  for (int line = 0; line < kLines; ++line) {
    std::string l(static_cast<size_t>(std::min(depth, 4)), '\t');
    switch (pick(12)) {
    case 0:
      if (depth < 6) {
        l += "function " + ident() + "(" + var() + ", " + var() + ") {";
        ++depth;
        break;
      }
      [[fallthrough]];
    case 1:
      if (depth > 0) {
        l.pop_back();
        l += "}";
        --depth;
        break;
      }
      [[fallthrough]];
    case 2: l += "int " + var() + " = " + std::to_string(pick(1000)) + ";"; break;
    case 3: l += var() + " = " + ident() + "(" + var() + "[" + std::to_string(pick(64)) + "], " + var() + ");"; break;
    case 4: l += "if (" + var() + " < " + ident() + "(" + var() + ")) { " + var() + " = " + var() + " + 1; }"; break;
    case 5: l += "print(\"" + text() + "(\" + " + var() + " + \")\");"; break;
    case 6: l += "// " + text() + var(); break;
    case 7: l += "/* " + text() + "[" + var() + "] */"; break;
    case 8: l += "for (" + var() + " = 0; " + var() + " < " + var() + ".length; " + var() + "++) {}"; break;
    case 9: l += var() + "." + ident() + "(" + std::to_string(pick(100)) + ".5, '" + char('a' + pick(26)) + "');"; break;
    case 10: l += "while (" + var() + " != " + var() + ") { " + ident() + "(); }"; break;
    default: l += var() + " = " + var() + " * " + var() + " - " + std::to_string(pick(10)) + ";"; break;
    }
    out << l << "\r\n";
  }
}

volatile size_t sink;

int runOne(const char *mode, const std::string &path) {
  if (std::strcmp(mode, "--crossref") == 0) {
    sink = CrossRefWindowText(path, ReadProgramText(path)).size();
  } else if (std::strcmp(mode, "--brackets") == 0) {
    sink = BracketsWindowText(CheckBracketsFile(path)).size();
  } else {
    return 2;
  }
  return 0;
}

struct Sample {
  double seconds;
  long peakKb;
};

// Runs argv in a child process with its output thrown away; wall time and peak memory.
Sample timeProcess(const std::vector<std::string> &args) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (FILE *null = std::fopen("/dev/null", "w")) dup2(fileno(null), 1);
    std::vector<char *> argv;
    for (const auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "failed: %s\n", args.back().c_str());
  return {s, usage.ru_maxrss};
}

std::string selfPath() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

} // namespace

int main(int argc, char **argv) {
  if (argc == 3 && argv[1][0] == '-') return runOne(argv[1], argv[2]);
  const std::string path = argc > 1 ? argv[1] : "tools-bench.ixo";
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    generate(path);
    ::stat(path.c_str(), &st);
  }
  std::printf("program: %s, %.1f MB\n", path.c_str(), st.st_size / 1e6);

  const std::string self = selfPath();
  const std::string quoted = "'" + path + "'";
  struct Job {
    const char *name;
    std::vector<std::string> args;
    std::vector<Sample> samples;
  };
  std::vector<Job> jobs = {
      {"cross-reference", {self, "--crossref", path}, {}},
      {"brackets check", {self, "--brackets", path}, {}},
      {"grep|sort -f|uniq -ci",
       {"/bin/sh", "-c", "grep -oE '[0-9@A-Z_a-z]+' " + quoted + " | sort -f | uniq -ci"}, {}},
      {"wc -l", {"/usr/bin/wc", "-l", path}, {}},
  };
  constexpr int kRounds = 5;
  for (int round = 0; round < kRounds; ++round)  // interleaved, so load changes hit all alike
    for (auto &job : jobs) job.samples.push_back(timeProcess(job.args));

  auto median = [](std::vector<Sample> s) {
    std::sort(s.begin(), s.end(), [](const Sample &a, const Sample &b) { return a.seconds < b.seconds; });
    return s[s.size() / 2];
  };
  const double pipeline = median(jobs[2].samples).seconds;
  const double wc = median(jobs[3].samples).seconds;
  std::printf("%-24s %10s %12s %12s %10s\n", "median of 5", "seconds", "/ pipeline", "/ wc -l", "peak MB");
  for (const auto &job : jobs) {
    const Sample m = median(job.samples);
    long peak = 0;
    for (const auto &s : job.samples) peak = std::max(peak, s.peakKb);
    std::printf("%-24s %10.4f %12.3f %12.1f %10.1f\n", job.name, m.seconds, m.seconds / pipeline,
                m.seconds / wc, peak / 1024.0);
  }
  return 0;
}
