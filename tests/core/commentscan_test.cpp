#include "core/commentscan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char *name;
  const char *text;  // the state is asked for at its end
  CommentState state;
};

const Case kCases[] = {
    {"plain code", "int x = 1;\n", CommentState::Code},
    {"an open comment", "x = 1; /* note\nstill\n", CommentState::Comment},
    {"a closed comment", "/* a\nb */ x\n", CommentState::Code},
    {"a documentation comment", "/** doc\n", CommentState::DocComment},
    {"the bang form", "/*! doc\n", CommentState::DocComment},
    {"the star of the opener does not close it", "/*/\n", CommentState::Comment},
    {"an opener in a string", "s = \"/*\";\n", CommentState::Code},
    {"an escaped quote keeps the string open", "s = \"\\\" /*\";\n", CommentState::Code},
    {"an opener in a character", "c = '/'; d = '*';\n", CommentState::Code},
    {"an opener after a line comment", "x // /* not\n", CommentState::Code},
    {"a string ends with its line", "s = \"open\n/* real\n", CommentState::Comment},
    {"a closer in code is nothing", "*/ x /* y\n", CommentState::Comment},
    {"comments one after another", "/* a */ /* b */ /* c\n", CommentState::Comment},
};

TEST(CommentScan, StateAtTheEnd) {
  for (const Case &c : kCases) {
    const std::string text = c.text;
    EXPECT_EQ(commentStateAt(text, 0, text.size()), c.state) << c.name;
  }
}

// The same with the marks at every place of the blocks the scan reads at once: each blank
// widened and the text moved along.
TEST(CommentScan, StateAtTheEndWhereverTheMarksFall) {
  for (const Case &c : kCases) {
    for (std::size_t width = 1; width <= 18; ++width) {
      std::string text(width - 1, ' ');
      for (const char *at = c.text; *at; ++at) text += *at == ' ' ? std::string(width, ' ') : std::string(1, *at);
      EXPECT_EQ(commentStateAt(text, 0, text.size()), c.state) << c.name << ", blanks of " << width;
    }
  }
}

// Cut into stretches scanned apart and chained, the scan gives what it gives whole: random
// texts of comments, strings and line comments, cut into 2 to 8 stretches of any size, from
// each state.
TEST(CommentScan, InPartsAsWhole) {
  const char *bits[] = {"/*", "*/", "/**", "/*!", "//", "\"", "'", "\\", "x", " ", "*", "/", "\n", "\n", "\n"};
  unsigned seed = 2024;
  for (int round = 0; round < 150; ++round) {
    std::string text;
    const int pieces = 20 + static_cast<int>(seed % 200);
    for (int i = 0; i < pieces; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += bits[(seed >> 16) % (sizeof bits / sizeof *bits)];
    }
    for (const CommentState start : {CommentState::Code, CommentState::Comment, CommentState::DocComment}) {
      const CommentState whole = commentStateAt(text, 0, text.size(), start);
      for (unsigned parts = 2; parts <= 8; parts += 3)
        for (std::size_t least : {std::size_t{1}, std::size_t{7}, std::size_t{40}})
          ASSERT_EQ(commentStateAtInParts(text, 0, text.size(), start, parts, least), whole)
              << "parts " << parts << " of at least " << least << " in: " << text;
    }
  }
}

// A scan taken up where an earlier one stopped gives what one scan from the top gives.
TEST(CommentScan, GoesOnFromAnEarlierState) {
  const std::string text = "a /* b\nc */ d\n/** e\nf\n*/ g /* h\n";
  for (std::size_t split = 0; split <= text.size(); ++split) {
    if (split > 0 && text[split - 1] != '\n') continue;
    const CommentState first = commentStateAt(text, 0, split);
    EXPECT_EQ(commentStateAt(text, split, text.size(), first), CommentState::Comment) << split;
  }
}

}  // namespace
