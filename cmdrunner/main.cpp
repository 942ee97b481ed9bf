// ixocmd BATCHFILE: runs the editor's batch file line by line as the Windows command
// interpreter does, without ever handing a line to a shell. Each line is echoed after a
// prompt (the current folder and ">"); a line that names a program runs it and waits for it
// (programs are looked for beside ixocmd itself, then on PATH, never in the current folder); a line
// that names a document opens it with the desktop's default application and goes on.

#include "cmdrunner/cmdline.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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

// Opens a document without waiting. The opener gets a session of its own and no console, so
// the browser it starts lives on when the console window closes at the end of the batch.
void openDocument(const std::string &path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd <= 2; ++fd)
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  std::vector<std::string> words = {"xdg-open", path};
  std::vector<char *> argv = argvOf(words);
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, "xdg-open", &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) say(2, "Cannot open " + path + ": xdg-open: " + std::strerror(rc) + "\n");
}

} // namespace

int main(int argc, char *argv[]) {
  if (argc != 2) {
    say(2, "usage: ixocmd BATCHFILE\n");
    return 2;
  }
  std::string bytes;
  if (!readFile(argv[1], &bytes)) {
    say(2, notRecognizedMessage(argv[1]));
    return 1;
  }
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
    case CommandKind::Document: openDocument(target.path); break;
    case CommandKind::NotFound: say(2, notRecognizedMessage(words[0].raw)); break;
    }
  }
  return 0;
}
