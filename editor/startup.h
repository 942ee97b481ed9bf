// How the editor starts: its command line, the folder it starts in, the file it opens.
#pragma once

#include "platform/arguments.h"

#include <QString>
#include <QStringList>

class QWidget;
class TMainForm;

struct StartOptions {
  // "--desktop": work in the per-user folder even when this program is not an installed one
  // (an installed one always does).
  bool desktop = false;
  // A program file to open at start, as Open would ("ixoed FILE").
  QString file;
};

// Gives every window of the editor its icon (every size the build drew) and ties the
// application to its desktop entry, so task bars show the same icon.
void applyEditorIcon();

// The arguments after the program name (Qt's own already removed).
StartOptions parseStartArguments(const QStringList &arguments);

// What the editor says when the system has no display (platform/environment.h) and Qt would
// abort.
inline constexpr const char *kNoDisplayMessage =
    "ixoed needs a display: none is set (DISPLAY is empty); start it from a desktop session.";

// The per-user start folder of an installed editor: $XDG_CONFIG_HOME/ixoed, by default
// ~/.config/ixoed.
QString userStartFolder();
// Where an installation keeps the help documents and the sample run page: <prefix>/share/ixoed
// on POSIX, the program's own folder on Windows.
QString installedDataFolder();
// Whether this program is an installed one: its data folder holds the sample run page. The
// build tree's program has none there and keeps the folder it was started in.
bool runsInstalled();
// Brings a per-user folder up to date with the installation in `dataFolder`: a help document
// the installation has in a newer version replaces the user's copy, and a settings file that
// names a sample run page of an earlier installation, gone since, names the current one: the
// machine's run page `machinePage` when one is set, else the sample page in `dataFolder`.
// Best effort: what cannot be brought up to date stays as it was.
void refreshUserFolder(const QString &folder, const QString &dataFolder,
                       const QString &machinePage);

// The process's current folder, its bytes kept as they are (platform/filenames.h), also
// where they are not UTF-8: Qt's own QDir::currentPath() would replace them.
QString currentFolderName();
// `file` as given when it is absolute, else inside `folder`, joined as bytes.
QString fileInFolder(const QString &folder, const QString &file);

// The folder the editor works in: the settings file and the help documents are found there.
struct WorkFolder {
  QString folder;
  // Set when the editor works from its installation's documents because the per-user folder
  // cannot be made: the sample run page, the run page while that folder has no settings file.
  QString samplePage;
};

// An installed editor (or one started with --desktop: `perUser`) works in the per-user
// folder, made and brought up to date here; others in `launchFolder`. When the per-user folder
// cannot be made, a message names it and the system's reason, and the editor works from its
// installation's data folder, where the help documents and the sample run page lie. Makes the
// chosen folder current.
WorkFolder chooseWorkFolder(bool perUser, const QString &launchFolder);

// Shows the main window centred in the available area of its screen, no larger than that
// area and with its title bar on it; moved down and right by a caption's height where another
// editor's main window already stands there (on Windows; elsewhere the window manager
// places it).
void showMainWindow(QWidget &window);

// Opens `file` (relative to the current folder) as Open would after its dialog; failures
// are shown as every command's are.
void openAtStart(TMainForm &window, const QString &file);

// Offers the recovery copies that editors no longer running left (editor/recoverycopyadapter.h),
// once the main window shows.
void offerRecovery(TMainForm &window);
