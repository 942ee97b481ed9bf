#include "editor/startup.h"

#include "editor/errordisplay.h"
#include "editor/tovicode.h"
#include "platform/filenames.h"

#include <QCoreApplication>
#include <QDir>

QStringList startArguments(int argc, const char *const argv[]) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << qtFileName(argv[i]);
  return arguments;
}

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

bool displayAvailable() {
  for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    if (!qEnvironmentVariableIsEmpty(name)) return true;
  return false;
}

QString userStartFolder() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base))
    base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/ixoed");
}

QString installedDataFolder() {
  // Beside the installed program: <prefix>/bin/ixoed and <prefix>/share/ixoed.
  return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../share/ixoed"));
}

void openAtStart(TMainForm &window, const QString &file) {
  // Joined as text, so a name kept as its bytes (platform/filenames.h) stays as it is.
  const QString full = QDir::isAbsolutePath(file) ? file : QDir::currentPath() + QLatin1Char('/') + file;
  runCommand(&window, [&] { window.OpenProgramFile(QDir::cleanPath(full)); });
}
