#include "core/textlines.h"
#include "core/fileerror.h"
#include "core/tools/bracketscheck.h"
#include "core/tools/programlines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace {
// The program text as the window prepares it: the lines joined with CR LF.
std::string program(const std::vector<std::string> &lines) { return joinLinesCrLf(lines); }
} // namespace

TEST(BracketsCheck, WorkedExample) {
  const std::string text = program({"x = (a + b;", "y = c);", "z = d];", "w = e]);"});
  EXPECT_EQ(BracketsWindowText(CheckBrackets(text)),
            "Superficial Brackets Check:\r"
            "Too many closing  ]   brackets at line 3.\r\n"
            "Too many closing  )   brackets at line 4.\r\n");
}

TEST(BracketsCheck, Reports) {
  const std::string ok = "No Problems Found.\r\n";
  struct Case {
    const char *what;
    std::vector<std::string> lines;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"empty program", {}, ok},
      {"balanced", {"int f(a[1]) {", "  g();", "}"}, ok},
      {"opening excess of every kind",
       {"[{(", "x"},
       "Too many opening  [    brackets.\r\n"
       "Too many opening  {    brackets.\r\n"
       "Too many opening  (    brackets.\r\n"},
      {"literals and comments do not count",
       {"c = '(';", "s = \"[{\";", "x = 1; // )", "/* } */"}, ok},
      {"misordered pairs pass on totals", {"a = (b];", "c = [d);"}, ok},
      {"deficit that ends in excess is only an excess",
       {"f);", "g((("}, "Too many opening  (    brackets.\r\n"},
      {"first deficit line is kept", {"}", "}", "{"}, "Too many closing  }   brackets at line 1.\r\n"},
      {"block comment keeps its line breaks",
       {"/*", "(", "*/", ")"}, "Too many closing  )   brackets at line 4.\r\n"},
      // The apostrophe of "don't" pairs with the one on line 3: line 2 and the line breaks
      // in between go, so the later brackets are reported two lines early.
      {"apostrophe in a comment",
       {"// don't", "a = (b;", "c = 1; // it's", "d = 2);", "e = 3]"},
       "Too many closing  ]   brackets at line 3.\r\n"
       "Too many closing  )   brackets at line 2.\r\n"},
      // The escaped quote ends the literal; its own closing quote then swallows line 2.
      {"escaped quote", {"s = \"a\\\"\";", "f(x));", "t = \"b\";"}, ok},
      // "//" drops the rest of its line, "*/" included, so the comment runs to line 2.
      {"line comment inside a block comment", {"/* a // b */ x = (1;", "*/"}, ok},
      {"unclosed block comment", {"x = 1; /* (", "]"}, ok},
      {"byte 0x91 acts as //", {"a \x91 (", ")"}, "Too many closing  )   brackets at line 2.\r\n"},
      {"byte 0x92 ends a block comment", {"/* \x92 ("}, "Too many opening  (    brackets.\r\n"},
      {"last line without a break", {"x = (1"}, "Too many opening  (    brackets.\r\n"},
  };
  for (const auto &c : cases) EXPECT_EQ(CheckBrackets(program(c.lines)), c.report) << c.what;
}

// The text is checked in pieces: a comment opener, a closer or a literal that straddles
// two pieces is still one.
TEST(BracketsCheck, PiecesDoNotSplitDelimiters) {
  for (size_t at = 65530; at < 65540; ++at) {
    std::string filler(at, ' ');
    EXPECT_EQ(CheckBrackets(filler + "// (\r\n"), "No Problems Found.\r\n") << at;
    EXPECT_EQ(CheckBrackets(filler + "/* ( */ (\r\n"), "Too many opening  (    brackets.\r\n") << at;
    EXPECT_EQ(CheckBrackets(filler + "'('\r\n(\r\n"), "Too many opening  (    brackets.\r\n") << at;
    filler[at - 1] = '*';  // "*//": the "*/" that the line comment leaves ends a block
    EXPECT_EQ(CheckBrackets("/*\r\n" + filler + "// x\r\n)\r\n"),
              "Too many closing  )   brackets at line 3.\r\n") << at;
  }
}

TEST(BracketsCheck, FileIsReadAsWholeFileLines) {
  const std::string bytes = std::string("a = (1;\rb = 2)\n\n// (\0(((", 24);
  { std::ofstream("brackets_fixture.ixo", std::ios::binary) << bytes; }
  EXPECT_EQ(CheckBracketsFile("brackets_fixture.ixo"), CheckBrackets(joinLinesCrLf(splitWholeFileLines(bytes))));
  EXPECT_EQ(CheckBracketsFile("brackets_fixture.ixo"), "No Problems Found.\r\n");
  std::remove("brackets_fixture.ixo");
  try {
    CheckBracketsFile("no-such-file.ixo");
    ADD_FAILURE();
  } catch (const FileError &e) {
    EXPECT_STREQ(e.what(), "Cannot open file no-such-file.ixo");
  }
}

TEST(BracketsCheck, SubstituteAll) {
  struct Case { std::string find, replacement, text, result; };
  const std::vector<Case> cases = {
      {"aa", "b", "aaa", "ba"},          // left to right, no overlap
      {"a", "aa", "aba", "aabaa"},       // a replacement is not scanned again
      {"//", "\x91", "a//b///", "a\x91" "b\x91/"},
      {"x", "y", "", ""},
      {"", "y", "abc", "abc"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(SubstituteAll(c.find, c.replacement, c.text), c.result) << c.text;
}

TEST(BracketsCheck, StripBetween) {
  struct Case { char open, close; std::string text, keep, result; };
  const std::vector<Case> cases = {
      {'\'', '\'', "a'bc'd'ef", "", "a''d'"},           // same delimiter alternates; unclosed runs on
      {'[', ']', "x[a\rb]y[", "\r", "x[\r]y["},         // kept bytes survive inside
      {'[', ']', "x]a[b[c]d", "", "x]a[]d"},            // a close outside and an open inside are plain
      {'[', ']', "a[b]c", "[", "a[b]c"},                // a kept opener opens nothing
      {'[', ']', "", "", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(StripBetween(c.open, c.close, c.text, c.keep), c.result) << c.text;
}

TEST(ProgramLines, JoinerGivesTheLinesJoinedWithCrLf) {
  const std::vector<std::string> texts = {"", "a", "a\r\n", "a\n\n", "\r", "a\r\rb", "\n\r",
                                          "x\r\ny\rz\n", std::string("ab\0c\nd", 6),
                                          std::string("\0a", 2), "a\r"};
  for (const auto &text : texts) {
    const std::string expected = joinLinesCrLf(splitWholeFileLines(text));
    for (size_t split = 0; split <= text.size(); ++split) {  // in two pieces, cut anywhere
      CrLfJoiner joiner;
      std::string out;
      joiner.put(std::string_view(text).substr(0, split), out);
      joiner.put(std::string_view(text).substr(split), out);
      joiner.finish(out);
      EXPECT_EQ(out, expected) << testing::PrintToString(text) << " cut at " << split;
    }
  }
}

TEST(ProgramLines, ReadWholeAndFailWithTheFileName) {
  {
    std::ofstream("programlines_fixture.ixo", std::ios::binary) << std::string("a\rb\r\nc\0d\ne", 9);
  }
  EXPECT_EQ(ReadProgramText("programlines_fixture.ixo"), "a\r\nb\r\nc\r\n");
  std::remove("programlines_fixture.ixo");
  for (const std::string path : {"no-such-file.ixo", "."}) {  // missing; a folder
    try {
      ReadProgramText(path);
      ADD_FAILURE() << path;
    } catch (const FileError &e) {
      EXPECT_EQ(e.what(), "Cannot open file " + path);
    }
  }
}

// The lines of the window that lead to a program line.
TEST(BracketsCheck, ReportLineNamesALine) {
  EXPECT_EQ(BracketsReportLine("Too many closing  }   brackets at line 232."), 232);
  EXPECT_EQ(BracketsReportLine("Too many opening  {    brackets."), 0);
  EXPECT_EQ(BracketsReportLine("No Problems Found."), 0);
  EXPECT_EQ(BracketsReportLine("Superficial Brackets Check:"), 0);
}
