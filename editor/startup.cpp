#include "editor/startup.h"

#include "core/pathparts.h"
#include "core/settingsfile.h"
#include "core/userfolder.h"
#include "core/windowcascade.h"
#include "editor/errordisplay.h"
#include "editor/screenfit.h"
#include "editor/tovicode.h"
#include "platform/desktopwindows.h"
#include "platform/environment.h"
#include "platform/filenames.h"
#include "platform/files.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QSaveFile>
#include <QScreen>

StartOptions parseStartArguments(const QStringList &arguments) {
  StartOptions options;
  for (const QString &a : arguments) {
    if (a == QLatin1String("--desktop"))
      options.desktop = true;
    else if (options.file.isEmpty())
      options.file = a;
  }
  return options;
}

void applyEditorIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/%1x%1/apps/ixoed.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);
  QGuiApplication::setDesktopFileName(QStringLiteral("ixoed"));
}

QString userStartFolder() {
  return qtFileName(joinPath(userConfigFolder(), "ixoed"));
}

QString installedDataFolder() {
  return QDir::toNativeSeparators(QDir::cleanPath(
      QCoreApplication::applicationDirPath() + QLatin1Char('/') +
      QString::fromLatin1(installedDataFromProgramFolder())));
}

bool runsInstalled() {
  return QFileInfo(QDir(installedDataFolder()).filePath(QStringLiteral("empty-page.htm"))).isFile();
}

namespace {

void refreshCopy(const QString &installed, const QString &copy) {
  const QFileInfo source(installed), target(copy);
  if (!source.isFile() || !target.isFile() || source.lastModified() <= target.lastModified())
    return;
  QFile in(installed);
  if (!in.open(QIODevice::ReadOnly)) return;
  QSaveFile out(copy);
  if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) != source.size() ||
      !out.commit())
    return;
  // The copy carries the installed document's time: only a newer installation replaces it.
  QFile written(copy);
  if (written.open(QIODevice::ReadWrite))
    written.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
}

} // namespace

void refreshUserFolder(const QString &folder, const QString &dataFolder, const QString &machinePage) {
  const QDir user(folder), data(dataFolder);
  for (const char *doc : {"helpfile.rtf", "aboutfile.rtf"})
    refreshCopy(data.filePath(QLatin1String(doc)), user.filePath(QLatin1String(doc)));

  const QString samplePage =
      QDir::toNativeSeparators(data.filePath(QStringLiteral("empty-page.htm")));
  const QString iniName = QString::fromLatin1(settings::kFileName.data(),
                                              qsizetype(settings::kFileName.size()));
  const std::string ini = fileSystemPath(user.filePath(iniName));
  try {
    const QString named = qtFileName(settings::readRunPagePath(ini));
    // The sample page of an installation is "empty-page.htm" in the installation's data
    // folder: <prefix>/share/ixoed on POSIX, beside the program on Windows.
    QString tail = QDir::cleanPath(QString::fromLatin1(installedDataFromProgramFolder()) +
                                   QStringLiteral("/empty-page.htm"));
    while (tail.startsWith(QStringLiteral("../"))) tail.remove(0, 3);
    tail = QDir::toNativeSeparators(QLatin1Char('/') + tail);
    const bool earlierSample = named.endsWith(tail) && named != samplePage;
    // It is pointed at the page the machine gives a new user now: the technician's run page
    // when one is set, else this installation's sample page.
    const QString current = machinePage.isEmpty() ? samplePage : machinePage;
    if (earlierSample && !QFileInfo::exists(named) && QFileInfo(current).isFile())
      settings::writeRunPagePath(ini, fileSystemPath(current));
  } catch (const std::exception &) {
    // An unreadable settings file is reported when Run reads it.
  }
}

QString currentFolderName() { return qtFileName(currentFolder()); }

QString fileInFolder(const QString &folder, const QString &file) {
  if (QDir::isAbsolutePath(file)) return file;
  return qtFileName(joinPath(fileSystemPath(folder), fileSystemPath(file)));
}

WorkFolder chooseWorkFolder(bool perUser, const QString &launchFolder) {
  if (!perUser) return {launchFolder, {}};
  const QString folder = userStartFolder();
  const QString data = installedDataFolder();
  std::string failed;
  if (const int e = makeUserFolder(fileSystemPath(folder), &failed)) {
    // A build tree's editor (--desktop) has no data folder: it keeps the one it started in.
    const bool installed = QFileInfo(data).isDir();
    const QString fallback = installed ? data : launchFolder;
    // The folder named is the one that failed: the per-user one, or a folder on the way.
    showErrorMessage(nullptr, QString::fromStdString(userFolderFailureText(
                                  qtFileName(failed).toStdString(), systemErrorText(e),
                                  fallback.toStdString())));
    changeFolder(fileSystemPath(fallback));
    if (!installed) return {fallback, {}};
    return {data, QDir::toNativeSeparators(QDir(data).filePath(QStringLiteral("empty-page.htm")))};
  }
  const std::string machinePage = machineRunPage(machineSettingsFiles(), installerRunPage());
  const bool ready = runCommand(nullptr, [&] {
    prepareUserFolder(fileSystemPath(folder), fileSystemPath(data),
                      newUserRunPage(fileSystemPath(data), machinePage));
  });
  if (ready) refreshUserFolder(folder, data, qtFileName(machinePage));
  if (ready && changeFolder(fileSystemPath(folder)) == 0) return {folder, {}};
  return {launchFolder, {}};
}

namespace {

// The corner of the centred window, moved on where another editor's main window already
// stands there (the system gives their frames in its pixels, counted here from the screen's
// corner at its scale).
QPoint cascadedFromOthers(const QScreen &screen, QPoint centred, QSize outer) {
  const std::vector<DesktopFrame> others = otherInstanceFrames();
  if (others.empty()) return centred;
  const qreal scale = screen.devicePixelRatio();
  const QPoint origin = screen.geometry().topLeft();
  std::vector<ScreenPoint> taken;
  for (const DesktopFrame &f : others)
    taken.push_back({origin.x() + qRound(f.x / scale), origin.y() + qRound(f.y / scale)});
  const QRect area = screen.availableGeometry();
  const ScreenPoint corner =
      cascadedCorner({centred.x(), centred.y()}, outer.width(), outer.height(), taken,
                     kAssumedFrame.top(), {area.x(), area.y(), area.width(), area.height()});
  return {corner.x, corner.y};
}

} // namespace

void showMainWindow(QWidget &window) {
  if (const QScreen *screen = window.screen()) {
    const QRect outer = window.rect().marginsAdded(kAssumedFrame);
    const QPoint centred = screen->availableGeometry().center() - outer.center();
    window.move(cascadedFromOthers(*screen, centred, outer.size()));
  }
  fitToScreen(&window);
  window.show();
  // Now with the frame the system gave it.
  fitToScreen(&window);
}

void openAtStart(TMainForm &window, const QString &file) {
  // Joined as text, so a name kept as its bytes (platform/filenames.h) stays as it is.
  const QString full = fileInFolder(currentFolderName(), file);
  runCommand(&window, [&] { window.OpenProgramFile(QDir::toNativeSeparators(QDir::cleanPath(full))); });
}

void offerRecovery(TMainForm &window) {
  window.recovery().offerLeftCopies(
      [&](const RecoveryCopy &copy) { return window.RestoreProgram(copy); });
}
