/*
 * Checks the conversion between file name bytes and UTF-16 text: a table of names goes through it
 * in both directions, and a separate test covers lone surrogates outside the range the table's
 * escapes use.
 */
#include "platform/filename.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
  const char *name;
  std::string bytes;
  std::u16string text;
};

class FileNameRoundTrip : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameRoundTrip, DecodesAndGivesTheSameBytesBack) {
  const NameCase &c = GetParam();
  // A byte that is not part of valid UTF-8 becomes 0xDC00 plus its value: 0xE9 decodes to 0xDCE9,
  // and the next check turns that back into 0xE9.
  EXPECT_EQ(utf16FromFileName(c.bytes), c.text);
  EXPECT_EQ(fileNameFromUtf16(c.text), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileNameRoundTrip,
    ::testing::Values(
        NameCase{"Ascii", "/tmp/p.ixo", u"/tmp/p.ixo"},
        NameCase{"Utf8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", u"caf\u00e9 \u20ac \U0001F600"},
        // Latin-1 bytes: each one that is not UTF-8 is kept as its own escape.
        NameCase{"Latin1", "caf\xe9.ixo", u"caf\xdce9.ixo"},
        NameCase{"CutSequence", "a\xe2\x82", u"a\xdce2\xdc82"},
        NameCase{"Overlong", "\xc0\xaf", u"\xdcc0\xdcaf"},
        // A surrogate written as UTF-8 is not valid text either.
        NameCase{"EncodedSurrogate", "\xed\xb3\xa9", u"\xdced\xdcb3\xdca9"},
        NameCase{"BeyondUnicode", "\xf4\x90\x80\x80", u"\xdcf4\xdc90\xdc80\xdc80"},
        NameCase{"LoneContinuation", "\x80x\xff", u"\xdc80x\xdcff"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FileNameFromUtf16, OtherLoneSurrogatesBecomeQuestionMarks) {
  // 0xD800 is followed by 'b' and so forms no pair; 0xDC10 lies below 0xDC80, where the escapes
  // for non-ASCII bytes begin.
  EXPECT_EQ(fileNameFromUtf16(std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC10)}), "a?b?");
}

} // namespace
