#include "core/tools/listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using listing::layOut;
using Lines = std::vector<std::string>;

namespace {

Lines allLines(const std::vector<listing::Page> &pages) {
  Lines all;
  for (const auto &page : pages) all.insert(all.end(), page.lines.begin(), page.lines.end());
  return all;
}

} // namespace

TEST(Listing, LinesAreNumberedAsTheGutterNumbersThem) {
  EXPECT_EQ(allLines(layOut("a.ixo", "int x;\n\n  y();\n", 40, 60)),
            (Lines{"0001  int x;", "0002", "0003    y();", "0004"}));
  EXPECT_EQ(allLines(layOut("a.ixo", "", 40, 60)), Lines{"0001"});
  // Past 9999 lines every label widens, as the gutter does.
  const auto wide = allLines(layOut("a.ixo", std::string(10000, '\n'), 40, 20000));
  EXPECT_EQ(wide.front(), "00001");
  EXPECT_EQ(wide.back(), "10001");
  EXPECT_EQ(listing::lineLabel(12, 4), "0012");
  EXPECT_EQ(listing::labelDigits(99999), 5u);
}

// A long line goes on under its own text, each continuation marked; characters count one
// column each, whatever their bytes; tabs go to the next stop of four.
TEST(Listing, LongLinesWrapWithTheContinuationMarked) {
  EXPECT_EQ(allLines(layOut("a.ixo", "abcdefghijklmnopqrstuvwxyz\nend", 16, 60)),
            (Lines{"0001  abcdefghij", "    + klmnopqrst", "    + uvwxyz", "0002  end"}));
  EXPECT_EQ(allLines(layOut("a.ixo", "\xC3\xA9\xE2\x82\xAC" "abcdefghij", 16, 60)),
            (Lines{"0001  \xC3\xA9\xE2\x82\xAC" "abcdefgh", "    + ij"}));
  EXPECT_EQ(allLines(layOut("a.ixo", "\tx\nab\ty", 40, 60)), (Lines{"0001      x", "0002  ab  y"}));
  // Too narrow a page still leaves ten characters of text a line.
  EXPECT_EQ(allLines(layOut("a.ixo", "abcdefghijk", 3, 60)), (Lines{"0001  abcdefghij", "    + k"}));
}

TEST(Listing, PagesCarryTheFileNameAndTheirNumber) {
  const auto pages = layOut("prog.ixo", "a\nb\nc\nd\ne", 30, 2);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].heading, "prog.ixo           Page 1 of 3");
  EXPECT_EQ(pages[2].heading, "prog.ixo           Page 3 of 3");
  EXPECT_EQ(pages[1].lines, (Lines{"0003  c", "0004  d"}));
  EXPECT_EQ(pages[2].lines, Lines{"0005  e"});
  // A name longer than the width keeps two blanks before the number.
  EXPECT_EQ(layOut("a-very-long-name.ixo", "x", 20, 5)[0].heading, "a-very-long-name.ixo  Page 1 of 1");
}
