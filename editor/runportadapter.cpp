#include "editor/runportadapter.h"

#include "core/fileerror.h"
#include "core/run/runbatch.h"
#include "editor/messagebox.h"
#include "platform/desktopwindows.h"
#include "platform/filenames.h"
#include "platform/files.h"
#include "platform/shellrun.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace {

// The editor's own folder, where the command interpreter and splice lie beside it.
std::string editorFolder() { return fileSystemPath(QCoreApplication::applicationDirPath()); }

} // namespace

void WindowRunPort::show(const std::string &text) {
  msgbox::show(window_, QString::fromStdString(text));
}

void WindowRunPort::changeFolder(const std::string &folder) {
  if (const int e = ::changeFolder(folder)) throwIoFailure(e, folder);
}

void WindowRunPort::writeBatch(const std::string &name, const std::string &bytes) {
  writeRunBatchFile(name, bytes);
}

bool WindowRunPort::startAndWait(const std::string &fileName, std::string *reason) {
  searchEditorFolderFirst(editorFolder());
  // On POSIX the one installed beside the editor, else the first on PATH.
  const std::string interpreter = batchInterpreter(editorFolder());
  if (interpreter.empty()) {
    *reason = "no command interpreter was found";
    return false;
  }
  if (!isRegularFile(fileName)) {
    *reason = fileName + " is not a regular file";
    return false;
  }
  ShellProcess process;
  // On Windows cmd runs in the editor's folder, where it finds the installation's splice.
  if (!process.start(interpreter, fileName, chooseTerminal(), reason, editorFolder()))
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
  // Without a console nobody saw the browser fail to start: one box says so.
  const std::string failures = terminating() ? std::string() : process.openFailures();
  process.close();
  if (!failures.empty()) show(failures.substr(0, failures.find_last_not_of('\n') + 1));
  // The console that had the keyboard is gone; where no other program took it (the browser
  // showing the page), it comes back to the editor, as after any window of its own.
  if (!terminating() && window_->isVisible() && keyboardUnclaimed()) window_->activateWindow();
  return true;
}
