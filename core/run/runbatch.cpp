#include "core/run/runbatch.h"

#include "core/fileerror.h"
#include "core/pathparts.h"
#include "platform/files.h"
#include "platform/filestatus.h"

#include <initializer_list>

namespace {

// `name` in the program's folder: the folder, the separator and the name (no separator after
// a drive's ":"; after a root folder the separator doubles, which the file system accepts).
std::string besideProgram(const std::string &programPath, const char *name,
                          const HostSyntax &syntax) {
  std::string folder = folderPart(programPath, syntax);
  if (folder.empty() || folder.back() != ':' || !syntax.isSeparator(':')) folder += syntax.separator;
  return folder + name;
}

// Whether `path` can stand between double quotes in the batch file; when not, `reason` says
// why.
bool isQuotable(const std::string &path, std::string *reason) {
  if (path.find('"') != std::string::npos) {
    *reason = "holds a double quote (\")";
    return false;
  }
  if (path.find_first_of("\r\n") != std::string::npos) {
    *reason = "holds a line break";
    return false;
  }
  return true;
}

// Between double quotes; "%" doubled where the interpreter would expand it.
std::string quoted(const std::string &path, const HostSyntax &syntax) {
  std::string text = "\"";
  for (const char c : path) {
    text += c;
    if (c == '%' && syntax.batchExpandsPercent) text += c;
  }
  return text + '"';
}

} // namespace

std::string programFolder(const std::string &programPath, const HostSyntax &syntax) {
  return folderPart(programPath, syntax);
}

std::string runPagePathFor(const std::string &programPath, const HostSyntax &syntax) {
  return besideProgram(programPath, RunPageName, syntax);
}

bool makeRunBatch(const std::string &runPage, const std::string &program, std::string *text,
                  std::string *error, const HostSyntax &syntax) {
  for (const std::string *path : {&program, &runPage}) {
    std::string reason;
    if (!isQuotable(*path, &reason)) {
      *error = "Cannot run: the path\n" + *path + "\n" + reason +
               ", which the run's batch file cannot hold.\nRename the file or folder and "
               "run again.";
      return false;
    }
  }
  const std::string page = quoted(runPagePathFor(program, syntax), syntax);
  *text = "splice " + quoted(runPage, syntax) + ' ' + quoted(program, syntax) + ' ' + page +
          "\r\n" + page + "\r\n";
  return true;
}

std::string interpreterCodePageRefusal(const std::string &path) {
  return "Cannot run: the path\n" + path +
         "\nholds a character that the command interpreter cannot read from the run's batch "
         "file.\nRename the file or folder and run again.";
}

InterpreterPathProblem batchSpelling(
    const std::string &path,
    const std::function<InterpreterPathProblem(const std::string &)> &problemOf,
    const std::function<std::string(const std::string &)> &shortName, std::string *spelling) {
  const InterpreterPathProblem problem = problemOf(path);
  if (problem == InterpreterPathProblem::None) {
    *spelling = path;
    return problem;
  }
  const std::string alternative = shortName(path);
  if (alternative.empty() || problemOf(alternative) != InterpreterPathProblem::None) return problem;
  *spelling = alternative;
  return InterpreterPathProblem::None;
}

std::string interpreterPathRefusal(const std::string &path, InterpreterPathProblem problem) {
  if (problem != InterpreterPathProblem::TooLong) return interpreterCodePageRefusal(path);
  return "Cannot run: the path\n" + path +
         "\nis too long for the command interpreter, and it has no short name that is short "
         "enough.\nMove the program to a folder with a shorter path and run again.";
}

std::string symbolicLinkRefusal(const std::string &path) {
  return "Cannot run: the file\n" + path +
         "\nis a symbolic link, and the run would write through it into the file it leads "
         "to.\nRemove the link and run again.";
}

std::string notRegularRefusal(const std::string &path) {
  return "Cannot run: the file\n" + path +
         "\nis not a regular file (it is a folder, a FIFO or a device), and the run cannot "
         "write it.\nRemove it and run again.";
}

bool runFilesAreNotLinks(const std::string &program, std::string *error,
                         const HostSyntax &syntax) {
  const std::string batch = besideProgram(program, RunBatchName, syntax);
  for (const std::string &path : {batch, runPagePathFor(program, syntax)}) {
    if (isSymbolicLink(path)) {
      *error = symbolicLinkRefusal(path);
      return false;
    }
  }
  // Writing a FIFO would wait for a reader, and a device is no batch file.
  if (pathExists(batch) && !isRegularFile(batch)) {
    *error = notRegularRefusal(batch);
    return false;
  }
  return true;
}

void writeRunBatchFile(const std::string &path, const std::string &text) {
  // Refusing a link, and anything but a regular file, at the open closes the gap between the
  // check before the run and it.
  const int e = writeFileBytes(path, text, BinaryFile::Mode::WriteNotThroughLink);
  if (isLinkRefusal(e)) throw FileError(symbolicLinkRefusal(path));
  if (isNotRegularRefusal(e)) throw FileError(notRegularRefusal(path));
  if (e) throwIoFailure(e, path);
}
