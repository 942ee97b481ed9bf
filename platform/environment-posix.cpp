/*
 * Answers from environment variables, with the XDG defaults where a base folder is unset. An unset
 * variable and an empty one look alike to the functions here, because both come back as empty
 * text.
 */
#include "platform/environment.h"

#include <cstdlib>

std::string environmentVariable(const char *name) {
  const char *value = std::getenv(name);
  return value ? value : "";
}

std::string userConfigFolder() {
  const std::string base = environmentVariable("XDG_CONFIG_HOME");
  // A relative value is treated like an unset one.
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

std::vector<std::string> machineSettingsFiles() {
  std::string dirs = environmentVariable("XDG_CONFIG_DIRS");
  if (dirs.empty()) dirs = "/etc/xdg";
  std::vector<std::string> files;
  size_t start = 0;
  // Each pass takes one entry up to the next colon or the end. For "/a:/b", of length 5, the
  // entries start at 0 and 3; start then becomes 6 and the loop ends.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    // Relative entries are ignored, as the XDG base directory rules ask.
    if (!dir.empty() && dir.front() == '/') {
      while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
      // The root folder becomes empty text here, giving "/ixoed/ixoed.ini" without a doubled
      // slash.
      files.push_back((dir == "/" ? "" : dir) + "/ixoed/ixoed.ini");
    }
    start = end + 1;
  }
  return files;
}

std::string installerRunPage() { return {}; }
