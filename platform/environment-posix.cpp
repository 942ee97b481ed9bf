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

std::string userStateFolder() {
  const std::string base = environmentVariable("XDG_STATE_HOME");
  if (!base.empty() && base.front() == '/') return base;
  return environmentVariable("HOME") + "/.local/state";
}

// <prefix>/bin/ixoed and <prefix>/share/ixoed.
const char *installedDataFromProgramFolder() { return "../share/ixoed"; }

bool displayAvailable() {
  for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    if (!environmentVariable(name).empty()) return true;
  return false;
}
