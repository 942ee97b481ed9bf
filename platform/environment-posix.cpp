#include "platform/environment.h"

#include <cstdlib>

std::string environmentVariable(const char *name) {
  const char *value = std::getenv(name);
  return value ? value : "";
}

std::string userConfigFolder() {
  const std::string base = environmentVariable("XDG_CONFIG_HOME");
  if (!base.empty() && base.front() == '/') return base;
  return environmentVariable("HOME") + "/.config";
}
