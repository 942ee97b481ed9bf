#include "cmdrunner/cmdline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> texts(const std::vector<CommandWord> &words) {
  std::vector<std::string> out;
  for (const auto &w : words) out.push_back(w.text);
  return out;
}

} // namespace

TEST(CommandLine, SplitsAsAWindowsProgramReadsItsParameters) {
  using V = std::vector<std::string>;
  const struct {
    const char *line;
    V words;
  } cases[] = {
      {"splice \"/a b/page.htm\" \"/a b/p.ixo\" \"/a b/ixorunpage.htm\"",
       V{"splice", "/a b/page.htm", "/a b/p.ixo", "/a b/ixorunpage.htm"}},
      {"  tool\t one \x01two  ", V{"tool", "one", "two"}},
      {"tool a\"b c\"d", V{"tool", "ab cd"}},              // quoted stretches join a word
      {"tool \"\" x \"\"y", V{"tool", "x", "y"}},           // "" never makes an empty word
      {"tool \"open to the end", V{"tool", "open to the end"}},
      {"tool $HOME %PATH% * ; | > `x` 'a b'", V{"tool", "$HOME", "%PATH%", "*", ";", "|", ">",
                                                  "`x`", "'a", "b'"}},  // no shell syntax
      {"tool caf\xc3\xa9 \"\xe9\"", V{"tool", "caf\xc3\xa9", "\xe9"}},  // high bytes are ordinary
      {"", V{}},
      {" \t ", V{}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(texts(splitCommandWords(c.line)), c.words) << c.line;
  }
  const auto words = splitCommandWords("\"/a b/ixorunpage.htm\" x");
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].raw, "\"/a b/ixorunpage.htm\"");
  EXPECT_EQ(words[0].text, "/a b/ixorunpage.htm");
}

TEST(CommandLine, BatchLinesEndAtLineFeeds) {
  using V = std::vector<std::string>;
  EXPECT_EQ(batchLines("a b\r\n\"c\"\r\n"), (V{"a b", "\"c\""}));
  EXPECT_EQ(batchLines("a\nb"), (V{"a", "b"}));
  EXPECT_EQ(batchLines("a\r\n\r\nb\r\n"), (V{"a", "", "b"}));
  EXPECT_EQ(batchLines(""), V{});
}

TEST(CommandLine, NotRecognizedMessage) {
  EXPECT_EQ(notRecognizedMessage("splice"),
            "'splice' is not recognized as an internal or external command,\n"
            "operable program or batch file.\n");
}

TEST(CommandLine, OnlyNamesWithoutExtensionOrWithAProgramExtensionArePrograms) {
  const struct {
    const char *name;
    bool program;
  } cases[] = {
      {"splice", true},
      {"/usr/bin/splice", true},
      {"tool.exe", true},
      {"TOOL.EXE", true},
      {"run.Bat", true},
      {"x.com", true},
      {"x.cmd", true},
      {"tool.", true},              // a trailing dot is no extension
      {"/a.b/tool", true},          // a dot in a folder is not the file's
      {"ixorunpage.htm", false},
      {"/p/ixorunpage.HTM", false},
      {"script.sh", false},
      {"tool.exe.htm", false},      // only the last extension counts
      {"page.htm.bat", true},
      {".profile", false},
      {"x.exe ", false},            // a blank makes it another extension
  };
  for (const auto &c : cases) {
    EXPECT_EQ(isProgramName(c.name), c.program) << c.name;
  }
}

// A current folder, a folder on the search path and the interpreter's own folder, each with
// files of its own.
class CommandLookup : public testing::Test {
protected:
  void SetUp() override {
    root_ = fs::path(testing::TempDir()) / ("cmdlookup-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    here_ = root_ / "here";
    onPath_ = root_ / "bin";
    own_ = root_ / "own bin";
    fs::create_directories(here_);
    fs::create_directories(onPath_);
    fs::create_directories(own_);
    fs::create_directories(here_ / "folder");
    fs::create_directories(root_ / "rel");
    program(here_ / "tool");
    program(onPath_ / "tool");
    program(onPath_ / "other");
    program(onPath_ / "splice");
    document(here_ / "splice");  // not executable: does not hide the one on the path
    document(here_ / "page.htm");
    // Executable files with a document's name, as every file is on a FAT or SMB mount.
    program(here_ / "run.htm");
    program(here_ / "script.sh");
    program(onPath_ / "viewer.htm");
    program(onPath_ / "TOOL.EXE");
    program(own_ / "beside");
    program(own_ / "other");  // the interpreter's own folder comes first
    program(here_ / "planted");  // in the current folder only: never run
    program(root_ / "rel" / "relative");
    searchPath_ = "/nonexistent::" + onPath_.string();
    saved_ = fs::current_path();
    fs::current_path(here_);
  }
  void TearDown() override {
    fs::current_path(saved_);
    fs::remove_all(root_);
  }
  static void document(const fs::path &p) { std::ofstream(p) << "x"; }
  static void program(const fs::path &p) {
    std::ofstream(p) << "#!/bin/sh\n";
    fs::permissions(p, fs::perms::owner_all);
  }

  fs::path root_, here_, onPath_, own_, saved_;
  std::string searchPath_;
};

TEST_F(CommandLookup, OwnFolderThenSearchPathNeverTheCurrentFolderThenDocuments) {
  const struct {
    std::string word;
    CommandKind kind;
    fs::path path;
  } cases[] = {
      {"tool", CommandKind::Program, onPath_ / "tool"},
      {"other", CommandKind::Program, own_ / "other"},
      {"planted", CommandKind::Document, here_ / "planted"},
      {"splice", CommandKind::Program, onPath_ / "splice"},
      {"page.htm", CommandKind::Document, here_ / "page.htm"},
      {(here_ / "page.htm").string(), CommandKind::Document, here_ / "page.htm"},
      {"./tool", CommandKind::Program, "./tool"},
      {(onPath_ / "other").string(), CommandKind::Program, onPath_ / "other"},
      {"missing", CommandKind::NotFound, ""},
      {"folder", CommandKind::NotFound, ""},
      {(here_ / "missing.htm").string(), CommandKind::NotFound, ""},
      {"", CommandKind::NotFound, ""},
      {"run.htm", CommandKind::Document, here_ / "run.htm"},
      {"script.sh", CommandKind::Document, here_ / "script.sh"},
      {(here_ / "run.htm").string(), CommandKind::Document, here_ / "run.htm"},
      {"viewer.htm", CommandKind::NotFound, ""},  // documents are not looked for on the path
      {"TOOL.EXE", CommandKind::Program, onPath_ / "TOOL.EXE"},
      {"beside", CommandKind::Program, own_ / "beside"},
  };
  for (const auto &c : cases) {
    const CommandTarget t = findCommand(c.word, searchPath_, own_.string());
    EXPECT_EQ(t.kind, c.kind) << c.word;
    EXPECT_EQ(t.path, c.path.string()) << c.word;
  }
  EXPECT_EQ(findCommand("other", "").kind, CommandKind::NotFound);
  EXPECT_EQ(findCommand("beside", searchPath_).kind, CommandKind::NotFound);
  // Empty, "." and relative entries of the search path name the current folder or one below.
  EXPECT_EQ(findCommand("planted", ":.:./:here").kind, CommandKind::Document);
  EXPECT_EQ(findCommand("relative", "../rel").kind, CommandKind::NotFound);
  EXPECT_EQ(findCommand("relative", (root_ / "rel").string()).path, (root_ / "rel" / "relative").string());
}
