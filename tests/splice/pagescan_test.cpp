// The quick scan for the lines a copy leaves as they stand, against the rule read plainly.
#include "splice/pagescan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The rule, a line at a time: how many bytes of plain lines, and whether one ends with an
// LF alone.
std::pair<std::size_t, bool> plainly(const std::string &bytes) {
  std::size_t p = 0;
  bool lfAlone = false;
  for (;;) {
    const std::size_t lf = bytes.find('\n', p);
    if (lf == std::string::npos || bytes[p] == 26) return {p, lfAlone};
    std::string line = bytes.substr(p, lf - p);
    const bool crLf = !line.empty() && line.back() == '\r';
    if (crLf) line.pop_back();
    if (line.find('\r') != std::string::npos || line.find("<textarea") != std::string::npos) return {p, lfAlone};
    lfAlone |= !crLf;
    p = lf + 1;
  }
}

// Both forms of the scan, against the rule: the size exactly; an LF alone never missed.
void expectBothAgree(const std::string &bytes, const std::string &name) {
  const auto [size, lfAlone] = plainly(bytes);
  for (const PlainLines got : {plainLines(bytes), plainLinesNarrow(bytes)}) {
    EXPECT_EQ(got.size, size) << name << ": " << testing::PrintToString(bytes);
    if (lfAlone) {
      EXPECT_TRUE(got.mayEndWithLf) << name << ": " << testing::PrintToString(bytes);
    }
  }
}

} // namespace

TEST(PageScan, Cases) {
  const struct {
    const char *name;
    std::string bytes;
    std::size_t expected;
    bool lfAlone;
  } cases[] = {
      {"empty", "", 0, false},
      {"a partial line", "<p>text", 0, false},
      {"whole lines and a partial one", "ab\r\ncd\r\nef", 8, false},
      {"a line with LF alone", "ab\r\ncd\nef\r\n", 11, true},
      {"an empty line with LF alone first", "\nab\r\n", 5, true},
      {"a CR inside a line", "ab\r\nc\rd\r\nef\r\n", 4, false},
      {"CR CR LF", "ab\r\ncd\r\r\n", 4, false},
      {"a CR before the end", "abcdefgh\r\nabcdefg\r", 10, false},
      {"Ctrl-Z at a line's start", "abcdefghij\r\n\x1a rest\r\n", 12, false},
      {"Ctrl-Z at the start of a line after LF alone", "abcdefghij\n\x1a rest\r\n", 11, true},
      {"Ctrl-Z inside a line", "ab\x1a\r\ncd\r\n", 9, false},
      {"the textarea's line", "<p>x</p>\r\n<p><textarea id=p></textarea>\r\n<p>\r\n", 10, false},
      {"a tag across two words", "1234567<textarea>\r\n", 0, false},
      {"other tags starting with t", "<td><tr><title>ta</title>\r\n", 27, false},
      {"CR LF only", "\r\n\r\n\r\n", 6, false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(plainly(c.bytes), std::make_pair(c.expected, c.lfAlone)) << c.name;
    expectBothAgree(c.bytes, c.name);
    // The same far into a page, where the scan takes many places at once.
    const std::string ordinary = "<p class=\"x\">" + std::string(40, 'o') + "</p>\r\n";
    std::string page;
    for (int i = 0; i < 50; ++i) page += ordinary;
    expectBothAgree(page + c.bytes, std::string(c.name) + ", far in");
    EXPECT_FALSE(plainLines(page).mayEndWithLf);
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
      if (random() % 3 != 0) bytes += std::string(random() % 40, 'x') + (random() % 8 ? "\r\n" : "\n");
      else bytes += pieces[random() % std::size(pieces)];
    }
    expectBothAgree(bytes, "random");
    if (HasFailure()) return;
  }
}
