// How the Brackets Check and Cross-Reference windows read the saved program.
#pragma once

#include <string>
#include <vector>

// The file's lines by whole-file line reading. Throws FileError "Cannot open file <path>"
// when the file cannot be opened or read.
std::vector<std::string> ReadProgramLines(const std::string &path);
