#include "editor/programrun.h"

#include "core/fileerror.h"
#include "core/run/runbatch.h"
#include "editor/document.h"
#include "platform/filenames.h"
#include "platform/shellrun.h"

namespace {

// The file system's bytes of a name, kept as they are even where they are not UTF-8.
std::string fileSystemName(const QString &path) { return fileSystemPath(path); }

} // namespace

void ProgramRun::run(ProgramDocument &document, const QString &runPagePath) {
  if (!document.isNamed()) {
    port_.show(QStringLiteral("No IXO program !"));
    return;
  }
  if (runPagePath.isEmpty()) {
    port_.show(QStringLiteral("No IXO system available - please see:  Tools | Configure."));
    return;
  }
  // Checked before anything is written: a path the batch file cannot quote or its interpreter
  // cannot read, or a symbolic link in the place of a file the run writes, stops the run.
  const std::string program = fileSystemName(document.fileName());
  const std::string runPage = fileSystemName(runPagePath);
  std::string text, batch, refusal;
  if (!makeRunBatch(runPage, program, &text, &refusal) ||
      !runFilesAreNotLinks(program, &refusal)) {
    port_.show(QString::fromStdString(refusal));
    return;
  }
  if (!batchInterpreterBytes(text, &batch)) {
    std::string bytes;
    const std::string &path = batchInterpreterBytes(program, &bytes) ? runPage : program;
    port_.show(QString::fromStdString(interpreterCodePageRefusal(path)));
    return;
  }
  const std::string folder = programFolder(program);
  if (!document.write()) return;
  port_.changeFolder(folder);
  port_.writeBatch(RunBatchName, batch);
  const QString batchName = QString::fromLatin1(RunBatchName);
  if (!port_.startAndWait(batchName)) port_.show(QStringLiteral("Error running:") + batchName);
  // The document may have been renamed during the wait (Open, Save As): its folder becomes
  // current again, and a failure there goes unremarked.
  const std::string again = programFolder(fileSystemName(document.fileName()));
  if (again.empty()) return;
  try {
    port_.changeFolder(again);
  } catch (const FileError &) {
  }
}
