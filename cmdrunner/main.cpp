// ixocmd [--report-fd=N] BATCHFILE: runs the editor's batch file line by line as the Windows command
// interpreter does, without ever handing a line to a shell. Each line is echoed after a
// prompt (the current folder and ">"); a line that names a program runs it and waits for it
// (programs are looked for beside ixocmd itself, then on PATH, never in the current folder); a line
// that names a document opens it with the desktop's default application and goes on, after
// telling of an opener that failed at once.

#include "cmdrunner/cmdline.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

void say(int fd, const std::string &text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

bool readFile(const char *path, std::string *bytes) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes->append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

std::string prompt() {
  std::string buf(4096, '\0');
  if (::getcwd(buf.data(), buf.size()) == nullptr) return ">";
  return std::string(buf.c_str()) + ">";
}

// The folder of this program's own file, where the tools installed with it lie; an empty
// text when the system does not say.
std::string ownFolder() {
  std::string buf(4096, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < buf.size()) {
      buf.resize(static_cast<std::size_t>(n));
      break;
    }
    if (buf.size() > (1u << 20)) return {};
    buf.resize(buf.size() * 2);
  }
  const auto slash = buf.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : buf.substr(0, slash);
}

std::vector<char *> argvOf(std::vector<std::string> &words) {
  std::vector<char *> argv;
  for (std::string &w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return argv;
}

// Runs a program in the console and waits for it, as the interpreter does for console tools.
void runProgram(const std::string &path, std::vector<std::string> words) {
  std::vector<char *> argv = argvOf(words);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    say(2, "Cannot start " + path + ": " + std::strerror(rc) + "\n");
    return;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// How long an opener may take to fail before it counts as started: a browser that cannot
// start (Chromium run as root without its sandbox flag, a broken association) says so and
// ends within a few seconds; one that runs is left to run.
constexpr int kOpenerWindowMs = 3000;
// The most of an opener's words kept for its message.
constexpr std::size_t kOpenerMessageLimit = 2000;

// Reads the rest of an opener's output for as long as anything holds the other end (the
// browser it started), so that what it writes never meets a closed pipe. A process of its
// own, in a session of its own, that outlives the console.
void drainInBackground(int fd, int reportFd) {
  const pid_t pid = ::fork();
  if (pid != 0) return;  // the interpreter goes on (or, with no fork, the opener meets EPIPE)
  if (reportFd >= 0) ::close(reportFd);
  ::setsid();
  const int null = ::open("/dev/null", O_RDWR);
  for (int std = 0; std <= 2 && null >= 0; ++std) ::dup2(null, std);
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0 || (n < 0 && errno == EINTR)) continue;
    break;
  }
  ::_exit(0);
}

// Starts the opener, without a console and in a session of its own (the browser lives on
// when the console window closes), and watches it for a short while. Gives an empty text
// when it runs or ended well, else why it failed: what it said, or how it ended.
std::string startOpener(const std::string &path, int reportFd) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return std::string("xdg-open: ") + std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  std::vector<std::string> words = {"xdg-open", path};
  std::vector<char *> argv = argvOf(words);
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, "xdg-open", &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (rc != 0) {
    ::close(out[0]);
    return std::string("xdg-open: ") + std::strerror(rc);
  }
  std::string said;
  const auto keep = [&](const char *bytes, ssize_t n) {
    if (n > 0 && said.size() < kOpenerMessageLimit)
      said.append(bytes, std::min(static_cast<std::size_t>(n), kOpenerMessageLimit - said.size()));
  };
  bool open = true;  // the output's other end is still held
  int status = 0;
  bool ended = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenerWindowMs);
  while (!ended && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    const int ready = open ? ::poll(&p, 1, 20) : (::usleep(20000), 0);
    if (ready > 0) {
      char buf[4096];
      const ssize_t n = ::read(out[0], buf, sizeof buf);
      if (n == 0) open = false;
      keep(buf, n);
    }
    ended = ::waitpid(pid, &status, WNOHANG) == pid;
  }
  if (ended) {
    // What it wrote before it ended is all in the pipe by now.
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf)) > 0) keep(buf, n);
    if (n == 0) open = false;
    ::fcntl(out[0], F_SETFL, 0);
  } else {
    // Still running: the opener is left to run, and is reaped by the system when this
    // interpreter ends.
    said.clear();
  }
  if (open) drainInBackground(out[0], reportFd);
  ::close(out[0]);
  if (!ended || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) return {};
  while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
  if (!said.empty()) return said;
  if (WIFEXITED(status)) return "xdg-open ended with exit status " + std::to_string(WEXITSTATUS(status));
  return "xdg-open was ended by signal " + std::to_string(WTERMSIG(status));
}

// Opens a document without waiting for the application. An opener that fails at once is
// told of in the console, and to the editor through `reportFd` when it gave one (it has no
// console to show it then).
void openDocument(const std::string &path, int reportFd, bool *failed) {
  const std::string reason = startOpener(path, reportFd);
  if (reason.empty()) return;
  const std::string message = "Cannot open " + path + ":\n" + reason + "\n";
  say(2, message);
  if (reportFd >= 0) say(reportFd, message);
  *failed = true;
}

// Reads the report descriptor given as "--report-fd=N"; -1 for none.
int reportFdOf(const std::string &option) {
  const std::string prefix = "--report-fd=";
  if (option.compare(0, prefix.size(), prefix) != 0 || option.size() == prefix.size()) return -2;
  int fd = 0;
  for (std::size_t i = prefix.size(); i < option.size(); ++i) {
    if (option[i] < '0' || option[i] > '9' || fd > 1000000) return -2;
    fd = fd * 10 + (option[i] - '0');
  }
  // Not for the programs the batch runs.
  if (::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) return -1;
  return fd;
}

} // namespace

int main(int argc, char *argv[]) {
  int reportFd = -1;
  if (argc == 3) reportFd = reportFdOf(argv[1]);
  if ((argc != 2 && argc != 3) || reportFd == -2) {
    say(2, "usage: ixocmd [--report-fd=N] BATCHFILE\n");
    return 2;
  }
  const char *batchFile = argv[argc - 1];
  std::string bytes;
  if (!readFile(batchFile, &bytes)) {
    say(2, notRecognizedMessage(batchFile));
    return 1;
  }
  bool openFailed = false;
  // The whole file is read at once: a later run may rewrite it while this one goes on.
  const char *searchPath = std::getenv("PATH");
  const std::string besideMe = ownFolder();
  for (const std::string &line : batchLines(bytes)) {
    std::vector<CommandWord> words = splitCommandWords(line);
    if (words.empty()) continue;
    const std::size_t lead = line.find_first_not_of(
        "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15"
        "\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f\x20");
    say(1, "\n" + prompt() + line.substr(lead) + "\n");
    const CommandTarget target = findCommand(words[0].text, searchPath ? searchPath : "", besideMe);
    switch (target.kind) {
    case CommandKind::Program: {
      std::vector<std::string> args;
      for (const CommandWord &w : words) args.push_back(w.text);
      runProgram(target.path, std::move(args));
      break;
    }
    case CommandKind::Document: openDocument(target.path, reportFd, &openFailed); break;
    case CommandKind::NotFound: say(2, notRecognizedMessage(words[0].raw)); break;
    }
  }
  // A console window closes with the batch: the message stays until it has been read.
  if (openFailed && reportFd < 0 && ::isatty(0)) {
    say(1, "\nPress Enter to close this window.");
    char c = 0;
    while (::read(0, &c, 1) == 1 && c != '\n') {
    }
  }
  return 0;
}
