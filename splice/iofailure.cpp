/*
 * Turns a failure code into a sentence, falling back to the bare number, and wraps it in a report
 * naming the module and location.
 */
#include "splice/iofailure.h"

#include <cstdio>

std::string ioFailureText(int code) {
  switch (code) {
  case 2: return "File not found";
  case 3: return "Invalid filename";
  case 4: return "Too many open files";
  case 5: return "File access denied";
  case 100: return "Read beyond end of file";
  case 101: return "Disk full";
  case 106: return "Invalid numeric input";
  default: return "I/O error " + std::to_string(code);
  }
}

std::string ioFailureReport(const std::string &module, int code, std::uintptr_t where) {
  char location[9];
  // Masking to 32 bits keeps the output at eight digits, which with the NUL exactly fills the nine
  // bytes.
  std::snprintf(location, sizeof location, "%08X", static_cast<unsigned>(where & 0xFFFFFFFFu));
  std::string text = ioFailureText(code);
  if (text.empty() || text.back() != '.') text += '.';
  return "Exception EInOutError in module " + module + " at " + location + ".\n" + text + "\r\n";
}
