// What the tool takes from its process and the system: its parameters, its own name, and
// standard output and signals set up for a console tool that writes files. osprocess-posix.cpp
// and osprocess-win32.cpp hold the two systems' calls.
#pragma once

#include <string>
#include <vector>

// Standard output in binary mode, so every byte goes out as written; a write past the
// file-size limit is a failure to report, not a signal that ends the process.
void prepareProcess();

// The parameters after the tool's own name: on Windows split from the raw command line by
// splitCommandLine, elsewhere as the shell passed them.
std::vector<std::string> commandLineParameters(int argc, char **argv);

// The tool's own file name, without its folder ("splice", "splice.exe").
std::string moduleFileName(const char *argv0);
