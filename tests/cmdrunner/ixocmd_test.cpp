// The command interpreter program, run on a batch file in a folder of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path &p) {
  std::stringstream s;
  s << std::ifstream(p, std::ios::binary).rdbuf();
  return s.str();
}

void writeScript(const fs::path &p, const std::string &body) {
  std::ofstream(p) << "#!/bin/sh\n" << body;
  fs::permissions(p, fs::perms::owner_all);
}

} // namespace

TEST(Interpreter, EchoesRunsOpensAndGoesOnPastAMissingProgram) {
  const fs::path root = fs::path(testing::TempDir()) / ("ixocmd run-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path here = root / "prog folder";
  const fs::path stubs = root / "stubs";
  fs::create_directories(here);
  fs::create_directories(stubs);
  // A program on PATH that records the words it receives.
  writeScript(stubs / "tool", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> \"" +
                                 (root / "tool.log").string() + "\"\n");
  writeScript(stubs / "xdg-open", "printf '%s\\n' \"$@\" >> \"" + (root / "opened.log").string() +
                                      "\"\n");
  std::ofstream(here / "page.htm") << "<html></html>";
  const std::string page = (here / "page.htm").string();
  std::ofstream(here / "runixo.bat", std::ios::binary)
      << "tool \"a b\" c\r\n"
      << "missing \"x\" \"y\" \"z\"\r\n"
      << "\r\n"
      << "tool $HOME;touch pwned `id` > out\r\n"
      << "\"" << page << "\"\r\n";

  const std::string command = "cd '" + here.string() + "' && PATH='" + stubs.string() +
                              ":/usr/bin:/bin' '" IXOCMD_PATH "' runixo.bat > '" +
                              (root / "out.txt").string() + "' 2> '" +
                              (root / "err.txt").string() + "' < /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const std::string prompt = "\n" + here.string() + ">";
  EXPECT_EQ(readFile(root / "out.txt"),
            prompt + "tool \"a b\" c\n" + prompt + "missing \"x\" \"y\" \"z\"\n" + prompt +
                "tool $HOME;touch pwned `id` > out\n" + prompt + "\"" + page + "\"\n");
  EXPECT_EQ(readFile(root / "err.txt"),
            "'missing' is not recognized as an internal or external command,\n"
            "operable program or batch file.\n");
  // Words arrive as written, with nothing expanded or redirected.
  EXPECT_EQ(readFile(root / "tool.log"),
            "[a b]\n[c]\n[$HOME;touch]\n[pwned]\n[`id`]\n[>]\n[out]\n");
  EXPECT_FALSE(fs::exists(here / "pwned"));
  EXPECT_FALSE(fs::exists(here / "out"));

  // The document opener is not waited for.
  for (int i = 0; i < 500 && readFile(root / "opened.log").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(readFile(root / "opened.log"), page + "\n");
  fs::remove_all(root);
}

namespace {

// A folder of its own for one interpreter test, with a stand-in xdg-open that logs what it
// is asked to open.
struct InterpreterFolder {
  explicit InterpreterFolder(const std::string &name)
      : root(fs::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()))),
        here(root / "progs"), stubs(root / "stubs") {
    fs::remove_all(root);
    fs::create_directories(here);
    fs::create_directories(stubs);
    writeScript(stubs / "xdg-open",
                "printf '%s\\n' \"$@\" >> \"" + (root / "opened.log").string() + "\"\n");
  }
  ~InterpreterFolder() { fs::remove_all(root); }

  // Runs `interpreter` on `batch` (written as runixo.bat) in `here` with `path` as PATH.
  int run(const std::string &interpreter, const std::string &batch, const std::string &path) {
    std::ofstream(here / "runixo.bat", std::ios::binary) << batch;
    const std::string command = "cd '" + here.string() + "' && PATH='" + path + "' '" +
                                interpreter + "' runixo.bat > '" + (root / "out.txt").string() +
                                "' 2> '" + (root / "err.txt").string() + "' < /dev/null";
    return std::system(command.c_str());
  }

  std::string waitForOpened(std::size_t lines) {
    std::string log;
    for (int i = 0; i < 500; ++i) {
      log = readFile(root / "opened.log");
      if (static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n')) >= lines) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return log;
  }

  fs::path root, here, stubs;
};

} // namespace

// On FAT, NTFS and SMB mounts every file is executable: a page is still opened, never run,
// even when its first line is "#!".
TEST(Interpreter, OpensAnExecutablePageAndNeverRunsIt) {
  InterpreterFolder f("ixocmd page");
  const fs::path marker = f.root / "ran";
  for (const char *name : {"ixorunpage.htm", "page.HTML", "run.sh"})
    writeScript(f.here / name, "touch '" + marker.string() + "'\n");
  const std::string page = (f.here / "ixorunpage.htm").string();
  ASSERT_EQ(f.run(IXOCMD_PATH,
                  "\"" + page + "\"\r\npage.HTML\r\nrun.sh x\r\n./run.sh\r\n",
                  f.stubs.string() + ":/usr/bin:/bin"),
            0);
  const std::string here = f.here.string();
  // The openers are not waited for, so they may log in any order.
  std::istringstream log(f.waitForOpened(4));
  std::vector<std::string> opened;
  for (std::string line; std::getline(log, line);) opened.push_back(line);
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(opened, (std::vector<std::string>{"./run.sh", page, here + "/page.HTML",
                                              here + "/run.sh"}));
  EXPECT_EQ(readFile(f.root / "err.txt"), "");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(marker));
}

// An editor started by its full path with its folder not on PATH: the interpreter installed
// beside it finds splice beside itself, before PATH and never in the program's folder.
TEST(Interpreter, FindsAProgramBesideItselfFirst) {
  InterpreterFolder f("ixocmd beside");
  const fs::path bin = f.root / "prefix" / "bin";
  fs::create_directories(bin);
  // A copy, not a link: the interpreter's own folder is where its file really lies.
  fs::copy_file(IXOCMD_PATH, bin / "ixocmd");
  writeScript(bin / "splice",
              "printf '%s|' \"$@\" > \"" + (f.root / "splice.log").string() + "\"\n");
  ASSERT_EQ(f.run((bin / "ixocmd").string(), "splice \"a b\" c\r\n",
                  f.stubs.string() + ":/usr/bin:/bin"),
            0);
  EXPECT_EQ(readFile(f.root / "splice.log"), "a b|c|");
  EXPECT_EQ(readFile(f.root / "err.txt"), "");

  // The installation's own splice comes before PATH's, and one planted in the program's
  // folder never runs, not even through an empty or "." entry of PATH.
  const fs::path other = f.root / "other";
  fs::create_directories(other);
  const fs::path mark = f.root / "planted-ran";
  writeScript(other / "splice", "touch '" + mark.string() + "'\n");
  writeScript(f.here / "splice", "touch '" + mark.string() + "'\n");
  ASSERT_EQ(f.run((bin / "ixocmd").string(), "splice p\r\n",
                  ":.:" + other.string() + ":/usr/bin:/bin"),
            0);
  EXPECT_EQ(readFile(f.root / "splice.log"), "p|");
  EXPECT_FALSE(fs::exists(mark));
}

// An opener that fails at once is told of in the console, and on the report descriptor the
// editor gives when there is no console; one that goes on (the browser it started) is left
// to run, writing to its output as long as it likes, and the batch goes on without it.
TEST(Interpreter, TellsOfAnOpenerThatFailsAndLeavesOneThatRuns) {
  InterpreterFolder f("ixocmd opener");
  std::ofstream(f.here / "page.htm") << "<html></html>";
  const std::string page = (f.here / "page.htm").string();
  const std::string report = (f.root / "report.txt").string();
  const auto run = [&](const std::string &opener) {
    writeScript(f.stubs / "xdg-open", opener);
    std::ofstream(f.here / "runixo.bat", std::ios::binary) << "\"" << page << "\"\r\n";
    const std::string command = "cd '" + f.here.string() + "' && PATH='" + f.stubs.string() +
                                "' '" IXOCMD_PATH "' --report-fd=3 runixo.bat > /dev/null 2> '" +
                                (f.root / "err.txt").string() + "' 3> '" + report + "' < /dev/null";
    return std::system(command.c_str());
  };

  ASSERT_EQ(run("echo 'Running as root without --no-sandbox is not supported.' >&2\nexit 1\n"), 0);
  const std::string told = "Cannot open " + page + ":\nRunning as root without --no-sandbox is not supported.\n";
  EXPECT_EQ(readFile(f.root / "err.txt"), told);
  EXPECT_EQ(readFile(report), told);

  // Still running after the few seconds it is watched, and writing after the interpreter ended.
  const fs::path late = f.root / "late";
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(run("echo starting >&2\n/bin/sleep 4\necho still here >&2\n: > '" + late.string() + "'\n"), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(3900));
  EXPECT_EQ(readFile(f.root / "err.txt"), "");
  EXPECT_EQ(readFile(report), "");
  EXPECT_FALSE(fs::exists(late));
  for (int i = 0; i < 300 && !fs::exists(late); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(fs::exists(late)) << "the opener met a closed output";
}
