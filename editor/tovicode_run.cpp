#include "editor/tovicode.h"

#include "core/fileerror.h"
#include "core/run/runbatch.h"
#include "editor/errordisplay.h"
#include "platform/filenames.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/shellrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

// The run commands of the main window.

namespace {

// The file system's bytes of a name, kept as they are even where they are not UTF-8.
std::string fileSystemName(const QString &path) { return fileSystemPath(path); }

// Throws FileError.
void enterFolder(const QString &folder) {
  const std::string name = fileSystemName(folder);
  if (const int e = changeFolder(name)) throwIoFailure(e, name);
}

// The command interpreter that runs the batch file: on POSIX the one installed beside the
// editor, else the first on PATH.
std::string interpreterPath() {
  return batchInterpreter(fileSystemName(QCoreApplication::applicationDirPath()));
}

} // namespace

void TMainForm::CompileButtonClick() {
  if (ProgramFileName.isEmpty()) {
    msgbox::show(this, QStringLiteral("No IXO program !"));
    return;
  }
  if (RunPagePath.isEmpty()) {
    msgbox::show(this, QStringLiteral("No IXO system available - please see:  Tools | Configure."));
    return;
  }
  runCommand(this, [this] { runApplic(); });
}

QString TMainForm::ToviWorkingDir() const {
  const std::string folder = programFolder(fileSystemName(ProgramFileName));
  return qtFileName(folder);
}

void TMainForm::runApplic() {
  // Checked before anything is written: a path the batch file cannot quote, or a symbolic
  // link in the place of a file the run writes, stops the run.
  const std::string program = fileSystemName(ProgramFileName);
  std::string batch;
  std::string refusal;
  if (!makeRunBatch(fileSystemName(RunPagePath), program, &batch, &refusal) ||
      !runFilesAreNotLinks(program, &refusal)) {
    msgbox::show(this, QString::fromStdString(refusal));
    return;
  }
  const QString folder = ToviWorkingDir();
  WriteProgramFile();
  enterFolder(folder);
  writeRunBatchFile(RunBatchName, batch);
  ExecuteAndWait(QString::fromLatin1(RunBatchName));
  // ProgramFileName may have changed during the wait (Open, Save As).
  const std::string again = fileSystemName(ToviWorkingDir());
  if (!again.empty()) (void)changeFolder(again);
}

void TMainForm::ExecuteAndWait(const QString &fileName) {
  const QString failure = QStringLiteral("Error running:") + fileName;
  const std::string interpreter = interpreterPath();
  ShellProcess process;
  if (interpreter.empty() || !QFileInfo(fileName).isFile() ||
      !process.start(interpreter, fileSystemName(fileName), chooseTerminal(), nullptr)) {
    msgbox::show(this, failure);
    return;
  }

  // The wait keeps every command available; a Run during it nests a second wait inside this
  // one. Closing the window ends it at once and leaves the batch running by itself.
  const bool shownAtStart = isVisible();
  const auto terminating = [&] {
    return QCoreApplication::closingDown() || (shownAtStart && !isVisible());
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
}
