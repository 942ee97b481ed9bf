#include "editor/runprocess.h"

#include "core/fileerror.h"
#include "core/run/runbatch.h"
#include "platform/filenames.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/shellrun.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

namespace {

// The file system's bytes of a name, kept as they are even where they are not UTF-8.
std::string fileSystemName(const QString &path) { return fileSystemPath(path); }

// The command interpreter that runs the batch file: on POSIX the one installed beside the
// editor, else the first on PATH.
std::string interpreterPath() {
  return batchInterpreter(fileSystemName(QCoreApplication::applicationDirPath()));
}

} // namespace

void WindowRunPort::show(const QString &text) { msgbox::show(window_, text); }

void WindowRunPort::changeFolder(const std::string &folder) {
  if (const int e = ::changeFolder(folder)) throwIoFailure(e, folder);
}

void WindowRunPort::writeBatch(const std::string &name, const std::string &bytes) {
  writeRunBatchFile(name, bytes);
}

bool WindowRunPort::startAndWait(const QString &fileName) {
  searchProgramFolderLast(fileSystemName(QCoreApplication::applicationDirPath()));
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
