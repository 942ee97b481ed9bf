#include "core/fileerror.h"
#include "core/run/runbatch.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TEST(RunBatch, ProgramFolderFollowsTheLastSeparator) {
  const struct {
    const char *program, *folder;
  } cases[] = {
      {"/home/ann/progs/hello.ixo", "/home/ann/progs"},
      {"/hello.ixo", "/"},                 // the root folder keeps its separator
      {"/home/ann//hello.ixo", "/home/ann//"}, // a separator before the last one keeps it
      {"hello.ixo", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(programFolder(c.program), c.folder) << c.program;
  }
}

TEST(RunBatch, TwoLinesWithEveryPathQuoted) {
  const struct {
    const char *runPage, *program, *expected;
  } cases[] = {
      {"/opt/ixo/empty-page.htm", "/home/ann/progs/hello.ixo",
       "splice \"/opt/ixo/empty-page.htm\" \"/home/ann/progs/hello.ixo\" "
       "\"/home/ann/progs/ixorunpage.htm\"\r\n\"/home/ann/progs/ixorunpage.htm\"\r\n"},
      {"/srv/run pages/empty page.htm", "/home/ann/my progs/a b.ixo",
       "splice \"/srv/run pages/empty page.htm\" \"/home/ann/my progs/a b.ixo\" "
       "\"/home/ann/my progs/ixorunpage.htm\"\r\n\"/home/ann/my progs/ixorunpage.htm\"\r\n"},
      {"/opt/ixo/empty-page.htm", "/hello.ixo",
       "splice \"/opt/ixo/empty-page.htm\" \"/hello.ixo\" \"//ixorunpage.htm\"\r\n"
       "\"//ixorunpage.htm\"\r\n"},
      // Nothing is expanded or escaped: the bytes stand as they are.
      {"/p/%PATH%/$HOME/caf\xc3\xa9.htm", "/p/a&b;c/x.ixo",
       "splice \"/p/%PATH%/$HOME/caf\xc3\xa9.htm\" \"/p/a&b;c/x.ixo\" \"/p/a&b;c/ixorunpage.htm\"\r\n"
       "\"/p/a&b;c/ixorunpage.htm\"\r\n"},
  };
  for (const auto &c : cases) {
    std::string text, error;
    ASSERT_TRUE(makeRunBatch(c.runPage, c.program, &text, &error)) << error;
    EXPECT_EQ(text, c.expected);
  }
}

TEST(RunBatch, RefusesAPathItCannotQuote) {
  const struct {
    const char *runPage, *program, *offending, *reason;
  } cases[] = {
      {"/opt/empty-page.htm", "/home/ann/say \"hi\"/a.ixo", "/home/ann/say \"hi\"/a.ixo",
       "double quote"},
      {"/opt/\"x\".htm", "/home/ann/a.ixo", "/opt/\"x\".htm", "double quote"},
      {"/opt/empty-page.htm", "/home/ann/two\nlines.ixo", "/home/ann/two\nlines.ixo",
       "line break"},
      {"/opt/a\rb.htm", "/home/ann/a.ixo", "/opt/a\rb.htm", "line break"},
  };
  for (const auto &c : cases) {
    std::string text = "untouched", error;
    EXPECT_FALSE(makeRunBatch(c.runPage, c.program, &text, &error));
    EXPECT_EQ(text, "untouched");
    EXPECT_NE(error.find(c.offending), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// A path the interpreter cannot take as it is goes by its short spelling when that will do;
// otherwise the long path's own problem stops the run, named in the message.
TEST(RunBatch, ALongOrUnreadablePathGoesByItsShortName) {
  using P = InterpreterPathProblem;
  // The rule of a stand-in interpreter: at most 13 characters, no "~" read.
  const auto problemOf = [](const std::string &path) {
    if (path.size() > 13) return P::TooLong;
    return path.find('~') == std::string::npos ? P::None : P::Unreadable;
  };
  const struct {
    const char *path, *shortName;
    P problem;
    const char *spelling;
  } cases[] = {
      {"/a/p.ixo", "/A/P.IXO", P::None, "/a/p.ixo"},                 // fits: as it is
      {"/long folder/p.ixo", "/LONGFO/P.IXO", P::None, "/LONGFO/P.IXO"},
      {"/\x80~/p.ixo", "/_/P.IXO", P::None, "/_/P.IXO"},              // a character it lacks
      {"/long folder/p.ixo", "", P::TooLong, "-"},                    // no short name
      {"/long folder/p.ixo", "/longer short/P.IXO", P::TooLong, "-"}, // one that does not fit
      {"/~/p.ixo", "/~/P.IXO", P::Unreadable, "-"},
  };
  for (const auto &c : cases) {
    std::string spelling = "-";
    EXPECT_EQ(batchSpelling(c.path, problemOf, [&](const std::string &) { return c.shortName; },
                            &spelling),
              c.problem)
        << c.path;
    EXPECT_EQ(spelling, c.spelling) << c.path;
  }
  EXPECT_NE(interpreterPathRefusal("/long folder/p.ixo", P::TooLong).find("/long folder/p.ixo\nis too long"),
            std::string::npos);
  EXPECT_EQ(interpreterPathRefusal("/~/p.ixo", P::Unreadable), interpreterCodePageRefusal("/~/p.ixo"));
}

TEST(RunBatch, WritingReplacesTheWholeFileAndReportsFailures) {
  const fs::path dir = fs::path(testing::TempDir()) / ("runbatch_write-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = (dir / "runixo.bat").string();
  std::ofstream(file) << std::string(500, 'x');
  writeRunBatchFile(file, "one\r\ntwo\r\n");
  std::stringstream back;
  back << std::ifstream(file, std::ios::binary).rdbuf();
  EXPECT_EQ(back.str(), "one\r\ntwo\r\n");

  // A folder in the batch file's place cannot be written, not even by root.
  fs::remove(file);
  fs::create_directory(file);
  try {
    writeRunBatchFile(file, "x");
    FAIL() << "no failure";
  } catch (const FileError &e) {
    EXPECT_STREQ(e.what(), "File access denied");
  }
  fs::remove_all(dir);
}

namespace {

std::string contents(const fs::path &p) {
  std::stringstream s;
  s << std::ifstream(p, std::ios::binary).rdbuf();
  return s.str();
}

} // namespace

// A symbolic link in the place of runixo.bat or ixorunpage.htm, as a folder unpacked from an
// archive may hold, would have the run overwrite what it leads to.
TEST(RunBatch, ALinkInThePlaceOfARunFileIsRefused) {
  const fs::path dir = fs::path(testing::TempDir()) / ("runbatch_links-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path progs = dir / "my progs";
  fs::create_directories(progs);
  const fs::path target = dir / "bashrc";
  std::ofstream(target) << "keep me";
  const std::string program = (progs / "a.ixo").string();

  std::string error;
  EXPECT_TRUE(runFilesAreNotLinks(program, &error));
  std::ofstream(progs / "runixo.bat") << "old";
  std::ofstream(progs / "ixorunpage.htm") << "old";
  fs::create_directory(dir / "folder");
  EXPECT_TRUE(runFilesAreNotLinks(program, &error)) << error;

  const struct {
    const char *name;
    fs::path leadsTo;
  } cases[] = {
      {"runixo.bat", target},
      {"runixo.bat", dir / "nowhere"},  // a link that leads nowhere would be created
      {"runixo.bat", dir / "folder"},
      {"ixorunpage.htm", target},
      {"ixorunpage.htm", dir / "nowhere"},
  };
  for (const auto &c : cases) {
    const fs::path link = progs / c.name;
    fs::remove(link);
    fs::create_symlink(c.leadsTo, link);
    error.clear();
    EXPECT_FALSE(runFilesAreNotLinks(program, &error)) << c.name << " -> " << c.leadsTo;
    EXPECT_EQ(error, "Cannot run: the file\n" + link.string() +
                         "\nis a symbolic link, and the run would write through it into the "
                         "file it leads to.\nRemove the link and run again.");
    fs::remove(link);
    std::ofstream(link) << "old";
  }

  // The batch file itself is never written through a link, should one appear after the check.
  const fs::path batch = progs / "runixo.bat";
  for (const fs::path &leadsTo : {target, dir / "nowhere"}) {
    fs::remove(batch);
    fs::create_symlink(leadsTo, batch);
    try {
      writeRunBatchFile(batch.string(), "splice\r\n");
      FAIL() << "written through a link to " << leadsTo;
    } catch (const FileError &e) {
      EXPECT_EQ(e.what(), symbolicLinkRefusal(batch.string()));
    }
    EXPECT_TRUE(fs::is_symlink(batch));
  }
  EXPECT_EQ(contents(target), "keep me");
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  fs::remove_all(dir);
}
