/*
 * Finds the interpreter and a terminal for a batch file, starts them with posix_spawn and follows
 * the child without blocking. Without a terminal a pipe carries the interpreter's report: start()
 * hands the child the write end, stillActive() notices the end and reaps the child, and only then
 * does openFailures() read the pipe. A ShellProcess follows one child at a time.
 */
#include "platform/shellrun.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {
bool isRegular(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

std::string findOnPath(const std::string &name, const std::string &searchPath) {
  if (name.empty()) return {};
  std::size_t from = 0;
  // With `<=` a colon at the end still yields its empty entry: for "/bin:" (5 characters) `from`
  // becomes 5 and "./" is tried last.
  while (from <= searchPath.size()) {
    const auto colon = searchPath.find(':', from);
    const auto end = colon == std::string::npos ? searchPath.size() : colon;
    // An empty entry is the current folder.
    std::string candidate = end > from ? searchPath.substr(from, end - from) : std::string(1, '.');
    if (candidate.back() != '/') candidate.push_back('/');
    candidate.append(name);
    struct stat st {};
    // The execute bit alone would also let a folder through, since there it means permission to
    // enter.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    if (colon == std::string::npos) break;
    from = colon + 1;
  }
  return {};
}

std::string batchInterpreter(const std::string &editorFolder) {
  const std::string beside = editorFolder + "/ixocmd";
  if (::access(beside.c_str(), X_OK) == 0 && isRegular(beside)) return beside;
  const char *path = std::getenv("PATH");
  return findOnPath("ixocmd", path ? path : "");
}

bool batchInterpreterBytes(const std::string &text, std::string *bytes) {
  *bytes = text;
  return true;
}

InterpreterPathProblem interpreterPathProblem(const std::string &) {
  return InterpreterPathProblem::None;
}

std::string shortPathName(const std::string &) { return {}; }

void searchEditorFolderFirst(const std::string &) {}

std::string chooseTerminal(const std::function<std::string(const char *)> &env,
                           const std::function<std::string(const std::string &)> &onPath) {
  if (env("DISPLAY").empty() && env("WAYLAND_DISPLAY").empty()) return {};
  for (const std::string &name : {env("TERMINAL"), std::string("x-terminal-emulator"),
                                  std::string("xterm")}) {
    if (name.empty()) continue;
    const bool given = name.find('/') != std::string::npos;
    // A name with a slash is taken as a path and checked directly; only a bare name is sought
    // through `onPath`.
    const std::string path = given ? (::access(name.c_str(), X_OK) == 0 ? name : "") : onPath(name);
    if (!path.empty()) return path;
  }
  return {};
}

std::string chooseTerminal() {
  const auto env = [](const char *name) {
    const char *value = std::getenv(name);
    return std::string(value ? value : "");
  };
  const std::string searchPath = env("PATH");
  return chooseTerminal(env, [&](const std::string &name) { return findOnPath(name, searchPath); });
}

bool ShellProcess::start(const std::string &interpreter, const std::string &file,
                         const std::string &terminal, std::string *error,
                         const std::string &) {
  // Drops the previous child and its unread report, so openFailures() has to be called before the
  // next start.
  close();
  // Without a console the interpreter reports a document it cannot open on descriptor 3.
  constexpr int kReportFd = 3;
  // Both ends stay -1 with a terminal or when the pipe cannot be made; the batch then starts
  // without --report-fd.
  int report[2] = {-1, -1};
  if (terminal.empty() && ::pipe2(report, O_CLOEXEC) == 0 && report[1] == kReportFd) {
    // dup2 onto itself would keep the close-on-exec flag.
    const int moved = ::fcntl(report[1], F_DUPFD_CLOEXEC, kReportFd + 1);
    ::close(report[1]);
    report[1] = moved;
  }
  std::vector<std::string> words;
  if (!terminal.empty()) words = {terminal, "-e"};
  words.push_back(interpreter);
  if (report[1] >= 0) words.push_back("--report-fd=" + std::to_string(kReportFd));
  words.push_back(file);
  std::vector<char *> argv;
  // These pointers lead into `words`, which must stay unchanged until the spawn is done.
  for (std::string &w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Without a console the batch reads nothing: a prompt waiting for Enter returns at once.
  if (terminal.empty()) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The copy on descriptor 3 lacks the close-on-exec flag, so it alone of the pipe's descriptors
  // reaches the interpreter.
  if (report[1] >= 0) posix_spawn_file_actions_adddup2(&actions, report[1], kReportFd);
  pid_t pid = -1;
  // posix_spawn returns the error number instead of setting errno, and does not search PATH for
  // argv[0].
  const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copy; while this one stayed open, the reader would never see the end of
  // the pipe.
  if (report[1] >= 0) ::close(report[1]);
  if (rc != 0) {
    if (report[0] >= 0) ::close(report[0]);
    if (error) *error = words[0] + ": " + std::strerror(rc);
    return false;
  }
  process_ = pid;
  ended_ = false;
  report_ = report[0];
  return true;
}

std::string ShellProcess::openFailures() {
  // Reading drains the pipe, so a second call for the same child returns an empty text.
  if (report_ < 0 || stillActive()) return {};
  // The interpreter has ended, so all it wrote is there; nothing else holds the other end.
  ::fcntl(report_, F_SETFL, O_NONBLOCK);
  std::string text;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(report_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  return text;
}

bool ShellProcess::stillActive() {
  if (process_ < 0 || ended_) return false;
  int status = 0;
  pid_t r;
  do {
    // Once this has reaped the child the system may reuse its id, so `ended_` keeps later calls
    // from waiting on it again.
    r = ::waitpid(static_cast<pid_t>(process_), &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return true;
  ended_ = true;  // ended (or no longer ours to wait for)
  return false;
}

void ShellProcess::close() {
  // A process that still runs is not stopped; it is reaped by whoever outlives it.
  process_ = -1;
  ended_ = false;
  if (report_ >= 0) ::close(report_);
  report_ = -1;
}
