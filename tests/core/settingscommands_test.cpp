// The run page commands with a fake window side: what they ask, show and write.
#include "core/fileerror.h"
#include "core/settingscommands.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

// Stands in for the window: questions, messages and the page each dialog opens with are recorded,
// while answers and choice are set by the test beforehand. Each ask uses up one answer, so a test
// must queue one for every question it expects; front() on an empty deque is undefined.
struct FakeSettingsPort : SettingsPort {
  std::deque<bool> answers;  // to the questions, in turn
  std::optional<std::string> choice;
  std::vector<std::string> asked, shown, dialogsFrom;
  void show(const std::string &text) override { shown.push_back(text); }
  bool ask(const std::string &text) override {
    asked.push_back(text);
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  std::optional<std::string> chooseRunPage(const std::string &current) override {
    dialogsFrom.push_back(current);
    // Left unset, choice is an empty optional, which plays a cancelled dialog.
    return choice;
  }
};

struct SettingsCommandsTest : ::testing::Test {
  TemporaryFolder dir;
  FakeSettingsPort port;
  // Declared last because members are initialised in declaration order and this one is built from
  // port and dir.
  SettingsCommands commands{port, dir.path("ixoed.ini")};
};

TEST_F(SettingsCommandsTest, ReadTakesTheRunPageFromTheSettingsFile) {
  // A page set beforehand makes the empty result below prove that read replaced it, not that it
  // was empty from the start.
  commands.setRunPagePath("/old/page.htm");
  commands.read();  // no file: none configured
  EXPECT_EQ(commands.runPagePath(), "");
  put(dir.path("ixoed.ini"), " /srv/ixo/empty-page.htm\r\n");
  commands.read();
  EXPECT_EQ(commands.runPagePath(), "/srv/ixo/empty-page.htm");
  commands.showCurrent();
  EXPECT_EQ(port.shown, std::vector<std::string>{
                            "This program will use the IXO file:\r\n/srv/ixo/empty-page.htm"});
}

TEST_F(SettingsCommandsTest, NoOrACancelledDialogChangesNothing) {
  commands.setRunPagePath("/srv/page.htm");
  // The first configure meets the no and stops before the dialog; the second gets a yes and goes
  // on to it, so two questions but one dialog are recorded.
  port.answers = {false, true};
  commands.configure();
  EXPECT_TRUE(port.dialogsFrom.empty());
  commands.configure();  // the dialog is cancelled
  EXPECT_EQ(port.dialogsFrom, std::vector<std::string>{"/srv/page.htm"});
  ASSERT_EQ(port.asked.size(), 2u);
  EXPECT_EQ(port.asked[0].substr(0, 50), "Here you can set up the IXO page that will be used");
  EXPECT_TRUE(port.shown.empty());
  EXPECT_EQ(commands.runPagePath(), "/srv/page.htm");
  EXPECT_FALSE(fs::exists(dir.path("ixoed.ini")));
}

TEST_F(SettingsCommandsTest, ConfigureConfirmsAndWritesTheChosenPage) {
  port.answers = {true};
  port.choice = "/home/ann/ixo/empty-page.htm";
  commands.configure();
  EXPECT_EQ(port.dialogsFrom, std::vector<std::string>{""});
  EXPECT_EQ(commands.runPagePath(), "/home/ann/ixo/empty-page.htm");
  ASSERT_EQ(port.shown.size(), 1u);
  EXPECT_EQ(port.shown[0],
            "This program will now make use of the IXO page:\r\n\r\n         empty-page.htm"
            "\r\n\r\nin the folder:\r\n\r\n        /home/ann/ixo\r\n\r\nConfiguration "
            "completed.\r\nRe-run this program for the change to take effect.");
  EXPECT_EQ(slurp(dir.path("ixoed.ini")), "/home/ann/ixo/empty-page.htm\r\n");
}

// A settings file that cannot be written fails the command after the confirmation; the
// chosen page stays the run page.
TEST_F(SettingsCommandsTest, AFailedWriteIsThrownAndKeepsTheChoice) {
  // A folder under the settings file's name makes the write fail even for root, whom permission
  // bits would not stop.
  fs::create_directory(dir.path("ixoed.ini"));
  port.answers = {true};
  port.choice = "/srv/page.htm";
  EXPECT_THROW(commands.configure(), FileError);
  EXPECT_EQ(port.shown.size(), 1u);
  EXPECT_EQ(commands.runPagePath(), "/srv/page.htm");
}

} // namespace
