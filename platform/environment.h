// The process's environment and the user's own folders.
#pragma once

#include <string>

// The value of an environment variable (GetEnvironmentVariableW on Windows, as UTF-8); empty
// when it is not set.
std::string environmentVariable(const char *name);

// The folder that holds programs' per-user settings: $XDG_CONFIG_HOME when it is an absolute
// path, else $HOME/.config; on Windows %APPDATA% (SHGetKnownFolderPath FOLDERID_RoamingAppData
// when the variable is not set).
std::string userConfigFolder();
