// The command interpreter program, run on a batch file in a folder of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Runs the built interpreter on a five-line batch file and compares everything it leaves behind:
// echoed prompts, error text, the words its programs received and the page handed to the opener.
// Small shell scripts stand in for the programs and append their arguments to log files, which
// readFile reads back. A file that does not exist yet reads as an empty string, and the polling at
// the end relies on that.
std::string readFile(const fs::path &p) {
  std::stringstream s;
  s << std::ifstream(p, std::ios::binary).rdbuf();
  return s.str();
}

// The temporary stream closes at the end of its statement, so the script is complete before it is
// made executable and run.
void writeScript(const fs::path &p, const std::string &body) {
  std::ofstream(p) << "#!/bin/sh\n" << body;
  fs::permissions(p, fs::perms::owner_all);
}

} // namespace

TEST(Interpreter, EchoesRunsOpensAndGoesOnPastAMissingProgram) {
  // The process id keeps parallel runs apart, and the space in the name puts quoting of paths to
  // the test.
  const fs::path root = fs::path(testing::TempDir()) / ("ixocmd run-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path here = root / "prog folder";
  const fs::path stubs = root / "stubs";
  fs::create_directories(here);
  fs::create_directories(stubs);
  // A program in the current folder that records the words it receives.
  writeScript(here / "tool", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> \"" +
                                 (root / "tool.log").string() + "\"\n");
  writeScript(stubs / "xdg-open", "printf '%s\\n' \"$@\" >> \"" + (root / "opened.log").string() +
                                      "\"\n");
  std::ofstream(here / "page.htm") << "<html></html>";
  const std::string page = (here / "page.htm").string();
  std::ofstream(here / "runixo.bat", std::ios::binary)
      << "tool \"a b\" c\r\n"
      << "splice \"x\" \"y\" \"z\"\r\n"
      << "\r\n"
      << "tool $HOME;touch pwned `id` > out\r\n"
      << "\"" << page << "\"\r\n";

  const std::string command = "cd '" + here.string() + "' && PATH='" + stubs.string() +
                              ":/usr/bin:/bin' '" IXOCMD_PATH "' runixo.bat > '" +
                              (root / "out.txt").string() + "' 2> '" +
                              (root / "err.txt").string() + "' < /dev/null";
  // Status 0 is expected although the splice line fails.
  ASSERT_EQ(std::system(command.c_str()), 0);

  const std::string prompt = "\n" + here.string() + ">";
  // Five lines give four prompts: the blank one echoes nothing, and the carriage returns are gone.
  EXPECT_EQ(readFile(root / "out.txt"),
            prompt + "tool \"a b\" c\n" + prompt + "splice \"x\" \"y\" \"z\"\n" + prompt +
                "tool $HOME;touch pwned `id` > out\n" + prompt + "\"" + page + "\"\n");
  EXPECT_EQ(readFile(root / "err.txt"),
            "'splice' is not recognized as an internal or external command,\n"
            "operable program or batch file.\n");
  // Words arrive as written, with nothing expanded or redirected.
  EXPECT_EQ(readFile(root / "tool.log"),
            "[a b]\n[c]\n[$HOME;touch]\n[pwned]\n[`id`]\n[>]\n[out]\n");
  EXPECT_FALSE(fs::exists(here / "pwned"));
  EXPECT_FALSE(fs::exists(here / "out"));

  // The document opener is not waited for.
  for (int i = 0; i < 500 && readFile(root / "opened.log").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // One line in the log means one call with the whole path as a single word, its spaces kept.
  EXPECT_EQ(readFile(root / "opened.log"), page + "\n");
  fs::remove_all(root);
}
