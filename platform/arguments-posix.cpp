/*
 * Converts argv entry by entry, from index 1 to skip the program name.
 */
#include "platform/arguments.h"

#include "platform/filenames.h"

QStringList startArguments(int argc, const char *const argv[]) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << qtFileName(argv[i]);
  return arguments;
}
