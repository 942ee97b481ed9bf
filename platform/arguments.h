// The program's command line as Qt strings.
#pragma once

#include <QStringList>

// The arguments after the program name, from an argv that QApplication has already taken its
// own options out of. On POSIX a name keeps the file system's bytes (platform/filenames.h),
// where Qt's own list replaces what is not UTF-8; on Windows the command line as the system
// keeps it, in UTF-16, where argv holds only what the ANSI code page can spell.
QStringList startArguments(int argc, const char *const argv[]);
