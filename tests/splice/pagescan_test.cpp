// The quick scan for the lines a copy leaves as they stand, against the rule read plainly.
#include "splice/pagescan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The rule, a line at a time.
std::size_t plainly(const std::string &bytes) {
  std::size_t p = 0;
  for (;;) {
    const std::size_t lf = bytes.find('\n', p);
    if (lf == std::string::npos || bytes[p] == 26) return p;
    const std::string line = bytes.substr(p, lf - p);
    if (line.empty() || line.back() != '\r' || line.find('\r') != line.size() - 1 ||
        line.find("<textarea") != std::string::npos)
      return p;
    p = lf + 1;
  }
}

} // namespace

TEST(PageScan, Cases) {
  const struct {
    const char *name;
    std::string bytes;
    std::size_t expected;
  } cases[] = {
      {"empty", "", 0},
      {"a partial line", "<p>text", 0},
      {"whole lines and a partial one", "ab\r\ncd\r\nef", 8},
      {"a line with LF alone", "ab\r\ncd\nef\r\n", 4},
      {"a CR inside a line", "ab\r\nc\rd\r\nef\r\n", 4},
      {"a CR before the end", "abcdefgh\r\nabcdefg\r", 10},
      {"Ctrl-Z at a line's start", "abcdefghij\r\n\x1a rest\r\n", 12},
      {"Ctrl-Z inside a line", "ab\x1a\r\ncd\r\n", 9},
      {"the textarea's line", "<p>x</p>\r\n<p><textarea id=p></textarea>\r\n<p>\r\n", 10},
      {"a tag across two words", "1234567<textarea>\r\n", 0},
      {"other tags starting with t", "<td><tr><title>ta</title>\r\n", 27},
      {"CR LF only", "\r\n\r\n\r\n", 6},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(unchangedLines(c.bytes), c.expected) << c.name;
    EXPECT_EQ(unchangedLinesNarrow(c.bytes), c.expected) << c.name;
    EXPECT_EQ(plainly(c.bytes), c.expected) << c.name;
  }
}

// Lines of every length, with the bytes that end a run put at every place, so that each
// falls at each position of the scan's vectors, and across two of them.
TEST(PageScan, AgreesWithTheRuleEverywhere) {
  std::mt19937 random(7);
  const std::string pieces[] = {"a", "bc", "<p>", "<t", "<textarea", "\r", "\n", "\r\n",
                                "\x1a", "textarea", "<", "xyzzy12", "<textare", "<textareb", "<xxxxxxxa"};
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    const int count = static_cast<int>(random() % 24);
    for (int i = 0; i < count; ++i) {
      // Mostly ordinary lines, as a page is.
      if (random() % 3 != 0) bytes += std::string(random() % 40, 'x') + "\r\n";
      else bytes += pieces[random() % std::size(pieces)];
    }
    const std::size_t expected = plainly(bytes);
    ASSERT_EQ(unchangedLines(bytes), expected) << testing::PrintToString(bytes);
    ASSERT_EQ(unchangedLinesNarrow(bytes), expected) << testing::PrintToString(bytes);
  }
}
