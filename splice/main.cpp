// splice PAGE SOURCE OUTPUT: builds the page in which an IXO program runs.
#include "splice/cmdline.h"
#include "splice/iofailure.h"
#include "splice/splice.h"

#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

std::vector<std::string> parameters(int argc, char **argv) {
#ifdef _WIN32
  // The raw command line, split as the tool has always split it.
  (void)argc;
  (void)argv;
  return splitCommandLine(GetCommandLineA(), [](unsigned char c) -> bool { return IsDBCSLeadByte(c); });
#else
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
#endif
}

// The tool's own file name, without its folder.
std::string moduleName(const char *argv0) {
  std::string name = argv0 && *argv0 ? argv0 : "splice";
#ifdef _WIN32
  const auto slash = name.find_last_of("\\/");
#else
  const auto slash = name.find_last_of('/');
#endif
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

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

} // namespace

int main(int argc, char **argv) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  Parameters p;
  Outcome outcome = checkParameters(parameters(argc, argv), p);
  if (outcome.kind == Outcome::Kind::Done) outcome = copyPage(p);

  switch (outcome.kind) {
  case Outcome::Kind::Done:
    return 0;
  case Outcome::Kind::Message:
    return stopWithMessage(outcome.message);
  case Outcome::Kind::IoFailure:
    print(ioFailureReport(moduleName(argc > 0 ? argv[0] : nullptr), outcome.ioCode, outcome.where));
    return 1;
  }
  return 1;
}
