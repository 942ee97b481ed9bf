// Starting the run's batch file and watching its process: the editor's stand-in for the
// Windows shell. The batch goes to the project's command interpreter, shown in a terminal
// window where the desktop has one.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

// The full path of the first executable file `name` in the folders of `searchPath`
// (separated by ":"), or an empty text.
std::string findOnPath(const std::string &name, const std::string &searchPath);

// The terminal that shows the batch's console: $TERMINAL, x-terminal-emulator, xterm, the
// first of them that `onPath` finds, as a full path; an empty text without a display
// (DISPLAY and WAYLAND_DISPLAY empty) or without any of them. `env` reads a variable.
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

  // ShellExecuteEx: starts `interpreter file` in the current folder. With a `terminal`, as
  // "terminal -e interpreter file", which stays until the batch ends; without one, with empty
  // standard input (/dev/null) and this process's output. Returns false, with `error` set,
  // when the process cannot be started.
  bool start(const std::string &interpreter, const std::string &file,
             const std::string &terminal, std::string *error);

  // GetExitCodeProcess: true while the process runs (STILL_ACTIVE).
  bool stillActive();

  // CloseHandle: lets go of the process; one that still runs goes on by itself.
  void close();

private:
  pid_t pid_ = -1;
  bool ended_ = false;
};
