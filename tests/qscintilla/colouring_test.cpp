// The C-like lexer coloured a piece at a time, as the pane colours a text in the background and
// the screen ahead of it: the work of each piece does not grow with the text above it, and the
// pieces give the styles the whole text gets coloured at once.
#include "pane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using qscitest::Pane;
using qscitest::Sci;

// Colours the text from where the styles end, a piece of about PIECE bytes at a time, each
// from a line's start as Scintilla starts one; returns the styles the lexer read.
long colourInPieces(Pane &pane, long piece) {
  pane.takeStyleReads();
  const long length = pane.send(Sci::SCI_GETLENGTH);
  for (long styled = pane.send(Sci::SCI_GETENDSTYLED), before = -1; styled < length && styled > before;
       before = styled, styled = pane.send(Sci::SCI_GETENDSTYLED)) {
    const long start = pane.lineStart(pane.send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(styled)));
    pane.send(Sci::SCI_COLOURISE, static_cast<unsigned long>(start), std::min(length, styled + piece));
  }
  return pane.takeStyleReads();
}

// Texts whose lines start after nothing but blanks, comments or other lines' constructs, back
// to the text's start: a look back from a piece's start over more than its own line would read
// the styles of all of them again.
std::string repeatedLines(int lines, const std::function<std::string(int)> &line) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += line(i);
  return text;
}

TEST(PiecewiseColouring, eachPieceReadsAFewStylesWhateverLiesAboveIt) {
  const struct {
    const char *name;
    std::function<std::string(int)> line;
  } texts[] = {
      {"line comments", [](int i) {
         return "// " + std::to_string(1000000 + i) + " \xe2\x80\x9cquote\xe2\x80\x9d caf\xc3\xa9 x = y + 1; s=\"t\"; abcdef\r\n";
       }},
      {"lines of //", [](int) { return std::string("//\r\n"); }},
      {"block comments of 1,000 lines", [](int i) {
         return i % 1000 == 0 ? std::string("/* a block\r\n") : i % 1000 == 999 ? std::string("   */\r\n")
                                                          : "   " + std::to_string(i) + " x = y / 2; \"s\"\r\n";
       }},
      {"a block comment to the end", [](int i) {
         return i == 0 ? std::string("/*\r\n") : "   " + std::to_string(i) + " x = y / 2; \"s\" // c\r\n";
       }},
      {"strings", [](int i) { return "    s = \"" + std::to_string(i) + " a string with caf\xc3\xa9 in it\";\r\n"; }},
      {"continued preprocessor lines", [](int i) { return "#define X" + std::to_string(i) + " a + \\\r\n"; }},
      {"continued line comments", [](int) { return "// a comment going on \\\r\n"; }},
  };
  for (const auto &t : texts) {
    const std::string text = repeatedLines(25000, t.line);
    Pane pane(text);
    const long reads = colourInPieces(pane, 4096);
    EXPECT_LT(reads, static_cast<long>(text.size()) / 100) << t.name << ": styles read for " << text.size() << " bytes";
    Pane whole(text);
    whole.send(Sci::SCI_COLOURISE, 0UL, -1L);
    const long end = static_cast<long>(text.size());
    EXPECT_EQ(pane.styles(end - 20000, end), whole.styles(end - 20000, end)) << t.name << ": the text's end";
  }
}

// Whether a '/' starts a regular expression depends on the last character before it outside
// blanks and comments, which can lie lines above the piece: after "(" or "=" it does, after a
// name it divides.
TEST(PiecewiseColouring, piecesGiveTheStylesOfTheWholeText) {
  const std::string text =
      "x = a +\n"
      "    /re/.test(s);\n"
      "// a comment between\n"
      "y = b\n"
      "   / 2;\n"
      "z = (\n"
      "  /* a comment */\n"
      "  /q/g);\n"
      "#define OPEN (\n"
      "/r/;\n"
      "w = \"s\" /* c */\n"
      "/ 3;\n"
      "v = call(x) // after a line comment\n"
      "/ 4;\n";
  std::string program;
  for (int i = 0; i < 50; ++i) program += text;
  Pane whole(program);
  whole.send(Sci::SCI_COLOURISE, 0UL, -1L);
  for (long piece : {1L, 7L, 40L, 300L}) {
    Pane pieces(program);
    colourInPieces(pieces, piece);
    const std::string got = pieces.styles(), wanted = whole.styles();
    const auto [at, _] = std::mismatch(got.begin(), got.end(), wanted.begin(), wanted.end());
    EXPECT_TRUE(got == wanted) << "in pieces of " << piece << " bytes, first other style at "
                               << (at - got.begin()) << " in: " << program.substr(at - got.begin(), 20);
  }
}

// The preprocessor's state is kept line by line: inactive lines under "#if 0", nested
// sections and "#else", coloured in pieces and again after an edit above them, as colouring
// the whole text gives.
TEST(PiecewiseColouring, preprocessorSectionsGiveTheStylesOfTheWholeText) {
  const std::string text =
      "x = 1;\n"
      "#if 0\n"
      "inactive = 2;\n"
      "#if 1\n"
      "nested = 3;\n"
      "#endif\n"
      "#else\n"
      "active = 4;\n"
      "#endif\n"
      "y = 5;\n"
      "#if 1\n"
      "z = 6;\n"
      "#else\n"
      "w = 7;\n"
      "#endif\n";
  std::string program;
  for (int i = 0; i < 30; ++i) program += text;
  const auto wholeStyles = [](const std::string &t) {
    Pane whole(t);
    whole.send(Sci::SCI_COLOURISE, 0UL, -1L);
    return whole.styles();
  };
  const std::string wanted = wholeStyles(program);
  ASSERT_NE(wanted.find(static_cast<char>(64 + QsciLexerJava::Identifier)), std::string::npos)
      << "no line coloured inactive";
  for (long piece : {1L, 7L, 40L, 300L}) {
    Pane pieces(program);
    colourInPieces(pieces, piece);
    EXPECT_TRUE(pieces.styles() == wanted) << "in pieces of " << piece << " bytes";
  }
  // An edit above coloured lines: those after it are coloured again from there, in pieces
  // that each start from the state kept for their first line.
  for (const std::string &inserted : {std::string("#if 0\n"), std::string("#endif\n"), std::string("q = 8;\n")}) {
    Pane pane(program);
    pane.send(Sci::SCI_COLOURISE, 0UL, -1L);
    const long at = pane.lineStart(40);
    pane.send(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(at), reinterpret_cast<long>(inserted.c_str()));
    colourInPieces(pane, 40);
    std::string edited = program;
    edited.insert(static_cast<size_t>(at), inserted);
    EXPECT_TRUE(pane.styles() == wholeStyles(edited)) << "after inserting " << inserted;
  }
}

}  // namespace
