/*
 * Checks how the run page path is read from and written to a settings file, the texts shown about
 * it, and where a new user's first page comes from. The file tests work in a scratch folder made
 * anew before each one, where ini names a file that is missing until a test puts it there.
 * machineRunPage picks a page from the machine's settings files, newUserRunPage falls back to the
 * sample page when that is empty, and prepareUserFolder writes a page into the user's file unless
 * one is there.
 */
#include "core/fileerror.h"
#include "core/settingsfile.h"
#include "core/userfolder.h"
#include "platform/environment.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using testsupport::slurp;

class SettingsFile : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart; the tests of one process
    // share the name, so whatever an aborted run left is cleared first.
    dir = fs::temp_directory_path() / ("ixoed-ini-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ini = (dir / "ixoed.ini").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  // Hides testsupport::put inside the fixture, so tests that write some other file must name the
  // namespace.
  void put(const std::string &bytes) { testsupport::put(ini, bytes); }
  fs::path dir;
  std::string ini;
};

// Only the first line counts, even when blank: "\r\n/not/this" gives an empty path instead of
// moving on to line two. Blanks go from both ends and control bytes from the tail, yet the space
// inside "/a b/page.htm" stays, and byte 0xE9 comes back unconverted.
TEST_F(SettingsFile, ReadsTheFirstLineTrimmed) {
  const struct {
    std::string file;
    std::string path;
  } cases[] = {
      {"/srv/ixo/empty-page.htm\r\n", "/srv/ixo/empty-page.htm"},
      {" \t/a b/page.htm \x01\x1f \r\nsecond line\r\n", "/a b/page.htm"},
      {"/only/line", "/only/line"},
      {"/lf/line\nnext", "/lf/line"},
      {"", ""},
      {"   \t\r\n/not/this\r\n", ""},
      {"\r\n/not/this", ""},
      {"/p\xe9.htm\r\n", "/p\xe9.htm"},
  };
  for (const auto &c : cases) {
    put(c.file);
    EXPECT_EQ(settings::readRunPagePath(ini), c.path) << c.file;
  }
}

TEST_F(SettingsFile, MissingFileOrFolderMeansNoRunPage) {
  EXPECT_EQ(settings::readRunPagePath(ini), "");
  fs::create_directory(ini);
  EXPECT_EQ(settings::readRunPagePath(ini), "");
}

TEST_F(SettingsFile, UnreadableFileIsAFailure) {
  // Root passes permission checks, so the read would succeed and no FileError would come.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  put("/x\r\n");
  fs::permissions(ini, fs::perms::none);
  EXPECT_THROW(settings::readRunPagePath(ini), FileError);
}

// The old file has 21 bytes and the new text 15, so a write that did not truncate would leave a
// tail and fail the comparison.
TEST_F(SettingsFile, WritesThePathWithCrLfOverAnOldFile) {
  put("/old/one\r\n/and/more\r\n");
  settings::writeRunPagePath(ini, "/new/page.htm");
  EXPECT_EQ(slurp(ini), "/new/page.htm\r\n");
  EXPECT_EQ(settings::readRunPagePath(ini), "/new/page.htm");
}

TEST_F(SettingsFile, WriteIntoMissingFolderFails) {
  try {
    settings::writeRunPagePath((dir / "gone" / "ixoed.ini").string(), "/x");
    FAIL();
  } catch (const FileError &e) {
    EXPECT_STREQ(e.what(), "Invalid filename");
  }
}

TEST(SettingsTexts, ConfigureQuestionAndCurrentSystem) {
  EXPECT_EQ(settings::configureQuestion(),
            "Here you can set up the IXO page that will be used\r\nto run programs.\r\n"
            "When the following window appears, you must browse to the html file\r\n"
            " that will be used to run your code (typically named:    empty-page.htm  )\r\n"
            "and click \"open\".  \r\n\r\nDo you wish to continue?");
  EXPECT_EQ(settings::currentSystemText(""),
            "This program has not been informed about a ixo html file.");
  EXPECT_EQ(settings::currentSystemText("/srv/p.htm"),
            "This program will use the IXO file:\r\n/srv/p.htm");
}

TEST(SettingsTexts, ConfirmationNamesFileAndFolder) {
  EXPECT_EQ(settings::configureConfirmation("/home/ann/ixo/empty-page.htm"),
            "This program will now make use of the IXO page:\r\n\r\n         empty-page.htm"
            "\r\n\r\nin the folder:\r\n\r\n        /home/ann/ixo\r\n\r\n"
            "Configuration completed.\r\nRe-run this program for the change to take effect.");
  // A page in the root folder keeps the "/" as its folder.
  EXPECT_NE(settings::configureConfirmation("/page.htm").find("\r\n\r\n        /\r\n\r\n"),
            std::string::npos);
}

TEST_F(SettingsFile, UserFolderIsMadeOnceAndThenKept) {
  const fs::path data = dir / "share";
  fs::create_directories(data);
  testsupport::put(data / "helpfile.rtf", "{\\rtf1 help}");
  testsupport::put(data / "aboutfile.rtf", "{\\rtf1 about}");
  const fs::path user = dir / "config" / "ixoed";

  prepareUserFolder(user.string(), data.string(), newUserRunPage(data.string(), ""));
  EXPECT_EQ(slurp(user / "helpfile.rtf"), "{\\rtf1 help}");
  EXPECT_EQ(slurp(user / "aboutfile.rtf"), "{\\rtf1 about}");
  // With no machine page, newUserRunPage names empty-page.htm in the data folder; the path is
  // written although this test puts no such file there.
  EXPECT_EQ(slurp(user / "ixoed.ini"), (data / "empty-page.htm").string() + "\r\n");

  // The user's own choices survive the next start.
  testsupport::put(user / "ixoed.ini", "/mine.htm\r\n");
  // The second call gets another run page and one missing document: it must restore the document
  // but leave the existing ixoed.ini alone.
  fs::remove(user / "aboutfile.rtf");
  prepareUserFolder(user.string(), data.string(), "/srv/ixo/room.htm");
  EXPECT_EQ(slurp(user / "ixoed.ini"), "/mine.htm\r\n");
  EXPECT_TRUE(fs::exists(user / "aboutfile.rtf"));
}

// The machine's run page: the installer's property first, then the first settings file of
// the machine's folders that is there, whatever it names; none gives the sample page.
TEST_F(SettingsFile, MachineRunPageFirstMatchWins) {
  const fs::path first = dir / "first" / "ixoed.ini", second = dir / "second" / "ixoed.ini";
  const std::vector<std::string> files{first.string(), second.string()};
  fs::create_directories(first.parent_path());
  fs::create_directories(second.parent_path());
  EXPECT_EQ(machineRunPage(files, ""), "");
  testsupport::put(second, " /srv/ixo/room.htm \r\n/other.htm\r\n");
  EXPECT_EQ(machineRunPage(files, ""), "/srv/ixo/room.htm");
  testsupport::put(first, "\r\n");
  EXPECT_EQ(machineRunPage(files, ""), "") << "an empty first file sets no page";
  testsupport::put(first, "/srv/ixo/lab.htm\n");
  EXPECT_EQ(machineRunPage(files, ""), "/srv/ixo/lab.htm");
  EXPECT_EQ(machineRunPage(files, " \\\\server\\ixo\\page.htm "), "\\\\server\\ixo\\page.htm");
  // The second file still names room.htm from above, so this result shows the search going past
  // the folder.
  fs::create_directories(dir / "folder" / "ixoed.ini");
  EXPECT_EQ(machineRunPage({(dir / "folder" / "ixoed.ini").string(), second.string()}, ""),
            "/srv/ixo/room.htm")
      << "a folder in the file's place is no settings file";

  EXPECT_EQ(newUserRunPage("/usr/share/ixoed", ""), "/usr/share/ixoed/empty-page.htm");
  EXPECT_EQ(newUserRunPage("/usr/share/ixoed", "/srv/ixo/lab.htm"), "/srv/ixo/lab.htm");
}

} // namespace

// The machine's folders: $XDG_CONFIG_DIRS in its order, relative entries left out, /etc/xdg
// when it is not set.
TEST(MachineSettings, FilesFollowXdgConfigDirs) {
  const std::string saved = environmentVariable("XDG_CONFIG_DIRS");
  ::setenv("XDG_CONFIG_DIRS", "/srv/lab/:relative::/etc/xdg", 1);
  // The value splits into four entries: "/srv/lab/" gains no doubled slash, "relative" and the
  // empty entry between the two colons are dropped, and /etc/xdg stays last.
  EXPECT_EQ(machineSettingsFiles(),
            (std::vector<std::string>{"/srv/lab/ixoed/ixoed.ini", "/etc/xdg/ixoed/ixoed.ini"}));
  ::unsetenv("XDG_CONFIG_DIRS");
  EXPECT_EQ(machineSettingsFiles(), std::vector<std::string>{"/etc/xdg/ixoed/ixoed.ini"});
  // The variable is already unset here, so only a value that was there before needs putting back.
  if (!saved.empty()) ::setenv("XDG_CONFIG_DIRS", saved.c_str(), 1);
}
