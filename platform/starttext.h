// Text that the command line asked for (--help, --version) shown where the person who typed
// it looks.
#pragma once

#include <string>

// Shows `utf8`: on POSIX on standard output. On Windows the editor is a window program without
// a console of its own: the text goes to a redirected standard output as it is, else to the
// console of the command prompt it was typed in (AttachConsole, WriteConsoleW), else into a
// message box (MessageBoxW). Returns false when it could be shown nowhere.
bool showStartText(const std::string &utf8);
