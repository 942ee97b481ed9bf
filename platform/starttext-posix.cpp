/*
 * Writes text to standard output; a failed flush counts as failure.
 */
#include "platform/starttext.h"

#include <cstdio>

bool showStartText(const std::string &utf8) {
  return std::fwrite(utf8.data(), 1, utf8.size(), stdout) == utf8.size() &&
         std::fflush(stdout) == 0;
}
