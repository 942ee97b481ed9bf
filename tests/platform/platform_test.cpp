// The platform layer and the path and batch rules built on it, on the host it is built for
// (POSIX, or Windows under wine), plus the Windows rows of the batch rules on either.
#include "core/fileerror.h"
#include "core/pathparts.h"
#include "core/safesave.h"
#include "core/run/runbatch.h"
#include "core/textlines.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/hostsyntax.h"
#include "platform/shellrun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(RunBatchText, TheInterpreterReadsTheBatchInItsCodePage) {
  std::string bytes;
  const std::string ascii = "splice \"C:\\a b\\p.ixo\"\r\n";
  ASSERT_TRUE(batchInterpreterBytes(ascii, &bytes));
  EXPECT_EQ(bytes, ascii);
  // On POSIX the file system's bytes go through as they are, UTF-8 or not.
  if (&hostSyntax() == &kPosixSyntax) {
    for (const std::string text : {"/home/\xc3\xa9l\xc3\xa8ve/p.ixo", "/tmp/caf\xe9/p.ixo"}) {
      ASSERT_TRUE(batchInterpreterBytes(text, &bytes));
      EXPECT_EQ(bytes, text);
    }
  }
}

TEST(RunBatchText, PercentIsDoubledOnlyWhereTheInterpreterExpandsIt) {
  std::string text, error;
  ASSERT_TRUE(makeRunBatch("D:\\ixo\\100%.htm", "D:\\a %PATH% & b\\p.ixo", &text, &error,
                           kWindowsSyntax));
  EXPECT_EQ(text,
            "splice \"D:\\ixo\\100%%.htm\" \"D:\\a %%PATH%% & b\\p.ixo\" "
            "\"D:\\a %%PATH%% & b\\ixorunpage.htm\"\r\n\"D:\\a %%PATH%% & b\\ixorunpage.htm\"\r\n");
  ASSERT_TRUE(makeRunBatch("/ixo/100%.htm", "/a %b/p.ixo", &text, &error, kPosixSyntax));
  EXPECT_EQ(text, "splice \"/ixo/100%.htm\" \"/a %b/p.ixo\" \"/a %b/ixorunpage.htm\"\r\n"
                  "\"/a %b/ixorunpage.htm\"\r\n");
}

class HostFiles : public testing::Test {
protected:
  void SetUp() override {
    std::random_device seed;
    folder_ = (fs::path(testing::TempDir()) / ("platform-" + std::to_string(seed()))).string();
    ASSERT_EQ(makeFolder(folder_), 0);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string in(const std::string &name) const { return joinPath(folder_, name); }
  std::string folder_;
};

TEST_F(HostFiles, BytesGoThroughUnchanged) {
  // Text mode would write "x\r\r\ny\r\n" on Windows.
  const std::string bytes("x\r\ny\n\x1a\0z", 8);
  ASSERT_EQ(writeFileBytes(in("a.bin"), bytes, BinaryFile::Mode::Write), 0);
  std::string back;
  ASSERT_EQ(readFileBytes(in("a.bin"), &back), 0);
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(fileSize(in("a.bin")), bytes.size());
  EXPECT_NE(writeFileBytes(in("a.bin"), "new", BinaryFile::Mode::WriteNew), 0);
  ASSERT_EQ(readFileBytes(in("a.bin"), &back), 0);
  EXPECT_EQ(back, bytes);
}

// What a save reports having written is what a look at the name finds afterwards: else the
// next save would take its own write for another program's.
void expectSameIdentity(const FileIdentity &written, const std::string &path) {
  FileIdentity now;
  ASSERT_EQ(fileIdentity(path, &now), 0);
  EXPECT_TRUE(now.exists);
  EXPECT_EQ(written.device, now.device);
  EXPECT_EQ(written.inode, now.inode);
  EXPECT_EQ(written.size, now.size);
  EXPECT_EQ(written.modified, now.modified);
}

// The safe save on this system's file system: replaced, new, and (a file with a second hard
// link) written in place, each leaving only the new bytes and reporting what a look finds.
TEST_F(HostFiles, TheSafeSaveReplacesAndRewritesInPlaceLeavingOnlyTheNewBytes) {
  ASSERT_EQ(writeFileBytes(in("p.ixo"), "old old old", BinaryFile::Mode::Write), 0);
  const auto save = [&](const std::string &path, std::string_view bytes) {
    const SaveResult result = saveSafely(realFileSystem(), path, bytes, in("backups"));
    EXPECT_TRUE(result.ok()) << path << ": " << saveFailureText(result, path);
    expectSameIdentity(result.written, path);
  };
  save(in("p.ixo"), "new");
  EXPECT_EQ(readWholeFile(in("p.ixo")), "new");
  save(in("fresh.ixo"), "made");
  EXPECT_EQ(readWholeFile(in("fresh.ixo")), "made");
  fs::create_hard_link(fs::u8path(in("p.ixo")), fs::u8path(in("q.ixo")));
  save(in("p.ixo"), "in place");
  EXPECT_EQ(readWholeFile(in("q.ixo")), "in place");
  // Nothing beside the files is left over: no temporary file, no backup.
  EXPECT_EQ(folderEntries(folder_).size(), 3u);
}

// A fresh name that is taken is told apart from other failures, on this system: the save then
// tries another.
TEST_F(HostFiles, ATakenNameIsToldApart) {
  FileSystem &files = realFileSystem();
  std::unique_ptr<OpenedFile> file;
  ASSERT_EQ(files.createNew(in("a.tmp"), &file), 0);
  ASSERT_EQ(file->close(), 0);
  EXPECT_EQ(files.kindOf(files.createNew(in("a.tmp"), &file)), SaveErrorKind::Exists);
  EXPECT_EQ(files.remove(in("a.tmp")), 0);
}

TEST_F(HostFiles, OnlyRegularFilesWithinTheLimitAreRead) {
  ASSERT_EQ(writeFileBytes(in("a.txt"), "12345", BinaryFile::Mode::Write), 0);
  ASSERT_EQ(makeFolder(in("folder")), 0);
  const struct {
    std::string path;
    std::uint64_t limit;
    RegularRead result;
    std::string bytes;
  } rows[] = {
      {in("a.txt"), 5, RegularRead::Read, "12345"},
      {in("a.txt"), 4, RegularRead::TooLarge, ""},
      {in("folder"), 100, RegularRead::NotRegular, ""},
      {in("none.txt"), 100, RegularRead::Failed, ""},
  };
  for (const auto &r : rows) {
    std::string bytes = "stale";
    int error = 0;
    EXPECT_EQ(readRegularFile(r.path, r.limit, &bytes, &error), r.result) << r.path;
    EXPECT_EQ(bytes, r.bytes) << r.path;
    EXPECT_EQ(error != 0, r.result == RegularRead::Failed) << r.path;
  }
}

// Windows' command interpreter takes neither a path of MAX_PATH characters or more nor one
// with a character outside its OEM code page ("€" in 437 and 850); the short names of both
// suit it. POSIX takes every path as it is.
TEST_F(HostFiles, ShortNamesSuitTheInterpreterWhereLongOnesDoNot) {
  const std::string euro = in("caf\xe2\x82\xac");
  std::string deep = folder_;
  while (deep.size() < 300) deep = joinPath(deep, std::string(40, 'd'));
  ASSERT_EQ(makeFolder(euro), 0);
  for (const std::string &part : foldersOnTheWay(deep)) ASSERT_EQ(makeFolder(part), 0) << part;
  ASSERT_EQ(writeFileBytes(joinPath(deep, "p.ixo"), "x", BinaryFile::Mode::Write), 0);
  if (&hostSyntax() == &kPosixSyntax) {
    for (const std::string &path : {euro, joinPath(deep, "p.ixo")}) {
      EXPECT_EQ(interpreterPathProblem(path), InterpreterPathProblem::None);
      EXPECT_EQ(shortPathName(path), "");
    }
    return;
  }
  EXPECT_EQ(interpreterPathProblem(euro), InterpreterPathProblem::Unreadable);
  EXPECT_EQ(interpreterPathProblem(joinPath(deep, "p.ixo")), InterpreterPathProblem::TooLong);
  for (const std::string &path : {euro, joinPath(deep, "p.ixo")}) {
    const std::string shortName = shortPathName(path);
    EXPECT_FALSE(shortName.empty()) << path;
    EXPECT_EQ(interpreterPathProblem(shortName), InterpreterPathProblem::None) << shortName;
    EXPECT_TRUE(pathExists(shortName)) << shortName;
  }
  EXPECT_EQ(shortPathName(in("missing")), "");
}

// A file where a folder should be made is a failure, told in the system's own words (the
// per-user folder's message quotes them).
TEST_F(HostFiles, AFileInTheWayOfAFolderIsAFailureWithTheSystemsReason) {
  ASSERT_EQ(writeFileBytes(in("ixoed"), "in the way", BinaryFile::Mode::Write), 0);
  const int error = makeFolder(in("ixoed"));
  EXPECT_NE(error, 0);
  const std::string reason = systemErrorText(error);
  ASSERT_FALSE(reason.empty());
  for (const char end : {'.', '\r', '\n', ' '}) EXPECT_NE(reason.back(), end) << reason;
  EXPECT_NE(reason.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << reason;
}

TEST_F(HostFiles, FoldersAndTheCurrentFolder) {
  const std::string sub = in("sub");
  ASSERT_EQ(makeFolder(sub), 0);
  EXPECT_EQ(makeFolder(sub), 0);  // already there: no failure
  EXPECT_TRUE(isFolder(sub));
  EXPECT_FALSE(isRegularFile(sub));
  const std::string before = currentFolder();
  ASSERT_EQ(changeFolder(sub), 0);
  EXPECT_EQ(fs::path(currentFolder()), fs::path(sub));
  ASSERT_EQ(writeFileBytes("here.txt", "h", BinaryFile::Mode::Write), 0);
  ASSERT_EQ(changeFolder(before), 0);
  EXPECT_TRUE(isRegularFile(joinPath(sub, "here.txt")));
  EXPECT_NE(changeFolder(in("missing")), 0);
}

TEST_F(HostFiles, AMissingFileAndAMissingFolderGiveTheirOwnMessages) {
  const auto failure = [](const std::string &path) {
    try {
      readWholeFile(path);
    } catch (const FileError &e) {
      return std::string(e.what());
    }
    return std::string("no failure");
  };
  EXPECT_EQ(failure(in("none.ixo")), "File not found");
  EXPECT_EQ(failure(joinPath(in("nofolder"), "none.ixo")), "Invalid filename");
}

TEST(Environment, VariablesAndTheUserConfigFolder) {
  EXPECT_FALSE(environmentVariable("PATH").empty());
  EXPECT_EQ(environmentVariable("IXOED_SURELY_NOT_SET_4711"), "");
  const std::string config = userConfigFolder();
  EXPECT_FALSE(config.empty());
  if (hostSyntax().batchExpandsPercent) {
    EXPECT_EQ(config, environmentVariable("APPDATA"));
  }
}

// Windows only: the machine's settings file lies in %PROGRAMDATA%; no installer ran in the
// test's prefix, so there is no run page of the installer's.
TEST(Environment, TheMachinesSettingsOnWindows) {
  if (!hostSyntax().batchExpandsPercent) GTEST_SKIP() << "POSIX: settingsfile_test covers XDG_CONFIG_DIRS";
  EXPECT_EQ(machineSettingsFiles(),
            std::vector<std::string>{environmentVariable("PROGRAMDATA") + "\\ixoed\\ixoed.ini"});
  EXPECT_EQ(installerRunPage(), "");
}

// Windows only: PATH is split at ";" and a bare name is found through PATHEXT.
TEST_F(HostFiles, FindOnPathTriesTheExtensionsOfPathext) {
  if (!hostSyntax().batchExpandsPercent) GTEST_SKIP() << "PATHEXT is a Windows rule";
  ASSERT_EQ(makeFolder(in("bin")), 0);
  ASSERT_EQ(writeFileBytes(joinPath(in("bin"), "tool.bat"), "@echo off\r\n", BinaryFile::Mode::Write), 0);
  const std::string found = findOnPath("tool", in("nowhere") + ";" + in("bin"));
  EXPECT_EQ(fs::path(found), fs::path(joinPath(in("bin"), "tool.bat")));
  EXPECT_EQ(findOnPath("absent", in("bin")), "");
  EXPECT_FALSE(batchInterpreter("").empty());
}

} // namespace
