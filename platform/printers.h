// Whether printing can start: the print dialog (PrintDlgEx on Windows) needs a printer.
#pragma once

// True when the print dialog has somewhere to print to. Windows' dialog without an installed
// printer does not open at all; Qt's dialog on POSIX always offers printing to a file.
bool printerAvailable();
