#include "core/caretstatus.h"

#include <gtest/gtest.h>

TEST(CaretStatus, Text) {
  EXPECT_EQ(caretStatusText(27, 5, false), "Line 27, Col 5");
  EXPECT_EQ(caretStatusText(1, 1, true), "Line 1, Col 1    Modified");
}

TEST(CaretStatus, ColumnsAsThePaneCounts) {
  // A tab goes to the next multiple of the tab width; a character of two bytes is one column.
  EXPECT_EQ(columnAfter("ab\tc", 0, 4), 5);
  EXPECT_EQ(columnAfter("\t", 4, 4), 8);
  EXPECT_EQ(columnAfter("\t", 3, 4), 4);
  EXPECT_EQ(columnAfter("caf\xc3\xa9", 2, 4), 6);
  EXPECT_EQ(columnAfter("", 7, 4), 7);
  // Backwards only where no tab is in between.
  EXPECT_EQ(columnBefore("caf\xc3\xa9", 10), 6);
  EXPECT_EQ(columnBefore("a\tb", 10), -1);
  EXPECT_EQ(columnBefore("", 3), 3);
}
