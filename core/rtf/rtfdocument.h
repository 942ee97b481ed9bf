// A formatted document as the help viewers show it: paragraphs of runs of text that share
// one character format. Built by the RTF reader (rtfreader.h); the window layer turns it
// into its own text document. Text is UTF-8; lengths and indents are in twips (1/1440 inch).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rtf {

enum class Align { Left, Center, Right, Justify };

// The font families of the RTF font table (\fnil, \froman, \fswiss, \fmodern, ...).
enum class FontFamily { Nil, Roman, Swiss, Modern, Script, Decor, Tech, Bidi };

struct Color {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Color &) const = default;
};

struct CharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool superscript = false;          // \super, as a footnote's mark stands in the text
  int halfPoints = 24;               // font size in half-points (\fs); RTF's default is 12 pt
  std::string fontName;              // empty: the viewer's own font
  FontFamily family = FontFamily::Nil;
  bool fixedPitch = false;           // \fmodern or \fprq1: show it monospace
  std::optional<Color> color;        // empty: the automatic text colour
  bool operator==(const CharFormat &) const = default;
};

// Text with one format. "\t" is a tab, "\n" a line break inside the paragraph.
struct Run {
  std::string text;
  CharFormat format;
  bool operator==(const Run &) const = default;
};

struct ParagraphFormat {
  Align align = Align::Left;
  int leftIndent = 0;   // \li
  int rightIndent = 0;  // \ri
  int firstIndent = 0;  // \fi, relative to leftIndent; negative for a hanging first line
  int spaceBefore = 0;  // \sb
  int spaceAfter = 0;   // \sa
  std::vector<int> tabStops; // \tx, from the left margin, in the order given
  bool operator==(const ParagraphFormat &) const = default;
};

struct Paragraph {
  ParagraphFormat format;
  // The list marker of a bulleted or numbered paragraph ("•", "1."), without the tab that
  // follows it; empty for an ordinary paragraph. Not part of `runs`.
  std::string marker;
  std::vector<Run> runs;
  // The format of the paragraph mark: what an empty paragraph's line is measured with.
  CharFormat markFormat;

  // The paragraph's text without formatting.
  std::string text() const;
};

struct Document {
  // False when the content was not RTF and is shown as plain, unformatted text.
  bool rich = false;
  // The footnotes, each after its mark, follow the text at its end, after an empty
  // paragraph.
  std::vector<Paragraph> paragraphs;
  // True when the content has more paragraphs than the reader reads (rtfreader.h).
  bool overlong = false;

  // The whole text, paragraphs joined with "\n" (markers left out).
  std::string text() const;
};

} // namespace rtf
