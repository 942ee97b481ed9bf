// The run's batch file: the program folder, the page path and the two lines of runixo.bat.
// Paths are byte strings in the file system's encoding, with the host's separators.
#pragma once

#include "platform/hostsyntax.h"
#include "platform/shellrun.h"

#include <functional>

#include <string>

// The name the batch file has in the program folder.
inline constexpr const char *RunBatchName = "runixo.bat";

// The name of the page the run produces in the program folder.
inline constexpr const char *RunPageName = "ixorunpage.htm";

// The folder part of a program path: the text up to its last separator, without that
// separator unless the character before it is a separator too, or there is none (the root
// folder gives "/"); on Windows also up to a drive's ":" ("C:x.ixo" gives "C:", "C:\x.ixo"
// gives "C:\"). A path without a separator gives an empty text.
std::string programFolder(const std::string &programPath, const HostSyntax &syntax = hostSyntax());

// The page the run produces: the program folder, the separator and "ixorunpage.htm"
// (the root folder gives "//ixorunpage.htm", which the file system accepts).
std::string runPagePathFor(const std::string &programPath, const HostSyntax &syntax = hostSyntax());

// The batch file's bytes: two lines ended by CR LF,
//   splice "<runPage>" "<program>" "<page>"
//   "<page>"
// with the paths as they are, but for a "%", which is written "%%" where the interpreter
// expands it. Returns false, with `error` set to the message the user sees,
// when a path cannot stand between double quotes without changing its meaning: it holds a
// double quote (there is no escape for one) or a line break (it would split the line).
bool makeRunBatch(const std::string &runPage, const std::string &program, std::string *text,
                  std::string *error, const HostSyntax &syntax = hostSyntax());

// The message that refuses a run because `path`, one of the files the run writes, is a
// symbolic link.
std::string symbolicLinkRefusal(const std::string &path);

// The message that refuses a run because `path` holds a character that the batch's
// interpreter cannot read from the batch file.
std::string interpreterCodePageRefusal(const std::string &path);

// The message that refuses a run because `path`, the batch file the run writes, is there but
// is no regular file.
std::string notRegularRefusal(const std::string &path);

// How the batch file names `path`: as it is when `problemOf` finds nothing against it, else
// by its short spelling `shortName(path)` (empty: none) when nothing is against that. Returns
// None with `spelling` set, or the problem of `path` itself when neither will do.
InterpreterPathProblem batchSpelling(
    const std::string &path,
    const std::function<InterpreterPathProblem(const std::string &)> &problemOf,
    const std::function<std::string(const std::string &)> &shortName, std::string *spelling);

// The message that refuses a run because neither `path` nor a short spelling of it suits the
// batch's interpreter.
std::string interpreterPathRefusal(const std::string &path, InterpreterPathProblem problem);

// A run writes runixo.bat and ixorunpage.htm beside the program; a symbolic link in the place
// of either (a folder unpacked from an archive may hold one) would have the run overwrite
// whatever the link leads to. Returns false, with `error` set to the message the user sees,
// when either is a symbolic link, one that leads nowhere included, or when runixo.bat is
// there but is no regular file (a FIFO would hold the run until something reads it).
bool runFilesAreNotLinks(const std::string &program, std::string *error,
                         const HostSyntax &syntax = hostSyntax());

// Creates `path` (or empties it) and writes `text` into it, never through a symbolic link: a
// link in its place is refused with symbolicLinkRefusal. Throws FileError.
void writeRunBatchFile(const std::string &path, const std::string &text);
