// The command interpreter's reading of one batch line: how it splits the line into words
// and how it finds the program (or document) the first word names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CommandWord {
  std::string text;  // the word as the program receives it: quotes removed, nothing expanded
  std::string raw;   // the word as the line writes it, quotes included
};

// Splits `line` as a Windows program splits its command line: words are separated by runs of
// characters with codes 1 to 32; a double quote starts a stretch that runs to the next double
// quote (or to the end) in which separators are ordinary characters, and the quotes are not
// part of the word; two double quotes at the start of a word are skipped, so they never make
// an empty word. There is no escape and no other syntax. A NUL byte ends the line.
std::vector<CommandWord> splitCommandLine(std::string_view line);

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
