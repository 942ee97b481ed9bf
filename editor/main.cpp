#include "core/userfolder.h"
#include "editor/errordisplay.h"
#include "editor/startup.h"
#include "editor/tovicode.h"
#include "platform/files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>

#include <cstdio>

int main(int argc, char *argv[]) {
  // A save past the file-size limit is a failed save, never the end of the editor.
  ignoreFileSizeLimitSignal();
  // Qt aborts without a display; say so in one line instead.
  if (!displayAvailable()) {
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ixoed"));
  const StartOptions options = parseStartArguments(startArguments(argc, argv));

  QString startFolder = QDir::currentPath();
  if (options.desktop) {
    const QString folder = userStartFolder();
    const bool ready = runCommand(nullptr, [&] {
      prepareUserFolder(QFile::encodeName(folder).toStdString(),
                        QFile::encodeName(installedDataFolder()).toStdString());
    });
    if (ready && QDir::setCurrent(folder)) startFolder = folder;
  }

  TMainForm window(startFolder);
  MainForm = &window;
  if (const QScreen *screen = window.screen())
    window.move(screen->availableGeometry().center() - window.rect().center());
  window.show();
  if (!options.file.isEmpty()) openAtStart(window, options.file);
  return QApplication::exec();
}
