#include "core/editkeys.h"

#include <gtest/gtest.h>

namespace {

TEST(SmartTab, GoesUnderTheNextWordAbove) {
  EXPECT_EQ(smartTabColumn("int  count = 0;", 0), 5);
  EXPECT_EQ(smartTabColumn("int  count = 0;", 5), 11);
  EXPECT_EQ(smartTabColumn("    x = 1", 0), 4);  // from blanks straight to the word
  EXPECT_EQ(smartTabColumn("short", 8), -1);       // too short: the line above it is tried
  EXPECT_EQ(smartTabColumn("last   ", 1), 1);      // no word further on: a plain tab
}

TEST(EnhancedEnd, StopsAfterTheTextThenAtTheEnd) {
  EXPECT_EQ(enhancedEndColumn("code;   ", 0), 5);
  EXPECT_EQ(enhancedEndColumn("code;   ", 5), 8);
  EXPECT_EQ(enhancedEndColumn("code;", 2), 5);
  EXPECT_EQ(enhancedEndColumn("", 0), 0);
}

} // namespace
