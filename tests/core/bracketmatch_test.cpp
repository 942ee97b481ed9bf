/*
 * Checks bracketAtCaret with a table of short texts and with one long text. Each table row gives a
 * text, its class letters, a caret and the highlight expected there; the table test wraps text and
 * letters in the fake styled text and compares. The long text exercises the optional third
 * argument, the limit on how far a partner is looked for.
 */
#include "core/bracketmatch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A text with a class letter per byte: c code, m comment, s string, h character, u unstyled.
class FakeStyledText : public StyledText {
public:
  // The classes need a letter for each byte of the text: classAt reads them with at(), which
  // throws past the end.
  FakeStyledText(std::string text, std::string classes)
      : text_(std::move(text)), classes_(std::move(classes)) {}
  std::size_t size() const override { return text_.size(); }
  // The range is half open, so bytes(1, 3) of "f(x)" is "(x". The view points into text_ and is
  // good only while this object lives.
  std::string_view bytes(std::size_t from, std::size_t to) const override {
    return std::string_view(text_).substr(from, to - from);
  }
  TextClass classAt(std::size_t position) const override {
    switch (classes_.at(position)) {
    case 'm': return TextClass::Comment;
    case 's': return TextClass::String;
    case 'h': return TextClass::Character;
    case 'u': return TextClass::Unstyled;
    default: return TextClass::Code;
    }
  }

private:
  std::string text_;
  std::string classes_;
};

using Kind = BracketHighlight::Kind;

struct Case {
  const char *name;
  const char *text;
  const char *classes;  // empty: all code
  // A place between bytes, from 0 to the text's size: caret 2 in "f(x)" has the bracket before it
  // and the x after it.
  std::size_t caret;
  // The kind, the position of the bracket at the caret, then its partner's. Caret 4 in "f(x)"
  // gives 3 and 1. Unmatched rows carry 0 as the partner, and {} stands for no highlight.
  BracketHighlight expected;
};

const Case kCases[] = {
    {"before the caret", "f(x)", "", 2, {Kind::Matched, 1, 3}},
    {"after the caret", "f(x)", "", 1, {Kind::Matched, 1, 3}},
    {"a closing bracket finds its opener", "f(x)", "", 4, {Kind::Matched, 3, 1}},
    {"the one before the caret wins", ")(", "", 1, {Kind::Unmatched, 0, 0}},
    {"no bracket at the caret", "f(x)  y", "", 6, {}},
    {"nesting of one kind", "{ { } }", "", 0, {Kind::Matched, 0, 6}},
    {"nesting from the inside", "{ { } }", "", 5, {Kind::Matched, 4, 2}},
    {"other kinds do not count", "( [ ) ]", "", 0, {Kind::Matched, 0, 4}},
    {"unmatched at the end", "a(b", "", 2, {Kind::Unmatched, 1, 0}},
    {"unmatched at the start", "b)a", "", 1, {Kind::Unmatched, 1, 0}},
    {"the first position", "(a)", "", 0, {Kind::Matched, 0, 2}},
    {"the last position", "(a)", "", 3, {Kind::Matched, 2, 0}},
    {"a lone bracket", "(", "", 1, {Kind::Unmatched, 0, 0}},
    {"an empty text", "", "", 0, {}},
    {"code skips a comment's brackets", "( /*(x)*/ )", "ccmmmmmmmcc", 0, {Kind::Matched, 0, 10}},
    {"a comment's brackets pair in comments", "( /*(x)*/ )", "ccmmmmmmmcc", 5,
     {Kind::Matched, 4, 6}},
    {"a comment's bracket is no code partner", "(/*)*/", "cmmmmm", 3, {Kind::Unmatched, 3, 0}},
    {"a string's bracket is no code partner", "(\")\"", "csss", 0, {Kind::Unmatched, 0, 0}},
    {"strings pair among themselves", "\"(\" x \")\"", "ssscccsss", 1, {Kind::Matched, 1, 7}},
    {"character literals apart from strings", "'(' \"(\" ')'", "hhhcssschhh", 1,
     {Kind::Matched, 1, 9}},
    {"a comment's bracket alone", "x // (", "ccmmmm", 6, {Kind::Unmatched, 5, 0}},
    {"text not yet coloured pairs with any", "( /*)", "ccuuu", 0, {Kind::Matched, 0, 4}},
};

TEST(BracketMatch, Cases) {
  for (const Case &c : kCases) {
    std::string classes = c.classes;
    // Rows without class letters get one 'c' per byte, so that classAt has an answer for every
    // position.
    if (classes.empty()) classes.assign(std::string(c.text).size(), 'c');
    const FakeStyledText text(c.text, classes);
    EXPECT_EQ(bracketAtCaret(text, c.caret), c.expected) << c.name;
  }
}

// Beyond the reach nothing is claimed: a partner there, or none, shows as no highlight.
TEST(BracketMatch, BeyondTheReach) {
  // The opener is at 0 and the closer at 200001, so a reach of 1000 from either end cannot get to
  // the partner.
  const std::string far = "(" + std::string(200000, 'x') + ")";
  const FakeStyledText text(far, std::string(far.size(), 'c'));
  EXPECT_EQ(bracketAtCaret(text, 0), (BracketHighlight{Kind::Matched, 0, far.size() - 1}));
  EXPECT_EQ(bracketAtCaret(text, 0, 1000), BracketHighlight{});
  EXPECT_EQ(bracketAtCaret(text, far.size(), 1000), BracketHighlight{});
  // Within the reach, across the pieces it is read in.
  EXPECT_EQ(bracketAtCaret(text, far.size(), far.size()),
            (BracketHighlight{Kind::Matched, far.size() - 1, 0}));
}

} // namespace
