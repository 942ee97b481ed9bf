#include "platform/printers.h"

// Qt's print dialog always offers "Print to File (PDF)".
bool printerAvailable() { return true; }
