#include "platform/arguments.h"

#include <QCoreApplication>

// Qt reads the wide command line (GetCommandLineW) and leaves out the options it took itself.
QStringList startArguments(int, const char *const[]) {
  return QCoreApplication::arguments().mid(1);
}
