// How the editor starts: its command line, the folder it starts in, the file it opens.
#pragma once

#include <QString>
#include <QStringList>

class TMainForm;

struct StartOptions {
  // Started from the desktop entry: work in the per-user folder.
  bool desktop = false;
  // A program file to open at start, as Open would ("ixoed FILE").
  QString file;
};

// The arguments after the program name, from an argv that QApplication has already taken
// its own options out of. A name keeps the file system's bytes (platform/filenames.h); Qt's
// own list replaces what is not UTF-8.
QStringList startArguments(int argc, const char *const argv[]);

// The arguments after the program name (Qt's own already removed).
StartOptions parseStartArguments(const QStringList &arguments);

// Whether a display is configured at all; without one Qt would abort.
bool displayAvailable();
inline constexpr const char *kNoDisplayMessage =
    "ixoed needs a display: none is set (DISPLAY is empty); start it from a desktop session.";

// The per-user start folder of an installed editor: $XDG_CONFIG_HOME/ixoed, by default
// ~/.config/ixoed.
QString userStartFolder();
// Where an installation keeps the help documents and the sample run page.
QString installedDataFolder();

// Opens `file` (relative to the current folder) as Open would after its dialog; failures
// are shown as every command's are.
void openAtStart(TMainForm &window, const QString &file);
