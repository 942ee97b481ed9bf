// Runs the built splice on small files and checks the page it writes, what it prints and
// its exit code.
#include "copycases.h"
#include "runprocess.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::string_literals;
using testsupport::put;
using testsupport::slurp;

namespace {

// Follows each message that waits for Enter; WaitForEnter also reads up to it to know that the
// tool has reached its wait.
const std::string kPrompt = "\r\n\r\n   ...press   Enter   to end the program.\r\n";

// A fresh folder of the build for the running test.
fs::path scratch() {
  // The folder is named after suite and test, so two tests never share one. A second call in the
  // same test wipes the first folder, which is how the tables below get a clean start for each
  // row.
  const auto *info = testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::path(SPLICE_SCRATCH) / (std::string(info->test_suite_name()) + "." + info->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// No input is passed, so the child finds its standard input at its end at once and the prompt's
// wait for Enter does not hold up the test.
ProcessResult splice(const fs::path &dir, const std::vector<std::string> &args,
                     const std::string &program = SPLICE_BINARY) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProcess(argv, dir.string());
}

// In the tool's order: the page, the source to insert, the output.
const std::vector<std::string> kArgs = {"page.htm", "prog.ixo", "out.htm"};

// True when `out` is the input/output failure report for `module` with `text`.
::testing::AssertionResult isReport(const std::string &out, const std::string &module,
                                    const std::string &text) {
  // The report has LF alone after the address line but CR LF at its very end. Between head and
  // tail stand exactly 8 digits, with capital letters only.
  const std::string head = "Exception EInOutError in module " + module + " at ";
  const std::string tail = ".\n" + text + ".\r\n";
  // The size is compared first, so head, digits and tail cannot overlap and substr stays within
  // the text.
  const bool ok = out.size() == head.size() + 8 + tail.size() && out.starts_with(head) &&
                  out.ends_with(tail) &&
                  out.substr(head.size(), 8).find_first_not_of("0123456789ABCDEF") == std::string::npos;
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not the report of \"" << text << "\": " << ::testing::PrintToString(out);
}

} // namespace

TEST(SpliceCopy, WritesPageWithProgramInEachTextarea) {
  const auto cases = spliceCopyCases();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const auto dir = scratch();
    put(dir / "page.htm", c.page);
    // Rows without a source leave prog.ixo absent.
    if (c.source) put(dir / "prog.ixo", *c.source);
    // Old content in the output shows whether the file is emptied: where the new page is shorter,
    // leftover bytes would show at its end.
    put(dir / "out.htm", "an older and longer page that must go away entirely\r\n");
    const auto r = splice(dir, kArgs);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    const std::string written = slurp(dir / "out.htm");
    // Long pages are compared without printing them, so that a failure does not flood the log.
    if (c.expected.size() < 4096)
      EXPECT_EQ(written, c.expected);
    else
      EXPECT_TRUE(written == c.expected) << "the " << c.expected.size() << " bytes expected differ";
  }
}

TEST(SpliceMessages, ShowMessageAnswerEmptyInputAndExitZero) {
  // Before the textarea come more bytes than any small output buffer holds.
  std::string before;
  // Ten lines of 15 bytes and thirty of 16 make 630 bytes.
  for (int i = 0; i < 40; ++i) before += "<p>line " + std::to_string(i) + "</p>\r\n";
  // The closing tag shares the line with the opening one, yet the rows with a missing source
  // expect the output to stop right after the opening tag, with CR LF added.
  const std::string page = before + "<textarea id=program></textarea>\n<p>after</p>\n";
  // Rows that expect this text back show that the parameters and the page are checked before the
  // output is emptied.
  const std::string kept = "keep me\r\n";
  struct Case {
    const char *what;
    std::vector<std::string> args;
    std::string message;
    std::string output; // out.htm afterwards
  };
  const std::vector<Case> cases = {
      {"no parameters", {}, " - SPLICE needs 3 parameters", kept},
      {"two parameters", {"page.htm", "prog.ixo"}, " - SPLICE needs 3 parameters", kept},
      {"four parameters", {"page.htm", "prog.ixo", "out.htm", "x"}, " - SPLICE needs 3 parameters", kept},
      {"output named as the page", {"out.htm", "prog.ixo", "out.htm"}, "param 3 cant be same as param 1", kept},
      {"that test comes before the page's", {"none.htm", "prog.ixo", "none.htm"},
       "param 3 cant be same as param 1", kept},
      {"page missing", {"none.htm", "prog.ixo", "out.htm"}, "none.htm not found!", kept},
      {"page is a folder", {"folder", "prog.ixo", "out.htm"}, "folder not found!", kept},
      {"source missing: every line before it is kept", {"page.htm", "none.ixo", "out.htm"},
       "none.ixo that you are inserting does not exist", before + "<textarea id=program>\r\n"},
      {"source is a folder", {"page.htm", "folder", "out.htm"},
       "folder that you are inserting does not exist", before + "<textarea id=program>\r\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const auto dir = scratch();
    put(dir / "page.htm", page);
    put(dir / "prog.ixo", "p\n");
    put(dir / "out.htm", kept);
    fs::create_directory(dir / "folder");
    const auto r = splice(dir, c.args);
    // These messages are ordinary endings with code 0; only the input/output failures further down
    // exit with 1.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, c.message + kPrompt);
    EXPECT_EQ(slurp(dir / "out.htm"), c.output);
  }
}

TEST(SpliceMessages, WaitForEnter) {
  // The pipes are made by hand because runProcess closes the child's input at once, and end of
  // input would end the wait just as Enter does.
  const auto dir = scratch();
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    // One parameter is already a wrong count, so the tool goes straight to its message and needs
    // no files.
    execl(SPLICE_BINARY, SPLICE_BINARY, "one", static_cast<char *>(nullptr));
    _exit(127);
  }
  close(in[0]);
  // With the parent's copy of the write end closed, read gives 0 if the child ends early, and the
  // assertion below fails instead of blocking for good.
  close(out[1]);
  std::string shown;
  char buf[256];
  // The text may arrive in several pieces, so it is gathered until the whole prompt has come.
  while (!shown.ends_with(kPrompt)) {
    const ssize_t n = read(out[0], buf, sizeof buf);
    ASSERT_GT(n, 0) << "ended before the prompt: " << shown;
    shown.append(buf, static_cast<size_t>(n));
  }
  // Gives a tool that does not wait the time to exit; waitpid with WNOHANG then returns 0 only
  // while the child still runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "did not wait for Enter";
  ASSERT_EQ(write(in[1], "\n", 1), 1);
  close(in[1]);
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close(out[0]);
}

TEST(SpliceIoFailures, ReportAndExitOneWithoutHarmingInputs) {
  const std::string page = "<p>before</p>\n<textarea>\n<p>after</p>\n";
  const std::string source = "program line\n";
  struct Case {
    const char *what;
    // May be empty, for rows that need nothing beyond the page and the source; it is tested before
    // the call.
    std::function<void(const fs::path &)> setUp;
    std::vector<std::string> args;
    std::string text;
    std::optional<std::string> output; // out.htm afterwards; nullopt: absent
  };
  // The checks look at out.htm even where a row writes under another name, hence the nullopt
  // there. Where out.htm is a link, reading it gives the page's or source's own bytes, so a full
  // text shows that nothing was emptied through the link. In the last row the clash comes up only
  // at the textarea, so the lines before it are already written.
  const std::vector<Case> cases = {
      {"output folder missing", {}, {"page.htm", "prog.ixo", "nofolder/out.htm"}, "Invalid filename", std::nullopt},
      // An existing folder cannot be opened for writing, not even by root.
      {"output is a folder", [](const fs::path &d) { fs::create_directory(d / "outdir"); },
       {"page.htm", "prog.ixo", "outdir"}, "File access denied", std::nullopt},
      {"output is the page, other spelling", {}, {"page.htm", "prog.ixo", "./page.htm"}, "I/O error 32", std::nullopt},
      {"output is the page, symbolic link", [](const fs::path &d) { fs::create_symlink("page.htm", d / "out.htm"); },
       kArgs, "I/O error 32", page},
      {"output is the page, hard link", [](const fs::path &d) { fs::create_hard_link(d / "page.htm", d / "out.htm"); },
       kArgs, "I/O error 32", page},
      {"output is the source, other spelling", {}, {"page.htm", "prog.ixo", "../" + std::string("%DIR%") + "/prog.ixo"},
       "I/O error 32", std::nullopt},
      {"output is the source, symbolic link", [](const fs::path &d) { fs::create_symlink("prog.ixo", d / "out.htm"); },
       kArgs, "I/O error 32", source},
      {"output is the source, hard link", [](const fs::path &d) { fs::create_hard_link(d / "prog.ixo", d / "out.htm"); },
       kArgs, "I/O error 32", source},
      {"source is the output being written", {}, {"page.htm", "out.htm", "out.htm"}, "I/O error 32",
       "<p>before</p>\r\n<textarea>\r\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const auto dir = scratch();
    put(dir / "page.htm", page);
    put(dir / "prog.ixo", source);
    if (c.setUp) c.setUp(dir);
    auto args = c.args;
    // The folder's name is known only once scratch() has run, so the table holds %DIR% and the row
    // ends up with a path that leaves the folder and comes back into it.
    for (auto &a : args)
      if (auto at = a.find("%DIR%"); at != std::string::npos) a.replace(at, 5, dir.filename().string());
    const auto r = splice(dir, args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(isReport(r.out, "splice", c.text));
    EXPECT_EQ(slurp(dir / "page.htm"), page);
    EXPECT_EQ(slurp(dir / "prog.ixo"), source);
    // symlink_status does not follow links, so even a link that leads nowhere would count as
    // present.
    if (c.output)
      EXPECT_EQ(slurp(dir / "out.htm"), *c.output);
    else
      EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "out.htm")));
  }
}

TEST(SpliceIoFailures, ReportNamesTheToolByItsOwnFileName) {
  const auto dir = scratch();
  // The link has another name than the program it leads to, so the report must take its module
  // name from how the tool was started.
  fs::create_symlink(SPLICE_BINARY, dir / "pagetool");
  put(dir / "page.htm", "<p>\n");
  // prog.ixo is never made: the output's folder is missing, and that failure has to come before
  // the source matters.
  const auto r = splice(dir, {"page.htm", "prog.ixo", "nofolder/out.htm"}, (dir / "pagetool").string());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(isReport(r.out, "pagetool", "Invalid filename"));
}

namespace {

// splice started by bash after `limit` (such as "ulimit -f 10"), as a person would try it.
ProcessResult spliceLimited(const fs::path &dir, const std::string &limit,
                            const std::vector<std::string> &args) {
  // bash takes the program as $0 and the rest as "$@", so file names are not parsed again by the
  // shell. exec puts splice in bash's place, under the same limit and with its own exit code; if
  // the limit cannot be set, splice does not start.
  std::vector<std::string> argv{"/bin/bash", "-c", limit + " && exec \"$0\" \"$@\"", SPLICE_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProcess(argv, dir.string());
}

} // namespace

TEST(SpliceLimits, FileSizeLimitIsAnIoFailureThatKeepsWhatWasWritten) {
  const auto dir = scratch();
  std::string page = "<textarea>\n", source, expected = "<textarea>\r\n";
  // Each < grows to four bytes in the output, which comes to about 70,900 bytes.
  for (int i = 0; i < 2000; ++i) {
    const std::string line = "line " + std::to_string(i) + " of the program, a < b";
    source += line + "\n";
    expected += "line " + std::to_string(i) + " of the program, a &lt; b\r\n";
  }
  put(dir / "page.htm", page);
  put(dir / "prog.ixo", source);
  // Guards the test itself: an output within the limit would never meet the failure.
  ASSERT_GT(expected.size(), 20u * 1024);

  // bash counts this limit in units of 1024 bytes. Passing it also raises SIGXFSZ, which by
  // default kills the process; runProcess would then give -1, so exit code 1 shows that the tool
  // outlived the signal and saw the write fail.
  const auto r = spliceLimited(dir, "ulimit -f 20", kArgs); // 20 KB
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(isReport(r.out, "splice", "I/O error " + std::to_string(EFBIG)));
  EXPECT_TRUE(slurp(dir / "out.htm") == expected.substr(0, 20 * 1024))
      << "the bytes up to the limit are not the page's first 20 KB";
}

TEST(SpliceLimits, LineLongerThanTheLimitOrTheMemoryEndsWithTheLinesBeforeIt) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer cannot run under a memory limit";
#endif
  const std::string page = "<p>before</p>\r\n<textarea id=program>\r\n<p>after</p>\r\n";
  struct Case {
    const char *what;
    // A shell command put before splice; "true" sets no limit, so that row meets only the tool's
    // own bound. 48000 KB of address space is less than 64 MB, so in the other row memory gives
    // out first.
    std::string limit;
  };
  // A 100 MB file of NUL bytes without a line end; sparse, so it takes no disk.
  const std::vector<Case> cases = {
      {"past the 64 MB line limit", "true"},
      {"memory runs out before the limit", "ulimit -v 48000"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const auto dir = scratch();
    put(dir / "page.htm", page);
    put(dir / "prog.ixo", "");
    // Growing the empty file fills it with NUL bytes, 104,857,600 of them, well past both bounds.
    fs::resize_file(dir / "prog.ixo", 100 * 1024 * 1024);
    const auto r = spliceLimited(dir, c.limit, kArgs);
    EXPECT_EQ(r.exitCode, 1);
    // Both rows end in the same code, whether the line is refused for its length or for want of
    // memory.
    EXPECT_TRUE(isReport(r.out, "splice", "I/O error " + std::to_string(ENOMEM)));
    EXPECT_EQ(slurp(dir / "out.htm"), "<p>before</p>\r\n<textarea id=program>\r\n");
  }
}

// Each of these would hang or grow without end if special files were read as files; CTest
// gives each a one-second timeout. The address sanitizer cannot start under a memory limit,
// so there the timeout alone stands guard.
#if defined(__SANITIZE_ADDRESS__)
const char *const kDeviceMemoryLimit = ":";
#else
// In the other branch ":" is the shell command that does nothing and succeeds, so the && still
// goes on to splice.
const char *const kDeviceMemoryLimit = "ulimit -v 48000";
#endif

TEST(SpliceSpecialFiles, DevicePageCountsAsMissing) {
  const auto dir = scratch();
  put(dir / "out.htm", "kept\r\n");
  // /dev/zero never comes to an end, so the tool has to turn it down by its kind and not by
  // reading it.
  const auto r = spliceLimited(dir, kDeviceMemoryLimit, {"/dev/zero", "prog.ixo", "out.htm"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "/dev/zero not found!" + kPrompt);
  EXPECT_EQ(slurp(dir / "out.htm"), "kept\r\n");
}

TEST(SpliceSpecialFiles, DeviceSourceCountsAsMissingAndKeepsTheCopiedLines) {
  const auto dir = scratch();
  put(dir / "page.htm", "<p>before</p>\n<textarea>\n<p>after</p>\n");
  // The page is good here, so the output is already open and holds the lines up to the textarea
  // when the source is turned down.
  const auto r = spliceLimited(dir, kDeviceMemoryLimit, {"page.htm", "/dev/zero", "out.htm"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "/dev/zero that you are inserting does not exist" + kPrompt);
  EXPECT_EQ(slurp(dir / "out.htm"), "<p>before</p>\r\n<textarea>\r\n");
}

TEST(SpliceSpecialFiles, FifoPageCountsAsMissing) {
  const auto dir = scratch();
  // Nobody writes to this FIFO, so a plain blocking open for reading would wait for ever.
  ASSERT_EQ(mkfifo((dir / "page.htm").c_str(), 0600), 0);
  const auto r = splice(dir, kArgs);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "page.htm not found!" + kPrompt);
  // The page is checked before the output is created, so no empty out.htm may be left behind.
  EXPECT_FALSE(fs::exists(dir / "out.htm"));
}

TEST(SpliceSpecialFiles, FifoSourceCountsAsMissingAndKeepsTheCopiedLines) {
  const auto dir = scratch();
  put(dir / "page.htm", "<p>before</p>\n<textarea>\n");
  // The same wait threatens here, but only once the textarea is reached, so the lines before it
  // must already be in the output.
  ASSERT_EQ(mkfifo((dir / "prog.ixo").c_str(), 0600), 0);
  const auto r = splice(dir, kArgs);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "prog.ixo that you are inserting does not exist" + kPrompt);
  EXPECT_EQ(slurp(dir / "out.htm"), "<p>before</p>\r\n<textarea>\r\n");
}

TEST(SpliceSpecialFiles, FifoOutputWithoutReaderFailsAtOnce) {
  const auto dir = scratch();
  const std::string page = "<p>before</p>\n";
  put(dir / "page.htm", page);
  ASSERT_EQ(mkfifo((dir / "out.htm").c_str(), 0600), 0);
  const auto r = splice(dir, kArgs);
  EXPECT_EQ(r.exitCode, 1);
  // ENXIO is what a non-blocking open for writing gives on a FIFO without a reader; a blocking
  // open would hang instead.
  EXPECT_TRUE(isReport(r.out, "splice", "I/O error " + std::to_string(ENXIO)));
  EXPECT_EQ(slurp(dir / "page.htm"), page);
}
