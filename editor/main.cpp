#include "core/startrequest.h"
#include "editor/startup.h"
#include "editor/tovicode.h"
#include "editor/windowfonts.h"
#include "editor/windowgrowth.h"
#include "platform/desktopfont.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/keyboardinput.h"
#include "platform/starttext.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>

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
  mendKeyMessages();
  // The desktop's fonts, before the editor's own replaces the application's: where they are
  // larger than the standard size, the windows grow with them.
  windowgrowth::followDesktopFonts(QGuiApplication::font(),
                                   QFontDatabase::systemFont(QFontDatabase::FixedFont),
                                   desktopMessageFontPixels());
  // Also the windows that have no parent (a message at start) and the menus take the window
  // font: the system's default may be a bitmap face or a serif fallback under wine.
  QApplication::setFont(windowfonts::dialogFont(windowgrowth::px(11)));
  const StartOptions options = parseStartArguments(startArguments(argc, argv));

  // An installed editor works in the per-user folder however it is started; a FILE
  // argument still names a file in the folder the command was typed in.
  const QString launchFolder = currentFolderName();
  const WorkFolder work = chooseWorkFolder(options.desktop || runsInstalled(), launchFolder);

  TMainForm window(work.folder);
  if (!work.samplePage.isEmpty() && window.runPagePath().isEmpty())
    window.setRunPagePath(work.samplePage);
  showMainWindow(window);
  // Before a FILE is opened: the save-changes question then protects a restored text.
  offerRecovery(window);
  if (!options.file.isEmpty())
    openAtStart(window, fileInFolder(launchFolder, options.file));
  return QApplication::exec();
}
