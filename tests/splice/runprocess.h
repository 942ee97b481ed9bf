// Runs a program as a separate process for the splice tests.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
  int exitCode = -1; // -1 when it did not exit normally
  std::string out;   // its standard output
};

// Runs `argv` (argv[0] is the program's path) in the folder `cwd`, with `input` as its
// whole standard input, and collects its standard output.
ProcessResult runProcess(const std::vector<std::string> &argv, const std::string &cwd,
                         const std::string &input = {});

// Same, but standard output goes to the file `outFile` and standard error is dropped;
// for programs that leave helpers behind which might keep a pipe open.
int runProcessToFile(const std::vector<std::string> &argv, const std::string &outFile);

