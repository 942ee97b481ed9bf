/*
 * Supplies the process setup, parameters and program name on POSIX systems.
 */
#include "splice/osprocess.h"

#include <csignal>

void prepareProcess() { std::signal(SIGXFSZ, SIG_IGN); }

std::vector<std::string> commandLineParameters(int argc, char **argv) {
  // With argc 0 both ends equal argv, giving an empty list.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string moduleFileName(const char *argv0) {
  const std::string name = argv0 && *argv0 ? argv0 : "splice";
  const auto slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}
