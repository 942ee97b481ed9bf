// QScintilla as the project's patches make it: a text's lines are found and put in a block at a
// time. Whatever the pieces a text arrives in (cut inside a CR LF pair, inside a UTF-8 character
// or line end, put in the middle of what is there), the document ends with the lines and the
// line character index that the text's own line ends give; and per-line data (markers, line
// states, margin texts, annotations, fold levels, hidden lines) stays on its line while a block
// of lines goes in before, after or inside it.
#include <Qsci/qsciscintillabase.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Sci = QsciScintillaBase;

struct Kind {
  bool large;            // positions of 64 bits (SC_DOCUMENTOPTION_TEXT_LARGE) or of 32
  bool unicodeLineEnds;  // U+2028, U+2029 and U+0085 end lines too
};

std::ostream &operator<<(std::ostream &os, Kind kind) {
  return os << (kind.large ? "large document" : "document") << (kind.unicodeLineEnds ? " with Unicode line ends" : "");
}

// A document in UTF-8 keeping both line character indexes, as the pane's accessible has it.
class Doc {
 public:
  explicit Doc(Kind kind) {
    if (kind.large) {
      const long doc = send(Sci::SCI_CREATEDOCUMENT, 0UL, static_cast<long>(Sci::SC_DOCUMENTOPTION_TEXT_LARGE));
      send(Sci::SCI_SETDOCPOINTER, 0UL, doc);
      send(Sci::SCI_RELEASEDOCUMENT, 0UL, doc);
    }
    send(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
    if (kind.unicodeLineEnds) {
      // Only a lexer that knows them lets the document take them.
      send(Sci::SCI_SETLEXER, Sci::SCLEX_CPP);
      send(Sci::SCI_SETLINEENDTYPESALLOWED, Sci::SC_LINE_END_TYPE_UNICODE);
    }
    send(Sci::SCI_ALLOCATELINECHARACTERINDEX,
         static_cast<unsigned long>(Sci::SC_LINECHARACTERINDEX_UTF32 | Sci::SC_LINECHARACTERINDEX_UTF16));
  }
  long send(unsigned int message, unsigned long w = 0, long l = 0) { return sci_.SendScintilla(message, w, l); }
  long sendText(unsigned int message, unsigned long w, const char *text) {
    return sci_.SendScintilla(message, static_cast<uintptr_t>(w), text);
  }
  long sendBuffer(unsigned int message, unsigned long w, char *buffer) { return sci_.SendScintilla(message, w, buffer); }
  bool unicodeLineEnds() { return send(Sci::SCI_GETLINEENDTYPESACTIVE) == Sci::SC_LINE_END_TYPE_UNICODE; }
  void clear() { send(Sci::SCI_CLEARALL); }
  void append(const std::string &text) {
    sci_.SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(text.size()), text.c_str());
  }
  // At a byte position as it is, inside a CR LF pair or a character too (the caret would not go there).
  void insert(long at, const std::string &text) {
    sci_.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<uintptr_t>(at), text.c_str());
  }
  long lines() { return send(Sci::SCI_GETLINECOUNT); }
  long lineStart(long line) { return send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)); }

 private:
  QsciScintillaBase sci_;
};

// What a document of TEXT answers about its lines: each line's start in bytes and in UTF-32
// and UTF-16 characters, and the line of each byte and of each character.
struct Layout {
  std::vector<long> starts, starts32, starts16, lineOfByte, lineOf32, lineOf16;
  bool operator==(const Layout &) const = default;
};

void PrintTo(const Layout &layout, std::ostream *os) {
  auto list = [os](const char *name, const std::vector<long> &values) {
    *os << "\n  " << name << ":";
    for (long v : values) *os << ' ' << v;
  };
  list("starts", layout.starts);
  list("starts32", layout.starts32);
  list("starts16", layout.starts16);
  list("lineOfByte", layout.lineOfByte);
  list("lineOf32", layout.lineOf32);
  list("lineOf16", layout.lineOf16);
}

Layout layoutOf(Doc &doc) {
  Layout layout;
  const long lines = doc.lines();
  for (long line = 0; line <= lines; ++line) {
    layout.starts.push_back(doc.lineStart(line));
    for (auto [index, starts] : {std::pair{Sci::SC_LINECHARACTERINDEX_UTF32, &layout.starts32},
                                 std::pair{Sci::SC_LINECHARACTERINDEX_UTF16, &layout.starts16}})
      starts->push_back(doc.send(Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), index));
  }
  for (long p = 0; p < layout.starts.back(); ++p)
    layout.lineOfByte.push_back(doc.send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(p)));
  for (auto [index, starts, lineOf] :
       {std::tuple{Sci::SC_LINECHARACTERINDEX_UTF32, &layout.starts32, &layout.lineOf32},
        std::tuple{Sci::SC_LINECHARACTERINDEX_UTF16, &layout.starts16, &layout.lineOf16}})
    for (long p = 0; p < starts->back(); ++p)
      lineOf->push_back(doc.send(Sci::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(p), index));
  return layout;
}

// The layout TEXT's own line ends give (LF; CR not before LF; with unicodeLineEnds the UTF-8 of
// U+2028, U+2029 and U+0085), worked out here without the document. TEXT is valid UTF-8.
Layout expectedLayout(const std::string &text, bool unicodeLineEnds) {
  Layout layout{{0}, {0}, {0}, {}, {}, {}};
  long line = 0, chars32 = 0, chars16 = 0;
  for (size_t i = 0; i < text.size();) {
    const auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned lead = byte(i);
    const size_t width = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    for (size_t k = 0; k < width; ++k) layout.lineOfByte.push_back(line);
    layout.lineOf32.push_back(line);
    for (size_t k = 0; k < (width == 4 ? 2 : 1); ++k) layout.lineOf16.push_back(line);
    chars32 += 1;
    chars16 += width == 4 ? 2 : 1;
    const bool ends = (lead == '\n') || (lead == '\r' && byte(i + 1) != '\n') ||
                      (unicodeLineEnds && ((lead == 0xc2 && byte(i + 1) == 0x85) ||
                                           (lead == 0xe2 && byte(i + 1) == 0x80 && (byte(i + 2) == 0xa8 || byte(i + 2) == 0xa9))));
    i += width;
    if (ends) {
      ++line;
      layout.starts.push_back(static_cast<long>(i));
      layout.starts32.push_back(chars32);
      layout.starts16.push_back(chars16);
    }
  }
  // The line after the last, which starts at the end.
  layout.starts.push_back(static_cast<long>(text.size()));
  layout.starts32.push_back(chars32);
  layout.starts16.push_back(chars16);
  return layout;
}

struct Text {
  const char *name;
  std::string text;
};

void PrintTo(const Text &text, std::ostream *os) { *os << text.name; }

// A text of many lines, so that one insertion fills several blocks: CR LF, LF and CR in turn
// (a block of 256 then ends on a CR whose LF follows), with characters of one to four bytes.
std::string manyLines() {
  const char *const ends[] = {"\r\n", "\n", "\r", "\r\n", "\r\n"};
  const char *const chars[] = {"a", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80"};
  std::string text;
  for (int i = 0; i < 1100; ++i) text += std::string(chars[i % 4]) + std::to_string(i) + ends[i % 5];
  return text + "end";
}

const Text kTexts[] = {
    {"lineFeeds", "ab\ncd\n\n\nef\n"},
    {"carriageReturns", "ab\rcd\r\r\ref\r"},
    {"crLfPairs", "ab\r\ncd\r\n\r\nef\r\n"},
    {"mixedEnds", "\r\n\n\r\r\n\rx\n\r"},
    {"multiByteCharactersAroundEnds", "\xc3\xa9\r\n\xe2\x82\xac" "x\n\xf0\x90\x8d\x88\r\xf0\x9f\x98\x80"},
    // LS, PS, NEL, and a CR before LS and NEL: lines of their own where the document takes them.
    {"unicodeLineEnds", "a\xe2\x80\xa8" "b\xe2\x80\xa9" "c\xc2\x85" "d\r\xe2\x80\xa8\n\r\xc2\x85"},
};

const Kind kKinds[] = {{false, false}, {true, false}, {false, true}, {true, true}};

// Each kind of document, given to `check` with the lines `text` gives in it.
void forEachKind(const std::string &text, const std::function<void(Doc &, const Layout &, Kind)> &check) {
  for (Kind kind : kKinds) {
    Doc doc(kind);
    ASSERT_EQ(doc.unicodeLineEnds(), kind.unicodeLineEnds) << kind;
    check(doc, expectedLayout(text, kind.unicodeLineEnds), kind);
  }
}

class LineInsertion : public testing::TestWithParam<Text> {};

// Put in whole, as two pieces cut at every byte, and one byte at a time: every cut of a CR LF
// pair, of a character and of a UTF-8 line end between two appends.
TEST_P(LineInsertion, appendedInPiecesGivesTheLinesOfTheWholeText) {
  const std::string &text = GetParam().text;
  forEachKind(text, [&](Doc &doc, const Layout &expected, Kind kind) {
    doc.append(text);
    ASSERT_EQ(layoutOf(doc), expected) << "whole, " << kind;
    for (size_t cut = 1; cut < text.size(); ++cut) {
      doc.clear();
      doc.append(text.substr(0, cut));
      doc.append(text.substr(cut));
      ASSERT_EQ(layoutOf(doc), expected) << "cut at " << cut << ", " << kind;
    }
    doc.clear();
    for (char c : text) doc.append(std::string(1, c));
    ASSERT_EQ(layoutOf(doc), expected) << "a byte at a time, " << kind;
  });
}

// Every part [from, to) put in the middle of the rest: insertions that split a CR LF pair or
// make one, that join with a line end after them, that start or end inside a character.
TEST_P(LineInsertion, insertedInTheMiddleGivesTheLinesOfTheWholeText) {
  const std::string &text = GetParam().text;
  forEachKind(text, [&](Doc &doc, const Layout &expected, Kind kind) {
    for (size_t from = 0; from < text.size(); ++from)
      for (size_t to = from + 1; to <= text.size(); ++to) {
        doc.clear();
        doc.append(text.substr(0, from) + text.substr(to));
        doc.insert(static_cast<long>(from), text.substr(from, to - from));
        ASSERT_EQ(layoutOf(doc), expected) << "[" << from << ", " << to << ") put in, " << kind;
      }
  });
}

INSTANTIATE_TEST_SUITE_P(Texts, LineInsertion, testing::ValuesIn(kTexts),
                         [](const testing::TestParamInfo<Text> &info) { return std::string(info.param.name); });

// Lines by the thousand, in pieces that end anywhere (as a file read a megabyte at a time) and
// put in the middle of a short text, across the blocks they are put in by.
TEST(ManyLineInsertion, piecesAndMiddleInsertionsGiveTheLinesOfTheWholeText) {
  const std::string text = manyLines();
  forEachKind(text, [&](Doc &doc, const Layout &expected, Kind kind) {
    doc.append(text);
    ASSERT_EQ(layoutOf(doc), expected) << "whole, " << kind;
    for (size_t piece : {7u, 256u, 1021u, 4096u}) {
      doc.clear();
      for (size_t at = 0; at < text.size(); at += piece) doc.append(text.substr(at, piece));
      ASSERT_EQ(layoutOf(doc), expected) << "pieces of " << piece << ", " << kind;
    }
    // Cut inside a CR LF pair, after a CR, and in the middle of a line.
    for (size_t from : {text.find("\r\n") + 1, text.find('\r', 30) + 1, size_t{20}}) {
      const size_t to = text.size() - 5;
      doc.clear();
      doc.append(text.substr(0, from) + text.substr(to));
      doc.insert(static_cast<long>(from), text.substr(from, to - from));
      ASSERT_EQ(layoutOf(doc), expected) << "[" << from << ", " << to << ") put in, " << kind;
    }
  });
}

// ---- per-line data ----

constexpr long kBlock = 600;  // lines put in at once: more than two blocks of them

// Six lines with data on lines 2 and 3, between which and around which a block of lines goes.
class LinedDoc {
 public:
  explicit LinedDoc(Kind kind) : doc(kind) {
    doc.append("line 0\nline 1\nline 2\nline 3\nline 4\nline 5\n");
    for (long line : {2L, 3L}) {
      const auto l = static_cast<unsigned long>(line);
      doc.sendText(Sci::SCI_MARGINSETTEXT, l, ("m" + std::to_string(line)).c_str());
      doc.sendText(Sci::SCI_ANNOTATIONSETTEXT, l, ("a" + std::to_string(line)).c_str());
      doc.send(Sci::SCI_MARKERADD, l, line);
      doc.send(Sci::SCI_SETLINESTATE, l, 100 + line);
      doc.send(Sci::SCI_SETFOLDLEVEL, l, Sci::SC_FOLDLEVELBASE + line);
    }
  }
  // What LINE carries: "<marker mask> <line state> <fold level> <margin text> <annotation>".
  std::string dataOf(long line) {
    const auto l = static_cast<unsigned long>(line);
    return std::to_string(doc.send(Sci::SCI_MARKERGET, l)) + " " + std::to_string(doc.send(Sci::SCI_GETLINESTATE, l)) +
           " " + std::to_string(doc.send(Sci::SCI_GETFOLDLEVEL, l) - Sci::SC_FOLDLEVELBASE) + " " +
           textOf(Sci::SCI_MARGINGETTEXT, l) + " " + textOf(Sci::SCI_ANNOTATIONGETTEXT, l);
  }
  Doc doc;

 private:
  std::string textOf(unsigned int message, unsigned long line) {
    std::string text(static_cast<size_t>(doc.send(message, line)), '\0');
    doc.sendBuffer(message, line, text.data());
    return text.empty() ? "-" : text;
  }
};

std::string blockOfLines(const char *end) {
  std::string block;
  for (long i = 0; i < kBlock; ++i) block += "new" + std::to_string(i) + end;
  return block;
}

struct BlockInsertion {
  const char *name;
  long at;           // in "line 2\n": at its start 14, inside it 18, before its LF 20
  const char *ends;  // of the block's lines
  long lines;        // after it
  long line2, line3;            // where the data of lines 2 and 3 is then
  long firstNew, lastNew;       // the lines the block made
  const char *newData;          // what they carry
};

void PrintTo(const BlockInsertion &insertion, std::ostream *os) { *os << insertion.name; }

class PerLineData : public testing::TestWithParam<BlockInsertion> {};

// Put in at a line's start, the block goes before the line and its data; inside a line, after
// the line's first part, which keeps the data. The lines it makes take the state and fold level
// of the line they go before, and no marker or text.
TEST_P(PerLineData, staysOnItsLineWhenABlockOfLinesGoesIn) {
  const BlockInsertion &insertion = GetParam();
  for (Kind kind : kKinds) {
    LinedDoc lined(kind);
    lined.doc.insert(insertion.at, blockOfLines(insertion.ends));
    ASSERT_EQ(lined.doc.lines(), insertion.lines) << kind;
    EXPECT_EQ(lined.dataOf(insertion.line2), "4 102 2 m2 a2") << kind;
    EXPECT_EQ(lined.dataOf(insertion.line3), "8 103 3 m3 a3") << kind;
    EXPECT_EQ(lined.dataOf(1), "0 0 0 - -") << kind;
    EXPECT_EQ(lined.dataOf(insertion.line3 + 1), "0 0 0 - -") << kind;
    for (long line : {insertion.firstNew, insertion.firstNew + 255, insertion.firstNew + 256, insertion.lastNew})
      EXPECT_EQ(lined.dataOf(line), insertion.newData) << "line " << line << ", " << kind;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Insertions, PerLineData,
    testing::Values(BlockInsertion{"atLineStart", 14, "\n", 7 + kBlock, 2 + kBlock, 3 + kBlock, 2, 1 + kBlock, "0 102 2 - -"},
                    BlockInsertion{"atLineStartCrLf", 14, "\r\n", 7 + kBlock, 2 + kBlock, 3 + kBlock, 2, 1 + kBlock,
                                   "0 102 2 - -"},
                    BlockInsertion{"insideLine", 18, "\n", 7 + kBlock, 2, 3 + kBlock, 3, 2 + kBlock, "0 103 3 - -"},
                    // The last CR joins the LF after it: one line fewer.
                    BlockInsertion{"beforeLineFeedWithReturns", 20, "\r", 6 + kBlock, 2, 2 + kBlock, 3, 1 + kBlock,
                                   "0 103 3 - -"}),
    [](const testing::TestParamInfo<BlockInsertion> &info) { return std::string(info.param.name); });

// Hidden lines, a line not expanded and lines made higher by annotations
// keep all that when a block of lines goes in before them; the block's lines are shown, one
// display line each.
TEST(DisplayLines, keepTheirVisibilityAndHeightWhenABlockOfLinesGoesIn) {
  for (Kind kind : kKinds) {
    LinedDoc lined(kind);
    Doc &doc = lined.doc;
    doc.send(Sci::SCI_ANNOTATIONSETVISIBLE, Sci::ANNOTATION_STANDARD);
    doc.sendText(Sci::SCI_ANNOTATIONSETTEXT, 3UL, "a\nb\nc");
    doc.send(Sci::SCI_HIDELINES, 1UL, 1L);
    doc.send(Sci::SCI_HIDELINES, 4UL, 4L);
    doc.send(Sci::SCI_SETFOLDEXPANDED, 3UL, 0L);
    doc.insert(14, blockOfLines("\n"));
    std::vector<long> heights(static_cast<size_t>(doc.lines()), 1);
    heights[1] = heights[4 + kBlock] = 0;
    heights[2 + kBlock] = 2;  // "a2"
    heights[3 + kBlock] = 4;
    long display = 0;
    for (long line = 0; line < doc.lines(); ++line) {
      const auto l = static_cast<unsigned long>(line);
      ASSERT_EQ(doc.send(Sci::SCI_VISIBLEFROMDOCLINE, l), display) << "line " << line << ", " << kind;
      ASSERT_EQ(doc.send(Sci::SCI_GETLINEVISIBLE, l), heights[l] > 0) << "line " << line << ", " << kind;
      ASSERT_EQ(doc.send(Sci::SCI_GETFOLDEXPANDED, l), line != 3 + kBlock) << "line " << line << ", " << kind;
      for (long k = 0; k < heights[l]; ++k)
        ASSERT_EQ(doc.send(Sci::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(display + k)), line)
            << "display line " << display + k << ", " << kind;
      display += heights[l];
    }
  }
}

}  // namespace
