/*
 * Pins the wording shown for a document and the text a new one starts with. Captions and questions
 * take a full path but show only its last part.
 */
#include "core/documenttexts.h"

#include <gtest/gtest.h>

namespace {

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

// The last part of the path must equal the name in full and in case; an extension or a folder of
// that name does not count.
TEST(DocumentTexts, UntitledIsExact) {
  EXPECT_TRUE(doctext::isUntitled("/home/ann/Untitled"));
  EXPECT_FALSE(doctext::isUntitled("/home/ann/Untitled.ixo"));
  EXPECT_FALSE(doctext::isUntitled("/home/ann/untitled"));
  EXPECT_FALSE(doctext::isUntitled("/Untitled/x.ixo"));
}

// Each of the three line ends, "\r\n", "\r" and "\n", becomes "\n", and the one that closes the
// text is dropped, so no empty last line appears.
TEST(DocumentTexts, NewProgramIsOneLine) {
  EXPECT_EQ(doctext::paneLines(doctext::kNewProgram), "//IXO Program");
  EXPECT_EQ(doctext::paneLines("a\r\nb\rc\n"), "a\nb\nc");
  EXPECT_EQ(doctext::paneLines(""), "");
}

} // namespace
