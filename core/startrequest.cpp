/*
 * Scans the arguments for the two options that are answered with text alone, and supplies that
 * text. Arguments it does not know are passed over without an error.
 */
#include "core/startrequest.h"

#include "core/version.h"

#include <cstring>

StartRequest startRequestOf(int argc, const char *const argv[]) {
  StartRequest request = StartRequest::Edit;
  for (int i = 1; i < argc; ++i) {
    // Help returns at once, while a version request is only noted, since a later --help still
    // wins: "--version --help" gives Help.
    if (std::strcmp(argv[i], "--help") == 0) return StartRequest::Help;
    if (std::strcmp(argv[i], "--version") == 0) request = StartRequest::Version;
  }
  return request;
}

std::string startRequestText(StartRequest request) {
  switch (request) {
  case StartRequest::Help:
    return "Usage: ixoed [FILE]\n"
           "Edit an IXO program and run it in the browser.\n"
           "FILE, when given, is opened at start as File | Open opens a program.\n"
           "\n"
           "  --help       show this text and end\n"
           "  --version    show the version and end\n"
           "  --desktop    work in the per-user folder, as when installed\n";
  case StartRequest::Version:
    // The pieces are joined at compile time, so IXOED_VERSION has to be a string literal.
    return "ixoed " IXOED_VERSION "\n";
  case StartRequest::Edit:
    break;
  }
  return {};
}
