// QScintilla as the project's patches make it, on the system's own build of it: after a change
// in a line of hundreds of kilobytes the pane lays out and styles a little around the change,
// not the whole line again (counted with the patched library's work counters), and still
// shows what a pane given the same text from the start shows.
#include "pane.h"

#include <QCoreApplication>
#include <QFont>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

namespace {

using qscitest::Pane;
using qscitest::Sci;

// Where the characters of line 1 of EDITED stand and how they are styled, against a pane given
// its text from the start: "" when every character is at the same place in the same style.
std::string differencesFromFresh(Pane &edited, const QFont &font, bool stylePreprocessor = false) {
  Pane fresh(edited.text(), font, stylePreprocessor);
  fresh.caretTo(edited.send(Sci::SCI_GETCURRENTPOS));
  fresh.send(Sci::SCI_COLOURISE, 0UL, -1L);
  // Both views scrolled to the line's start, so that x is counted from the same place.
  for (Pane *pane : {&edited, &fresh}) {
    pane->send(Sci::SCI_SETXOFFSET, 0UL);
    pane->draw();
  }
  const long start = edited.lineStart(1), end = edited.lineEnd(1);
  long differentX = 0, differentStyle = 0, firstX = -1, firstStyle = -1;
  for (long p = start; p <= end; ++p) {
    const long x1 = edited.send(Sci::SCI_POINTXFROMPOSITION, 0UL, p);
    const long x2 = fresh.send(Sci::SCI_POINTXFROMPOSITION, 0UL, p);
    // Positions are sums of fractional widths: where two sums differ in their last bits, a
    // pixel can round the other way.
    if (std::labs(x1 - x2) > 1 && differentX++ == 0) firstX = p - start;
    if (edited.send(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(p)) !=
            fresh.send(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(p)) &&
        differentStyle++ == 0)
      firstStyle = p - start;
  }
  std::string differences;
  if (differentX)
    differences += std::to_string(differentX) + " characters placed elsewhere, first at " + std::to_string(firstX) + "; ";
  if (differentStyle)
    differences += std::to_string(differentStyle) + " characters styled otherwise, first at " + std::to_string(firstStyle);
  return differences;
}

// Code on one line of about 300 KB: operators, strings, comments.
std::string codeLine() {
  std::string line;
  for (int i = 0; line.size() < 300000; ++i)
    line += " total" + std::to_string(i) + " = compute(item) * 7; /* note */ s = \"t\";";
  return line;
}

struct Edit {
  const char *name;
  long at;           // where in the long line the caret goes first
  const char *keys;  // typed there; "\b" deletes the character before the caret, "\x1a" undoes
};

void PrintTo(const Edit &edit, std::ostream *os) { *os << edit.name; }

class LongLineWork : public testing::TestWithParam<Edit> {};

// A key in a line of 300 KB: a few dozen bytes are measured again, and the lexer styles
// one piece after the change (64 KB and a few bytes before it) instead of the line from its
// start.
TEST_P(LongLineWork, aKeyLaysOutAndStylesLittleOfTheLine) {
  const std::string line = codeLine();
  Pane pane("first line\n" + line + "\nlast line\n");
  const long at = pane.lineStart(1) + GetParam().at;
  pane.caretTo(at);
  pane.takeMeasured();
  pane.takeStyled();
  for (const char *k = GetParam().keys; *k; ++k) {
    if (*k == '\b')
      pane.send(Sci::SCI_DELETEBACK);
    else if (*k == '\x1a')
      pane.send(Sci::SCI_UNDO);
    else
      pane.type(std::string(1, *k));
    pane.draw();
  }
  const long measured = pane.takeMeasured(), styled = pane.takeStyled();
  const long size = static_cast<long>(line.size()), keys = static_cast<long>(std::strlen(GetParam().keys));
  EXPECT_GT(measured, 0) << "nothing laid out: is the library without its work counters?";
  EXPECT_LT(measured, keys * size / 50) << "bytes measured for " << keys << " keys in a line of " << size;
  EXPECT_GT(styled, 0) << "nothing styled: is the library without its work counters?";
  EXPECT_LT(styled, keys * size / 4) << "bytes styled for " << keys << " keys in a line of " << size;
  EXPECT_EQ(differencesFromFresh(pane, QFont(QStringLiteral("DejaVu Sans Mono"), 10)), "");
}

INSTANTIATE_TEST_SUITE_P(Edits, LongLineWork,
                         testing::Values(Edit{"typeInTheMiddle", 200003, "y"},
                                         Edit{"deleteInTheMiddle", 200003, "\b"},
                                         Edit{"undoATypedKey", 200003, "y\x1a"},
                                         Edit{"typeAtTheEnd", 299990, "q"}),
                         [](const testing::TestParamInfo<Edit> &info) { return std::string(info.param.name); });

// A key typed after a letter that it pairs with in a proportional font ("T" then "o", which
// a kerning table sets closer): the layout measures again from where the style run starts,
// as a whole layout does, so the pair comes out kerned (measured from the key on, the "o"
// would stand a kern further right, and so would the rest of the line).
TEST(LongLineLayout, aKeyAfterALetterKernsAsAWholeLayout) {
  QFont font(QStringLiteral("DejaVu Sans"), 36);
  std::string line;
  while (line.size() < 40000) line += " x = 1; /* T */";
  Pane pane("first line\n" + line + "\nlast line\n", font);
  pane.caretTo(pane.lineStart(1) + static_cast<long>(line.find("T ", 30000)) + 1);
  pane.type("o");
  EXPECT_EQ(differencesFromFresh(pane, font), "");
}

// With styling within preprocessor lines, an operator in an "#include" line is no place to
// start again: after it a line's start has forgotten the "#include" that makes "<...>" a
// file name. Such lines are styled from their start.
TEST(LongLineStyling, aPreprocessorLineIsStyledFromItsStart) {
  std::string line = "#include";
  while (line.size() < 40000) line += " x+y";
  line += " <file.h>";
  Pane pane("first line\n" + line + "\nlast line\n", QFont(QStringLiteral("DejaVu Sans Mono"), 10), true);
  pane.caretTo(pane.lineStart(1) + static_cast<long>(line.find(" <file.h>")));
  pane.type("z");
  EXPECT_EQ(differencesFromFresh(pane, QFont(QStringLiteral("DejaVu Sans Mono"), 10), true), "");
}

}  // namespace

