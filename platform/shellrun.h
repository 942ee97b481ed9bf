// Starting the run's batch file and watching its process. On Windows the shell starts the
// command interpreter in a console of its own; on POSIX the batch goes to the project's
// command interpreter (ixocmd), shown in a terminal window where the desktop has one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The full path of the first executable file `name` in the folders of `searchPath`
// (separated by ":"; on Windows by ";", with each extension of PATHEXT tried after the name
// as given, as SearchPathW does), or an empty text.
std::string findOnPath(const std::string &name, const std::string &searchPath);

// The interpreter that runs a batch file: on POSIX ixocmd in `editorFolder` (the editor's
// own folder) when it is there, else the first on PATH; on Windows %ComSpec%, else cmd.exe
// on PATH. An empty text when there is none.
std::string batchInterpreter(const std::string &editorFolder);

// `text` (UTF-8) as the batch's interpreter reads a batch file. Windows' cmd reads it in the
// console's code page, the OEM one (437 or 850 where the ANSI one is 1252), so the text is
// written in that; false when a character has no place in it. On POSIX the bytes stay as they
// are: ixocmd takes file names as the file system's bytes.
bool batchInterpreterBytes(const std::string &text, std::string *bytes);

// Why the batch's interpreter cannot take a path as it is.
enum class InterpreterPathProblem { None, TooLong, Unreadable };

// Whether the batch's interpreter can use `path` as it is. Windows' cmd cannot make a folder
// of MAX_PATH characters or more current and splice cannot open such a file (TooLong), and cmd
// reads the batch file in the OEM code page (Unreadable: a character it lacks, such as "€"
// where that is 437 or 850). On POSIX every path will do.
InterpreterPathProblem interpreterPathProblem(const std::string &path);

// The system's short (8.3) spelling of an existing file or folder (GetShortPathNameW), which
// names it in few ASCII characters; empty when there is none, and always on POSIX.
std::string shortPathName(const std::string &path);

// The batch calls splice, which its interpreter must find in the editor's own folder (the
// installation's, where splice lies beside the editor) or on PATH, and never in the current
// folder: the program's folder may hold an executable named splice that came with it. On
// Windows this process's environment, which cmd inherits, gets
// NoDefaultCurrentDirectoryInExePath (cmd then does not look in the current folder) and the
// editor's folder at the front of PATH (once); on POSIX nothing is done, since ixocmd looks
// beside itself first and never in the current folder.
void searchEditorFolderFirst(const std::string &editorFolder);

// The terminal that shows the batch's console: $TERMINAL, x-terminal-emulator, xterm, the
// first of them that `onPath` finds, as a full path; an empty text without a display
// (DISPLAY and WAYLAND_DISPLAY empty) or without any of them. `env` reads a variable.
// On Windows always empty: the interpreter opens a console of its own.
std::string chooseTerminal(const std::function<std::string(const char *)> &env,
                           const std::function<std::string(const std::string &)> &onPath);

// The same, from this process's environment and PATH.
std::string chooseTerminal();

// The process of one started batch file.
class ShellProcess {
public:
  ShellProcess() = default;
  ShellProcess(const ShellProcess &) = delete;
  ShellProcess &operator=(const ShellProcess &) = delete;
  ~ShellProcess() { close(); }

  // ShellExecuteExW with SEE_MASK_NOCLOSEPROCESS: starts `interpreter file` in the current
  // folder (on Windows "interpreter /c "file""). On POSIX with a `terminal`, as "terminal -e
  // interpreter file", which stays until the batch ends; without one, with empty standard
  // input (/dev/null) and this process's output, and told to report a document it cannot
  // open (see openFailures). Returns false, with `error` set, when the process cannot be
  // started.
  // On Windows a `commandFolder` (the editor's own) becomes the interpreter's current folder,
  // the batch named by its full path: cmd looks for a command in its current folder before
  // PATH, and not every cmd honours NoDefaultCurrentDirectoryInExePath (wine's does not), so
  // an executable named splice in the program's folder could otherwise still be taken. A
  // full path that cmd's command line cannot carry as it is (MAX_PATH or more, or a "%" it
  // would expand) keeps the program's folder current. POSIX ignores it (ixocmd never looks
  // in the current folder).
  bool start(const std::string &interpreter, const std::string &file,
             const std::string &terminal, std::string *error,
             const std::string &commandFolder = {});

  // GetExitCodeProcess: true while the process runs (STILL_ACTIVE).
  bool stillActive();

  // Once the process has ended: what the interpreter reported of documents it could not
  // open ("Cannot open PATH:\nREASON\n" for each), which a console would have shown. Only
  // on POSIX without a terminal; Windows' command interpreter shows its own error.
  std::string openFailures();

  // CloseHandle: lets go of the process; one that still runs goes on by itself.
  void close();

private:
  // The process id on POSIX, the process handle on Windows.
  std::intptr_t process_ = -1;
  bool ended_ = false;
  // POSIX: the read end of the interpreter's report, -1 when there is none.
  int report_ = -1;
};
