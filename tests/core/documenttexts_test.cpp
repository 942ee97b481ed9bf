#include "core/documenttexts.h"
#include "core/pathparts.h"

#include <gtest/gtest.h>

namespace {

TEST(PathParts, FileNameAndFolder) {
  const struct {
    const char *path, *name, *folder;
  } cases[] = {
      {"/home/ann/prog.ixo", "prog.ixo", "/home/ann"},
      {"/prog.ixo", "prog.ixo", "/"},
      {"prog.ixo", "prog.ixo", ""},
      {"/home/ann/", "", "/home/ann"},
      {"//srv//x.htm", "x.htm", "//srv//"},
      {"", "", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(fileNamePart(c.path, kPosixSyntax), c.name) << c.path;
    EXPECT_EQ(folderPart(c.path, kPosixSyntax), c.folder) << c.path;
  }
  EXPECT_EQ(joinPath("/run", "ixoed.ini", kPosixSyntax), "/run/ixoed.ini");
  EXPECT_EQ(joinPath("/", "ixoed.ini", kPosixSyntax), "/ixoed.ini");
  EXPECT_EQ(joinPath("", "ixoed.ini", kPosixSyntax), "ixoed.ini");
}

TEST(DocumentTexts, CaptionAndQuestions) {
  EXPECT_EQ(doctext::windowCaption(""), "ixoed : []");
  EXPECT_EQ(doctext::windowCaption("/home/ann/Hello World.ixo"), "ixoed : [Hello World.ixo]");
  EXPECT_EQ(doctext::withFileName(doctext::kSaveChanges, "/a/b.ixo"), "Save changes to b.ixo?");
  EXPECT_EQ(doctext::withFileName(doctext::kOverwrite, "/a/b.ixo"),
            "b.ixo already exists. OK to overwrite?");
  EXPECT_EQ(doctext::withFileName(doctext::kCannotOpen, "/a/gone.ixo"),
            "Cannot open! gone.ixo not found.");
  // A "%s" inside the file name is not filled again.
  EXPECT_EQ(doctext::withFileName(doctext::kSaveChanges, "/a/%s.ixo"), "Save changes to %s.ixo?");
}

TEST(DocumentTexts, UntitledIsExact) {
  EXPECT_TRUE(doctext::isUntitled("/home/ann/Untitled"));
  EXPECT_FALSE(doctext::isUntitled("/home/ann/Untitled.ixo"));
  EXPECT_FALSE(doctext::isUntitled("/home/ann/untitled"));
  EXPECT_FALSE(doctext::isUntitled("/Untitled/x.ixo"));
}

TEST(DocumentTexts, NewProgramIsOneLine) {
  EXPECT_EQ(doctext::paneLines(doctext::kNewProgram), "//IXO Program");
  EXPECT_EQ(doctext::paneLines("a\r\nb\rc\n"), "a\nb\nc");
  EXPECT_EQ(doctext::paneLines(""), "");
}

} // namespace
