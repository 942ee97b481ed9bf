// The process's environment and the user's own folders.
#pragma once

#include <string>
#include <vector>

// The value of an environment variable (GetEnvironmentVariableW on Windows, as UTF-8); empty
// when it is not set.
std::string environmentVariable(const char *name);

// The folder that holds programs' per-user settings: $XDG_CONFIG_HOME when it is an absolute
// path, else $HOME/.config; on Windows %APPDATA% (SHGetKnownFolderPath FOLDERID_RoamingAppData
// when the variable is not set).
std::string userConfigFolder();

// Where an installed editor keeps the help documents and the sample run page, relative to the
// folder of its program: <prefix>/share/ixoed beside <prefix>/bin on POSIX; on Windows the
// program's own folder, where the unpacked archive keeps them beside ixoed.exe.
const char *installedDataFromProgramFolder();

// Whether a display is there for windows at all: on POSIX one is configured (QT_QPA_PLATFORM,
// DISPLAY or WAYLAND_DISPLAY is set), else Qt would abort; Windows always has its desktop.
bool displayAvailable();

// The settings files in which a technician sets the run page for every user of the machine,
// in the order they are looked at (the first one there wins): on POSIX ixoed/ixoed.ini in each
// absolute folder of $XDG_CONFIG_DIRS (by default /etc/xdg); on Windows
// %PROGRAMDATA%\ixoed\ixoed.ini.
std::vector<std::string> machineSettingsFiles();

// The run page that the Windows installer was given (its property RUNPAGE, kept as the value
// RunPage of HKCU\Software\ixoed for a per-user installation, of HKLM\Software\ixoed for a
// machine-wide one; RegGetValueW), as UTF-8; empty where none was given, and on POSIX.
std::string installerRunPage();

// The folder that holds programs' per-user state kept between starts: $XDG_STATE_HOME when it
// is an absolute path, else $HOME/.local/state; on Windows %LOCALAPPDATA%
// (SHGetKnownFolderPath FOLDERID_LocalAppData when the variable is not set).
std::string userStateFolder();
