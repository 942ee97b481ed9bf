#include "editor/runprocess.h"

#include "core/fileerror.h"
#include "core/run/runbatch.h"
#include "platform/messagebox.h"
#include "platform/shellrun.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <unistd.h>

namespace {

std::string fileSystemName(const QString &path) { return QFile::encodeName(path).toStdString(); }

// The command interpreter that runs the batch file: the one installed beside the editor,
// else the first on PATH.
std::string interpreterPath() {
  const QFileInfo beside(QCoreApplication::applicationDirPath() + QStringLiteral("/ixocmd"));
  if (beside.isFile() && beside.isExecutable()) return fileSystemName(beside.filePath());
  return findOnPath("ixocmd", fileSystemName(qEnvironmentVariable("PATH")));
}

} // namespace

void WindowRunPort::show(const QString &text) { msgbox::show(window_, text); }

void WindowRunPort::changeFolder(const std::string &folder) {
  if (::chdir(folder.c_str()) != 0) throwIoFailure(errno, folder);
}

void WindowRunPort::writeBatch(const std::string &name, const std::string &bytes) {
  writeRunBatchFile(name, bytes);
}

bool WindowRunPort::startAndWait(const QString &fileName) {
  const std::string interpreter = interpreterPath();
  ShellProcess process;
  if (interpreter.empty() || !QFileInfo(fileName).isFile() ||
      !process.start(interpreter, fileSystemName(fileName), chooseTerminal(), nullptr))
    return false;

  // The wait keeps every command available; a Run during it nests a second wait inside this
  // one. Closing the window ends it at once and leaves the batch running by itself.
  const bool shownAtStart = window_->isVisible();
  const auto terminating = [&] {
    return QCoreApplication::closingDown() || (shownAtStart && !window_->isVisible());
  };
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!process.stillActive() || terminating()) loop.quit();
  });
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop,
                   &QEventLoop::quit);
  poll.start();
  if (process.stillActive()) loop.exec();
  poll.stop();
  process.close();
  return true;
}
