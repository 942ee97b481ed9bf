/*
 * Checks the word index of a program: its words, sorted and grouped without regard to case, with
 * the lines they stand on, followed by the numbered code. WordScanner hands out words with their
 * line numbers, CrossRef gives the list, and CrossRefWindowText puts heading, list and code
 * together. CrossRefLineAt goes the other way, from a place in the window to a line number, with 0
 * when it leads nowhere.
 */
#include "core/textlines.h"
#include "core/tools/crossreference.h"

#include <gtest/gtest.h>

#include <vector>

using Lines = std::vector<std::string>;

TEST(CrossReference, WorkedExample) {
  const std::string joined = "//IXO Program\r\nint x = 1;\r\nx = x + 2;\r\n";
  EXPECT_EQ(CrossRefWindowText("C:\\work\\demo.ixo", joined),
            "Cross-reference of: C:\\work\\demo.ixo, with numbered code...\r\n"
            "\r\n"
            "1    2 \r\n"
            "2    3 \r\n"
            "int    2 \r\n"
            "IXO    1 \r\n"
            "Program    1 \r\n"
            "x    2 , 3, 3\r\n"
            "\r\n"
            "\r\n"
            "****  Program Code    ****\r\n"
            "\r\n"
            "1  //IXO Program\r\n"
            "2  int x = 1;\r\n"
            "3  x = x + 2;\r\n");
}

TEST(CrossReference, EmptyFile) {
  EXPECT_EQ(CrossRefWindowText("/p/e.ixo", ""),
            "Cross-reference of: /p/e.ixo, with numbered code...\r\n\r\n"
            "\r\n\r\n****  Program Code    ****\r\n\r\n");
}

TEST(CrossReference, Lists) {
  struct Case {
    const char *what;
    std::string file;
    std::string list;
  };
  const std::vector<Case> cases = {
      {"case variants are one word, written as first met",
       "count;\nCount++;\nCOUNT--;\n", "count    1 , 2, 3\r\n"},
      {"twice on a line", "a\nx = x;\n", "a    1 \r\nx    2 , 2\r\n"},
      {"END is a word", "END\n", "END    1 \r\n"},
      {"bytes above 0x7F split words", "caf\xE9s \x93q\x94", "caf    1 \r\nq    1 \r\ns    1 \r\n"},
      {"dots split, @ and _ belong",
       "a.b @name x_1", "@name    1 \r\na    1 \r\nb    1 \r\nx_1    1 \r\n"},
      {"numbers are words", "3.14", "14    1 \r\n3    1 \r\n"},
      {"last line without a break", "a\nb", "a    1 \r\nb    2 \r\n"},
      {"lone CR and LF both end lines", "a\rb\nc\r\n\r\nd", "a    1 \r\nb    2 \r\nc    3 \r\nd    5 \r\n"},
      {"order ignores case", "b B a C", "a    1 \r\nb    1 , 1\r\nC    1 \r\n"},
      {"variants interleaved over lines", "Zed b\nB zed\na ZED A\nb",
       "a    3 , 3\r\nb    1 , 2, 4\r\nZed    1 , 2, 3\r\n"},
      {"no words", " ;\n()\n", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(CrossRef(CrossRefProgramText(splitWholeFileLines(c.file))), c.list) << c.what;
}

TEST(CrossReference, ScannerCountsEachLineBreakOnce) {
  WordScanner scanner("ab\r\n\r\ncd\r\n ");
  EXPECT_EQ(scanner.NextWord(), "ab");
  EXPECT_EQ(scanner.line(), 1);
  EXPECT_EQ(scanner.NextWord(), "cd");
  EXPECT_EQ(scanner.line(), 3);
  EXPECT_EQ(scanner.NextWord(), "");
  EXPECT_EQ(scanner.NextWord(), "");
}

TEST(CrossReference, WordAtTheVeryEnd) {
  EXPECT_EQ(CrossRef("abc"), "abc    1 \r\n");
  EXPECT_EQ(CrossRef(""), "");
}

TEST(CrossReference, ListingKeepsLinesAsRead) {
  const std::string text = CrossRefWindowText("f", "\tx  \r\n\xE9\r\n");
  EXPECT_NE(text.find("\r\n1  \tx  \r\n2  \xC3\xA9\r\n"), std::string::npos);  // é in UTF-8
}

// Where a double click or Enter in the window leads.
TEST(CrossReference, LineAtAPlaceOfTheWindow) {
  const std::string entry = "count    3 , 12, 7";
  EXPECT_EQ(CrossRefLineAt(entry, 0, false), 3);    // on the word: its first line
  EXPECT_EQ(CrossRefLineAt(entry, 9, false), 3);
  EXPECT_EQ(CrossRefLineAt(entry, 13, false), 12);  // inside a number
  EXPECT_EQ(CrossRefLineAt(entry, 15, false), 12);  // just after it
  EXPECT_EQ(CrossRefLineAt(entry, 17, false), 7);
  // Places 15 and 11 both hold a comma, but 15 touches the end of 12 while a blank parts 11 from
  // the 3.
  EXPECT_EQ(CrossRefLineAt(entry, 11, false), 0);   // on a separator
  // A word of digits is a word, not a line.
  EXPECT_EQ(CrossRefLineAt("10    4 ", 1, false), 4);
  EXPECT_EQ(CrossRefLineAt("Cross-reference of: /tmp/p.ixo, with numbered code...", 2, false), 0);
  EXPECT_EQ(CrossRefLineAt("", 0, false), 0);
  // With true the text is a line of the numbered code, so its leading number is the answer even
  // for a place far from it.
  EXPECT_EQ(CrossRefLineAt("27  int totl = 3;", 10, true), 27);
  EXPECT_EQ(CrossRefLineAt("", 0, true), 0);
}
