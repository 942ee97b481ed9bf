#include "platform/printers.h"

#include <QPrinterInfo>

// EnumPrinters through Qt: the local and the connected printers.
bool printerAvailable() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
