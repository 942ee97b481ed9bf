#include "core/run/programrun.h"

#include "core/document.h"
#include "core/fileerror.h"
#include "core/run/runbatch.h"
#include "platform/shellrun.h"

void ProgramRun::run(ProgramDocument &document, const std::string &runPagePath,
                     std::string *startFailure) {
  if (!document.isNamed()) {
    port_.show("No IXO program !");
    return;
  }
  if (runPagePath.empty()) {
    port_.show("No IXO system available - please see:  Tools | Configure.");
    return;
  }
  // Checked before anything is written: a path the batch file cannot quote or its interpreter
  // cannot read, or a symbolic link in the place of a file the run writes, stops the run. A
  // path too long for the interpreter, or with a character its code page lacks, is named by
  // its short spelling where the system gives one that suits it.
  const std::string program = document.fileName();
  const std::string &runPage = runPagePath;
  std::string batchProgram, batchRunPage, text, batch, refusal;
  for (const auto &[path, spelling] :
       {std::pair{&program, &batchProgram}, std::pair{&runPage, &batchRunPage}}) {
    const InterpreterPathProblem problem =
        batchSpelling(*path, interpreterPathProblem, shortPathName, spelling);
    if (problem != InterpreterPathProblem::None) {
      port_.show(interpreterPathRefusal(*path, problem));
      return;
    }
  }
  // The page the run makes lies in the program's folder, a few characters longer.
  const std::string page = runPagePathFor(batchProgram);
  if (const InterpreterPathProblem problem = interpreterPathProblem(page);
      problem != InterpreterPathProblem::None) {
    port_.show(interpreterPathRefusal(runPagePathFor(program), problem));
    return;
  }
  if (!makeRunBatch(batchRunPage, batchProgram, &text, &refusal) ||
      !runFilesAreNotLinks(program, &refusal)) {
    port_.show(refusal);
    return;
  }
  if (!batchInterpreterBytes(text, &batch)) {
    std::string bytes;
    const std::string &path = batchInterpreterBytes(program, &bytes) ? runPage : program;
    port_.show(interpreterCodePageRefusal(path));
    return;
  }
  const std::string folder = programFolder(batchProgram);
  if (!document.write()) return;
  port_.changeFolder(folder);
  port_.writeBatch(RunBatchName, batch);
  std::string reason;
  if (!port_.startAndWait(RunBatchName, &reason)) {
    port_.show(std::string("Error running:") + RunBatchName);
    if (startFailure) *startFailure = reason;
  }
  // The document may have been renamed during the wait (Open, Save As): its folder becomes
  // current again, and a failure there goes unremarked.
  const std::string again = programFolder(document.fileName());
  if (again.empty()) return;
  try {
    port_.changeFolder(again);
  } catch (const FileError &) {
  }
}
