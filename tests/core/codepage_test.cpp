/*
 * Pins the conversions between UTF-8 and the one-byte code page, and the tables for case and for
 * letters and digits. The conversions are checked as a round trip over all byte values, then by
 * single characters and by input that does not fit.
 */
#include "core/codepage.h"

#include <gtest/gtest.h>

TEST(Codepage, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(cp1252::fromUtf8(cp1252::toUtf8(all)), all);
}

TEST(Codepage, HighBytesAreTheWindowsCharacters) {
  EXPECT_EQ(cp1252::toUtf8("\x80\x93\xE9"), "\u20AC\u201C\u00E9");
  EXPECT_EQ(cp1252::toUnicode(0x81), U'\u0081');
}

TEST(Codepage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // One mark stands for a whole character, not for each of its bytes: the first takes two bytes in
  // UTF-8, the second four.
  EXPECT_EQ(cp1252::fromUtf8("a\u0416b\U0001F600c"), "a?b?c");
  EXPECT_EQ(cp1252::fromUtf8("x\xC3"), "x?");  // truncated sequence
  EXPECT_FALSE(cp1252::representable("\u0416"));
  EXPECT_TRUE(cp1252::representable("\u20AC\u00FF"));
}

TEST(Codepage, CaseTables) {
  // The distance between the cases varies: 0x20 for 'A' and 0xC9, 0x10 for 0x8A, 0x60 for 0x9F.
  // Adding a fixed offset would fail here.
  struct Case { unsigned char upper, lower; };
  for (auto c : {Case{'A', 'a'}, Case{0xC9, 0xE9}, Case{0x8A, 0x9A}, Case{0x8C, 0x9C},
                 Case{0x8E, 0x9E}, Case{0x9F, 0xFF}}) {
    EXPECT_EQ(cp1252::toLower(c.upper), c.lower);
    EXPECT_EQ(cp1252::toUpper(c.lower), c.upper);
  }
  EXPECT_EQ(cp1252::toLower(0xD7), 0xD7);  // multiplication sign has no case
  EXPECT_EQ(cp1252::toUpper(0xDF), 0xDF);  // sharp s has no upper case here
}

TEST(Codepage, AlphaNumericTable) {
  // The values are ints so that the list has one element type and a failure prints a number
  // instead of a raw byte.
  for (int c : {int('a'), int('Z'), int('0'), int('9'), 0x83, 0x8A, 0x9F, 0xAA, 0xB5, 0xBA, 0xC0, 0xFF})
    EXPECT_TRUE(cp1252::isAlphaNumeric(static_cast<unsigned char>(c))) << c;
  for (int c : {int('_'), int(' '), int('.'), 0x80, 0x91, 0xA0, 0xD7, 0xF7, 0xB2})
    EXPECT_FALSE(cp1252::isAlphaNumeric(static_cast<unsigned char>(c))) << c;
}
