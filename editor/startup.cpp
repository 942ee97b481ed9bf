#include "editor/startup.h"

#include "editor/errordisplay.h"
#include "editor/tovicode.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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
  runCommand(&window, [&] { window.OpenProgramFile(QFileInfo(file).absoluteFilePath()); });
}
