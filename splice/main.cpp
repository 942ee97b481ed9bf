// splice PAGE SOURCE OUTPUT: builds the page in which an IXO program runs.
#include "splice/iofailure.h"
#include "splice/osfile.h"
#include "splice/osprocess.h"
#include "splice/splice.h"

#include <cstdio>
#include <new>
#include <string>

namespace {

void print(const std::string &text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// Shows the text and waits for Enter, so the console window stays open to be read.
int stopWithMessage(const std::string &text) {
  print(text + "\r\n\r\n   ...press   Enter   to end the program.\r\n");
  for (int c; (c = std::getchar()) != EOF && c != '\n';) {
  }
  return 0;
}

int reportIoFailure(const char *argv0, int code, std::uintptr_t where) {
  print(ioFailureReport(moduleFileName(argv0), code, where));
  return 1;
}

} // namespace

int main(int argc, char **argv) {
  prepareProcess();
  const char *argv0 = argc > 0 ? argv[0] : nullptr;
  Outcome outcome;
  try {
    Parameters p;
    outcome = checkParameters(commandLineParameters(argc, argv), p);
    if (outcome.kind == Outcome::Kind::Done) outcome = copyPage(p);
  } catch (const std::bad_alloc &) {
    return reportIoFailure(argv0, outOfMemoryCode(), 0);
  }

  switch (outcome.kind) {
  case Outcome::Kind::Done:
    return 0;
  case Outcome::Kind::Message:
    return stopWithMessage(outcome.message);
  case Outcome::Kind::IoFailure:
    return reportIoFailure(argv0, outcome.ioCode, outcome.where);
  }
  return 1;
}
