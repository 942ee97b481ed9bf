#include "core/rtf/rtfreader.h"

#include "core/textlines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rtf;

namespace {

std::string fixture(const std::string &name) { return readWholeFile(std::string(RTF_FIXTURES) + "/" + name); }

Document rtfBody(const std::string &body) { return readRtf("{\\rtf1\\ansi " + body + "}"); }

std::string textOf(const std::string &body) { return rtfBody(body).text(); }

} // namespace

TEST(RtfReader, FormattingRunsFollowGroups) {
  const Document d = rtfBody("plain {\\b bold {\\i both}} {\\ul under\\ul0 not}\\i  it\\i0\\par");
  ASSERT_EQ(d.paragraphs.size(), 1u);
  const auto &runs = d.paragraphs[0].runs;
  std::vector<std::string> texts;
  for (const rtf::Run &r : runs) texts.push_back(r.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"plain ", "bold ", "both", " ", "under", "not", " it"}));
  EXPECT_FALSE(runs[0].format.bold);
  EXPECT_TRUE(runs[1].format.bold);
  EXPECT_TRUE(runs[2].format.bold && runs[2].format.italic);
  EXPECT_FALSE(runs[3].format.bold); // the group ended
  EXPECT_TRUE(runs[4].format.underline);
  EXPECT_FALSE(runs[5].format.underline);
  EXPECT_TRUE(runs[6].format.italic);
}

TEST(RtfReader, FontSizePlainAndParagraphs) {
  const Document d = rtfBody("\\fs40\\b big\\plain normal\\par\\fs30\\par last\\line two\\tab x\\par");
  ASSERT_EQ(d.paragraphs.size(), 3u);
  EXPECT_EQ(d.paragraphs[0].runs[0].format.halfPoints, 40);
  EXPECT_EQ(d.paragraphs[0].runs[1].format, CharFormat{}); // \plain restores every default
  EXPECT_EQ(d.paragraphs[0].runs[1].text, "normal");
  EXPECT_TRUE(d.paragraphs[1].runs.empty()); // an empty line stays, measured in its mark's size
  EXPECT_EQ(d.paragraphs[1].markFormat.halfPoints, 30);
  EXPECT_EQ(d.paragraphs[2].text(), "last\ntwo\tx");
}

TEST(RtfReader, FontAndColourTables) {
  const Document d = readRtf(fixture("fonts_colors.rtf"));
  ASSERT_EQ(d.paragraphs.size(), 3u);
  const Paragraph &title = d.paragraphs[0];
  EXPECT_EQ(title.format.align, Align::Center);
  EXPECT_EQ(title.runs[0].format.fontName, "Times New Roman"); // \deff0
  EXPECT_EQ(title.runs[0].format.family, FontFamily::Roman);
  EXPECT_EQ(title.runs[0].format.halfPoints, 32);

  const Paragraph &body = d.paragraphs[1];
  EXPECT_EQ(body.format.align, Align::Left); // \pard
  EXPECT_EQ(body.format.leftIndent, 360);
  EXPECT_EQ(body.format.rightIndent, 720);
  EXPECT_EQ(body.format.firstIndent, -180);
  EXPECT_EQ(body.format.spaceBefore, 120);
  EXPECT_EQ(body.format.spaceAfter, 60);
  EXPECT_EQ(body.format.tabStops, (std::vector<int>{1440, 2880}));
  ASSERT_EQ(body.runs.size(), 4u);
  EXPECT_EQ(body.runs[0].format.fontName, "Arial");
  EXPECT_EQ(body.runs[0].format.family, FontFamily::Swiss);
  EXPECT_FALSE(body.runs[0].format.color.has_value()); // entry 0 is "auto"
  EXPECT_EQ(body.runs[1].text, "red");
  EXPECT_EQ(body.runs[1].format.color, (Color{255, 0, 0}));
  EXPECT_EQ(body.runs[3].text, "green bold");
  EXPECT_EQ(body.runs[3].format.color, (Color{0, 128, 0}));
  EXPECT_TRUE(body.runs[3].format.bold);

  const Paragraph &mono = d.paragraphs[2];
  ASSERT_EQ(mono.runs.size(), 2u);
  EXPECT_EQ(mono.runs[0].format.fontName, "Courier New");
  EXPECT_EQ(mono.runs[0].format.family, FontFamily::Modern);
  EXPECT_TRUE(mono.runs[0].format.fixedPitch);
  EXPECT_EQ(mono.runs[1].format.fontName, "Consolas");
  EXPECT_EQ(mono.runs[1].format.family, FontFamily::Nil);
  EXPECT_EQ(mono.runs[1].text, " nil");
}

TEST(RtfReader, FontTableWithoutEntryGroupsAndUnknownReferences) {
  const Document d = readRtf("{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\fmodern Courier;}"
                             "{\\colortbl\\red1\\green2\\blue3;}\\f1 a\\f9 b\\cf0 c\\cf7 d}");
  const auto &runs = d.paragraphs.at(0).runs;
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].format.fontName, "Courier");
  EXPECT_FALSE(runs[0].format.color.has_value()); // no \cf yet: automatic colour
  EXPECT_EQ(runs[1].format.fontName, "");         // \f9 is not in the table
  EXPECT_EQ(runs[2].text, "c");
  EXPECT_EQ(runs[2].format.color, (Color{1, 2, 3})); // no "auto" entry in this table
  EXPECT_FALSE(runs[3].format.color.has_value());   // \cf7 is out of range
  EXPECT_EQ(d.text(), "abcd");
}

TEST(RtfReader, EscapesSymbolsAndUnicode) {
  struct Case {
    const char *body;
    const char *text;
  };
  const Case cases[] = {
      {"caf\\'e9 \\'80\\'96", "caf\u00e9 \u20ac\u2013"},
      {"ab\\'4", "ab4"}, // an incomplete hex byte: only the \\' is dropped
      {"\\'zz", "zz"},
      {"a\\\\b\\{c\\}", "a\\b{c}"},
      {"\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet",
       "\u2014\u2013\u2018\u2019\u201c\u201d\u2022"},
      {"a\\~b\\-c\\_d", "a\u00a0b\u00adc\u2011d"},
      {"\\u8364?x", "\u20acx"},                       // default \uc1
      {"\\u8364\\'80x", "\u20acx"},                   // a hex byte is one fallback character
      {"\\uc2\\u8364 EUx", "\u20acx"},
      {"\\uc0\\u8364 x", "\u20acx"},
      {"\\u-10179?\\u-8704?", "\U0001F600"},         // a surrogate pair
      {"\\u-8704?x", "\ufffdx"},                     // a lone low surrogate
      {"\\u55296?x", "\ufffdx"},                     // a lone high surrogate, then text
      {"\\u55296?\\u8364?", "\ufffd\u20ac"},          // ... then another character
      {"x\\u55296?", "x\ufffd"},                     // ... at the end
      {"{\\uc3\\u8364}abc", "\u20acabc"},             // the group end stops the fallback
      {"\\u8364\\par x", "\u20acx"},                   // a control word is one fallback
      {"a\\v hidden\\v0 b", "ab"},
      {"x\r\ny\n", "xy"},                              // line ends in the source are not text
  };
  for (const Case &c : cases) EXPECT_EQ(textOf(c.body), c.text) << c.body;
}

TEST(RtfReader, SkipsDestinationsItDoesNotShow) {
  const std::string body =
      "{\\*\\generator Writer 1.0;}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}"
      "{\\header head}{\\footer foot}{\\*\\unknowndest xx {\\b yy}}"
      "{\\pict\\wmetafile8\\bin6 }}}{{{zz}a"
      "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}"
      "{\\object{\\*\\objdata 0102}{\\result shown}}";
  EXPECT_EQ(textOf(body), "alinkshown");
}

TEST(RtfReader, ListMarkers) {
  const Document wordpad = readRtf(fixture("bullets_wordpad.rtf"));
  ASSERT_EQ(wordpad.paragraphs.size(), 4u);
  EXPECT_EQ(wordpad.paragraphs[0].text(), "Shopping:");
  EXPECT_EQ(wordpad.paragraphs[1].marker, "\u2022"); // Symbol's \'B7
  EXPECT_EQ(wordpad.paragraphs[1].text(), "bread");
  EXPECT_EQ(wordpad.paragraphs[1].format.firstIndent, -360);
  EXPECT_EQ(wordpad.paragraphs[1].format.leftIndent, 720);
  EXPECT_EQ(wordpad.paragraphs[2].marker, "\u2022");
  EXPECT_EQ(wordpad.paragraphs[2].text(), "milk");
  EXPECT_EQ(wordpad.paragraphs[3].marker, "");
  EXPECT_EQ(wordpad.paragraphs[3].format.leftIndent, 0);

  const Document lo = readRtf(fixture("bullets_listtext.rtf"));
  ASSERT_EQ(lo.paragraphs.size(), 4u);
  const Paragraph &heading = lo.paragraphs[0];
  EXPECT_EQ(heading.text(), "Heading");
  EXPECT_TRUE(heading.runs[0].format.bold);
  EXPECT_EQ(heading.runs[0].format.halfPoints, 36);
  EXPECT_EQ(heading.runs[0].format.color, (Color{0, 0, 128}));
  EXPECT_EQ(heading.format.spaceBefore, 240);
  EXPECT_EQ(lo.paragraphs[1].marker, "\u2022");
  EXPECT_EQ(lo.paragraphs[1].text(), "first item");
  EXPECT_EQ(lo.paragraphs[1].format.leftIndent, 720);
  EXPECT_EQ(lo.paragraphs[1].runs[0].format.fontName, "Liberation Sans"); // \deff4, \falt skipped
  EXPECT_EQ(lo.paragraphs[2].marker, "2.");
  EXPECT_EQ(lo.paragraphs[3].text(), "int x = 1;\nint y = 2;");
  EXPECT_TRUE(lo.paragraphs[3].runs[0].format.fixedPitch);

  // The plain forms some writers use: a bullet and a tab leading the text.
  for (const char *body : {"\\bullet\\tab item\\par", "\\'b7\\tab item\\par"}) {
    const Document d = rtfBody(body);
    EXPECT_EQ(d.paragraphs.at(0).marker, "\u2022") << body;
    EXPECT_EQ(d.paragraphs.at(0).text(), "item") << body;
  }
  EXPECT_EQ(rtfBody("a\\bullet\\tab b\\par").paragraphs.at(0).marker, ""); // only at the start
}

TEST(RtfReader, ContentThatIsNotRtfIsPlainText) {
  for (const char *content : {"Just text\r\n{\\b not bold}\r\n\r\nend\r\n", " {\\rtf1 late}", "{\\rt"}) {
    const Document d = readDocument(content);
    EXPECT_FALSE(d.rich) << content;
  }
  const Document d = readDocument("Just text\r\n{\\b caf\xe9}\n\nend\r\n");
  EXPECT_EQ(d.text(), "Just text\n{\\b caf\u00e9}\n\nend");
  EXPECT_EQ(d.paragraphs[0].runs[0].format, CharFormat{});
  EXPECT_TRUE(readDocument("{\\rtf1 x}").rich);
  EXPECT_TRUE(readDocument("").paragraphs.empty());
}

TEST(RtfReader, MalformedInputEndsWithWhatCouldBeRead) {
  struct Case {
    std::string content;
    std::string text;
  };
  const Case cases[] = {
      {"{\\rtf1 abc", "abc"},                         // no closing brace
      {"{\\rtf1 abc\\par def", "abc\ndef"},           // truncated inside a paragraph
      {"{\\rtf1 ab\\", "ab"},                         // ends on a backslash
      {"{\\rtf1 ab\\b", "ab"},                        // ends inside a control word
      {"{\\rtf1 ab\\'e", "abe"},                      // ends inside a hex byte
      {"{\\rtf1 ab{\\b cd", "abcd"},                  // unclosed inner group
      {"{\\rtf1 ab}}}cd", "ab"},                      // extra closing braces
      {"{\\rtf1 ab} trailing", "ab"},                 // text after the document
      {"{\\rtf1{\\fonttbl{\\f0 Arial", ""},           // ends inside the font table
      {"{\\rtf1{\\colortbl\\red300;}\\cf1 x}", "x"},
      {"{\\rtf1 a\\bin99999999999 bcd}", "a"},        // binary data longer than the file
      {"{\\rtf1 a\\bin-5 b}", "ab"},
      {"{\\rtf1 \\fs99999999999999999999999 a\\li-99999999999 b\\par}", "ab"},
      {"{\\rtf1 \\u99999999999? a\\uc99999999999\\u65 bcd}", "\ufffd aA"},
      {"{\\rtf1 \\" + std::string(100000, 'x') + " y}", "y"}, // an endless control word
      {std::string("{\\rtf1 a\0b}", 11), "ab"},                 // NUL bytes are not text
  };
  for (const Case &c : cases) EXPECT_EQ(readRtf(c.content).text(), c.text) << c.content.substr(0, 60);

  const Document big = readRtf("{\\rtf1 \\fs99999999999 a\\li99999999 b\\par}");
  EXPECT_EQ(big.paragraphs[0].runs[0].format.halfPoints, 3276);
  EXPECT_EQ(big.paragraphs[0].format.leftIndent, 31680);
}

TEST(RtfReader, DeepNestingIsReadWithoutRecursion) {
  const int depth = 200000;
  std::string deep = "{\\rtf1 a" + std::string(depth, '{') + "\\b deep" + std::string(depth, '}') + "b}";
  const Document d = readRtf(deep);
  EXPECT_EQ(d.text(), "adeepb");

  // Unbalanced: many opened groups, never closed.
  EXPECT_EQ(readRtf("{\\rtf1 x" + std::string(depth, '{') + "y").text(), "xy");
  // Groups deeper than the limit close back to the right depth.
  const std::string nested = "{\\rtf1 " + std::string(MaxGroupDepth + 10, '{') + "in" +
                             std::string(MaxGroupDepth + 10, '}') + "{\\b b}out}";
  const Document n = readRtf(nested);
  EXPECT_EQ(n.text(), "inbout");
  EXPECT_FALSE(n.paragraphs[0].runs.back().format.bold);
}

namespace {

std::vector<std::string> paragraphTexts(const Document &d) {
  std::vector<std::string> texts;
  for (const Paragraph &p : d.paragraphs) texts.push_back(p.text());
  return texts;
}

} // namespace

// Footnotes as pandoc writes them ("\*\footnote", numbered by \chftn) and as Word does (a
// style of their own, a note of two paragraphs, a note with a mark of its own): the mark stays
// in the text, raised, and each note follows the text at the end, after an empty paragraph.
TEST(RtfReader, FootnotesFollowTheTextWithTheirMarks) {
  const std::string nbsp = "\u00a0";
  const Document pandoc = readRtf(fixture("footnotes_pandoc.rtf"));
  EXPECT_EQ(paragraphTexts(pandoc),
            (std::vector<std::string>{"The fs module1 reads files.", "See the site2.", "",
                                      "1" + nbsp + "Stability: 2 - Stable.",
                                      "2" + nbsp + "https://nodejs.org/"}));
  const auto &runs = pandoc.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 5u);  // "The ", "fs", " module", "1", " reads files."
  EXPECT_EQ(runs[3].text, "1");
  EXPECT_TRUE(runs[3].format.superscript);
  EXPECT_FALSE(runs[4].format.superscript);
  EXPECT_FALSE(pandoc.paragraphs[3].runs.back().format.superscript);

  const Document word = readRtf(fixture("footnotes_word.rtf"));
  EXPECT_EQ(paragraphTexts(word),
            (std::vector<std::string>{"Word keeps the note1, then goes on* to the end.", "",
                                      "1 First note, in two", "paragraphs.",
                                      "* A note of its own mark."}));
  // The notes in their own smaller face; the text after a note in the text's.
  EXPECT_EQ(word.paragraphs[2].runs.back().format.halfPoints, 20);
  EXPECT_EQ(word.paragraphs[0].runs.back().format.halfPoints, 24);
  EXPECT_TRUE(word.paragraphs[2].runs.front().format.superscript);
}

TEST(RtfReader, FootnotesInOddPlaces) {
  struct Case {
    const char *what;
    std::string content;
    std::vector<std::string> paragraphs;
  };
  const std::vector<Case> cases = {
      {"no note: no empty paragraph added", "{\\rtf1 a\\par b}", {"a", "b"}},
      {"in a skipped group", "{\\rtf1 a{\\*\\x {\\footnote n}}b\\par}", {"ab"}},
      {"a note in a note", "{\\rtf1 a{\\footnote n{\\footnote m}o}b\\par}", {"ab", "", "no"}},
      {"truncated inside a note", "{\\rtf1 a\\chftn{\\footnote\\chftn n\\par m", {"a1", "", "1n", "m"}},
      {"the note's end ends its paragraph", "{\\rtf1 a{\\footnote n}b\\par}", {"ab", "", "n"}},
      {"marks count up", "{\\rtf1 \\chftn{\\footnote\\chftn}\\chftn{\\footnote\\chftn}}", {"12", "", "1", "2"}},
  };
  for (const Case &c : cases) EXPECT_EQ(paragraphTexts(readRtf(c.content)), c.paragraphs) << c.what;
}

// Millions of empty paragraphs fit in the size a viewer reads: the reader stops at its bound
// and says so, and a document at the bound is read whole.
TEST(RtfReader, StopsAtTheParagraphBound) {
  std::string body;
  for (std::size_t i = 0; i < rtf::MaxParagraphs; ++i) body += "\\par ";
  rtf::Document atBound = rtf::readDocument("{\\rtf1 " + body + "}");
  EXPECT_FALSE(atBound.overlong);
  EXPECT_EQ(atBound.paragraphs.size(), rtf::MaxParagraphs);
  rtf::Document over = rtf::readDocument("{\\rtf1 " + body + "last}");
  EXPECT_TRUE(over.overlong);
  EXPECT_EQ(over.paragraphs.size(), rtf::MaxParagraphs);
  rtf::Document plain = rtf::readDocument(std::string(rtf::MaxParagraphs, '\n') + "x");
  EXPECT_TRUE(plain.overlong);
  EXPECT_FALSE(rtf::readDocument(std::string(rtf::MaxParagraphs - 1, '\n') + "x").overlong);
}

// Notes count towards the bound, the empty paragraph before them too.
TEST(RtfReader, FootnotesCountTowardsTheParagraphBound) {
  std::string notes;
  for (std::size_t i = 0; i < rtf::MaxParagraphs; ++i) notes += "{\\footnote n}";
  const rtf::Document d = rtf::readDocument("{\\rtf1 text\\par " + notes + "}");
  EXPECT_TRUE(d.overlong);
  EXPECT_EQ(d.paragraphs.size(), rtf::MaxParagraphs);
  EXPECT_EQ(d.paragraphs[0].text(), "text");
  EXPECT_EQ(d.paragraphs[1].text(), "");
}
