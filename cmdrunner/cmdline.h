// The command interpreter's reading of one batch line: how it finds the program (or document)
// the first word names. The line splits into words as a Windows program splits its command
// line, which is splice's reading of its own (splitCommandWords, splice/cmdline.h).
#pragma once

#include "splice/cmdline.h"

#include <string>
#include <string_view>
#include <vector>

enum class CommandKind { Program, Document, NotFound };

struct CommandTarget {
  CommandKind kind = CommandKind::NotFound;
  std::string path;  // the file to start or to open
};

// Whether a command word may name a program: its file name (the text after the last "/") has
// no extension, or one of the Windows program extensions .exe, .com, .bat and .cmd in any
// case. The extension is the text from the last "." on; a name that ends in "." has none.
// Any other name is a document, whatever its execute bit: on FAT, NTFS and SMB mounts every
// file is executable, and a page must never run as a script.
bool isProgramName(const std::string &name);

// What the first word of a line names. A word holding "/" is a path: an executable file there
// whose name is a program name is a program, any other regular file a document. A bare
// program name is a program when an executable file of that name lies in `ownFolder` (the
// interpreter's own, where the tools installed with it lie), else in the first folder of
// `searchPath` (folders separated by ":"; empty and relative entries are passed over) that
// holds one. It is never looked for in the current folder, unless that is `ownFolder`: the
// program's folder may hold files from anyone. Failing that, and for any other bare name, a
// regular file of that name in the current folder is a document.
CommandTarget findCommand(const std::string &name, const std::string &searchPath,
                          const std::string &ownFolder = {});

// "'<word>' is not recognized as an internal or external command,\noperable program or batch
// file.\n" with the word as the line writes it.
std::string notRecognizedMessage(const std::string &rawWord);

// The lines of a batch file: each ends at LF; a CR before the LF is not part of the line;
// a last line without LF still counts.
std::vector<std::string> batchLines(std::string_view fileBytes);
