/*
 * Checks how a terminal is chosen and how ShellProcess starts an interpreter, directly or through
 * a terminal. The choice is tested with a made-up environment and search path. The start tests run
 * small shell scripts that write what they received to a file "out" beside themselves, which is
 * read once the process has ended.
 */
#include "platform/shellrun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

TEST(ConsoleChoice, TerminalVariableThenDebiansChoiceThenXtermOnlyWithADisplay) {
  using Env = std::map<std::string, std::string>;
  const std::map<std::string, std::string> installed = {
      {"myterm", "/usr/bin/myterm"},
      {"x-terminal-emulator", "/usr/bin/x-terminal-emulator"},
      {"xterm", "/usr/bin/xterm"}};
  const struct {
    Env env;
    std::vector<std::string> present;
    std::string expected;
  } cases[] = {
      {{{"DISPLAY", ":0"}, {"TERMINAL", "myterm"}}, {"myterm", "x-terminal-emulator", "xterm"},
       "/usr/bin/myterm"},
      {{{"DISPLAY", ":0"}}, {"x-terminal-emulator", "xterm"}, "/usr/bin/x-terminal-emulator"},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"TERMINAL", "gone"}}, {"xterm"}, "/usr/bin/xterm"},
      {{{"DISPLAY", ":0"}}, {}, ""},
      {{{"TERMINAL", "myterm"}}, {"myterm", "xterm"}, ""},  // no display, no console
  };
  for (const auto &c : cases) {
    const auto env = [&](const char *name) {
      const auto it = c.env.find(name);
      return it == c.env.end() ? std::string() : it->second;
    };
    // Finds a name only if the row lists it as present. In the third row "gone" and
    // x-terminal-emulator both give "", which leaves xterm.
    const auto onPath = [&](const std::string &name) {
      for (const auto &p : c.present)
        if (p == name) return installed.at(name);
      return std::string();
    };
    EXPECT_EQ(chooseTerminal(env, onPath), c.expected);
  }
}

class ShellStart : public testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("shellstart-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The temporary stream is closed at the end of its statement, before the script is run; Linux
  // refuses to execute a file still open for writing.
  fs::path script(const std::string &name, const std::string &body) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << "#!/bin/sh\n" << body;
    fs::permissions(p, fs::perms::owner_all);
    return p;
  }
  // Gives up after 500 polls, about 5 s, without reporting a failure, so a test must check the
  // result itself.
  static void waitFor(ShellProcess &p) {
    for (int i = 0; i < 500 && p.stillActive(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A file that is missing reads as "", so a script that never ran shows up as a mismatch in the
  // comparison.
  std::string read(const std::string &name) {
    std::stringstream s;
    s << std::ifstream(dir_ / name).rdbuf();
    return s.str();
  }

  fs::path dir_;
};

TEST_F(ShellStart, WithoutConsoleStandardInputIsEmptyAndTheEndIsSeen) {
  // With empty standard input, read meets the end of file: $line stays empty and $? is 1, the "[]"
  // and the "1" expected below. Were the input left open with nothing to read, the script would
  // hang. The last echo goes to descriptor 3, whose text openFailures() returns.
  const fs::path interp = script(
      "interp", "read line; echo \"[$line] $1 $2 $?\" > \"$(dirname \"$0\")/out\"; echo told >&3\n");
  ShellProcess p;
  std::string error;
  ASSERT_TRUE(p.start(interp.string(), "runixo.bat", "", &error)) << error;
  waitFor(p);
  EXPECT_FALSE(p.stillActive());
  // Told where to report a document it cannot open: the console's message has no window.
  EXPECT_EQ(read("out"), "[] --report-fd=3 runixo.bat 1\n");
  EXPECT_EQ(p.openFailures(), "told\n");
}

TEST_F(ShellStart, ATerminalRunsTheInterpreterWithDashE) {
  const fs::path term = script("term", "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/out\"\n");
  ShellProcess p;
  std::string error;
  ASSERT_TRUE(p.start("/opt/ixocmd", "runixo.bat", term.string(), &error)) << error;
  waitFor(p);
  EXPECT_EQ(read("out"), "-e\n/opt/ixocmd\nrunixo.bat\n");
}

TEST_F(ShellStart, AProgramThatCannotStartIsRefused) {
  ShellProcess p;
  std::string error;
  EXPECT_FALSE(p.start((dir_ / "missing").string(), "runixo.bat", "", &error));
  // The message has to name the program that could not be started.
  EXPECT_NE(error.find("missing"), std::string::npos);
  EXPECT_FALSE(p.stillActive());
}
