// What the command line asks of the editor before any window opens: its usage, its version,
// or (the usual case) editing.
#pragma once

#include <string>

enum class StartRequest { Edit, Help, Version };

// "--help" or "--version" anywhere among the arguments after the program name asks for that
// text (help wins when both are given); anything else is left to the editor's own start.
StartRequest startRequestOf(int argc, const char *const argv[]);

// The text that answers `request` (Help or Version), lines ended by "\n"; empty for Edit.
std::string startRequestText(StartRequest request);
