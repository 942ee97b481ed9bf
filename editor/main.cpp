#include "core/startrequest.h"
#include "core/userfolder.h"
#include "editor/errordisplay.h"
#include "editor/startup.h"
#include "editor/tovicode.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/filenames.h"
#include "platform/starttext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>

#include <cstdio>

int main(int argc, char *argv[]) {
  // A save past the file-size limit is a failed save, never the end of the editor.
  ignoreFileSizeLimitSignal();
  // --help and --version answer before anything else, without a display.
  if (const StartRequest request = startRequestOf(argc, argv); request != StartRequest::Edit)
    return showStartText(startRequestText(request)) ? 0 : 1;
  // Qt aborts without a display; say so in one line instead.
  if (!displayAvailable()) {
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ixoed"));
  applyEditorIcon();
  const StartOptions options = parseStartArguments(startArguments(argc, argv));

  // An installed editor works in the per-user folder however it is started; a FILE
  // argument still names a file in the folder the command was typed in.
  const QString launchFolder = currentFolderName();
  QString startFolder = launchFolder;
  if (options.desktop || runsInstalled()) {
    const QString folder = userStartFolder();
    const QString data = installedDataFolder();
    const bool ready = runCommand(nullptr, [&] {
      prepareUserFolder(fileSystemPath(folder), fileSystemPath(data));
    });
    if (ready) refreshUserFolder(folder, data);
    if (ready && changeFolder(fileSystemPath(folder)) == 0) startFolder = folder;
  }

  TMainForm window(startFolder);
  if (const QScreen *screen = window.screen())
    window.move(screen->availableGeometry().center() - window.rect().center());
  window.show();
  if (!options.file.isEmpty())
    openAtStart(window, fileInFolder(launchFolder, options.file));
  return QApplication::exec();
}
