#include "core/rtf/rtfreader.h"

#include "core/codepage.h"
#include "core/textlines.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace rtf {

namespace {

// Limits that keep hostile input from growing memory faster than the input itself.
constexpr int MaxTwips = 31680;       // 22 inches, the largest indent an RTF writer produces
constexpr int MaxHalfPoints = 3276;   // 1638 pt
constexpr size_t MaxTabStops = 64;    // copied into every paragraph
constexpr size_t MaxWordLength = 32;  // longer control words are read but cut here

void appendUtf8(std::string &out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int clampInt(long long v, int lo, int hi) {
  return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

// Where the text of the current group goes.
// A footnote's text is text too, kept apart until the end of the document.
enum class Dest { Text, Footnote, Skip, FontTable, ColorTable, Marker };

struct CharState {
  bool bold = false, italic = false, underline = false, hidden = false, superscript = false;
  int halfPoints = 24;
  int font = -1; // font number; -1 for the document's default font (\deff)
  int color = -1; // index into the colour table; -1 until a \cf: the automatic colour
  bool operator==(const CharState &) const = default;
};

struct GroupState {
  CharState chr;
  ParagraphFormat para;
  Dest dest = Dest::Text;
  int uc = 1; // fallback characters after \u
};

struct FontEntry {
  std::string name;
  FontFamily family = FontFamily::Nil;
  bool fixedPitch = false;
};

enum class Word {
  Unknown,
  // destinations
  FontTbl, ColorTbl, Marker, Skipped, Footnote,
  // character format
  B, I, Ul, UlNone, Super, NoSuperSub, Fs, F, Cf, Plain, V, Deff,
  // paragraph format
  Pard, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Tx,
  // breaks and characters
  Par, Line, Tab, Cell, Symbol, U, Uc, Bin, FootnoteMark,
  // font and colour table entries
  FamilyWord, Fprq, Red, Green, Blue,
};

struct WordInfo {
  Word word;
  char32_t symbol = 0;           // for Word::Symbol
  FontFamily family = FontFamily::Nil; // for Word::FamilyWord
};

const std::unordered_map<std::string, WordInfo> &wordTable() {
  static const std::unordered_map<std::string, WordInfo> table = [] {
    std::unordered_map<std::string, WordInfo> t = {
        {"fonttbl", {Word::FontTbl}}, {"colortbl", {Word::ColorTbl}},
        {"pntext", {Word::Marker}},   {"listtext", {Word::Marker}},
        {"b", {Word::B}},             {"i", {Word::I}},
        {"ul", {Word::Ul}},           {"ulnone", {Word::UlNone}},
        {"super", {Word::Super}},     {"nosupersub", {Word::NoSuperSub}},
        {"sub", {Word::NoSuperSub}},  {"footnote", {Word::Footnote}},
        {"chftn", {Word::FootnoteMark}},
        {"fs", {Word::Fs}},           {"f", {Word::F}},
        {"cf", {Word::Cf}},           {"plain", {Word::Plain}},
        {"v", {Word::V}},             {"deff", {Word::Deff}},
        {"pard", {Word::Pard}},       {"ql", {Word::Ql}},
        {"qc", {Word::Qc}},           {"qr", {Word::Qr}},
        {"qj", {Word::Qj}},           {"li", {Word::Li}},
        {"ri", {Word::Ri}},           {"fi", {Word::Fi}},
        {"sb", {Word::Sb}},           {"sa", {Word::Sa}},
        {"tx", {Word::Tx}},           {"par", {Word::Par}},
        {"sect", {Word::Par}},        {"page", {Word::Par}},
        {"row", {Word::Par}},         {"line", {Word::Line}},
        {"tab", {Word::Tab}},         {"cell", {Word::Cell}},
        {"u", {Word::U}},             {"uc", {Word::Uc}},
        {"bin", {Word::Bin}},         {"fprq", {Word::Fprq}},
        {"red", {Word::Red}},         {"green", {Word::Green}},
        {"blue", {Word::Blue}},
        {"emdash", {Word::Symbol, U'\u2014'}},    {"endash", {Word::Symbol, U'\u2013'}},
        {"lquote", {Word::Symbol, U'\u2018'}},    {"rquote", {Word::Symbol, U'\u2019'}},
        {"ldblquote", {Word::Symbol, U'\u201C'}}, {"rdblquote", {Word::Symbol, U'\u201D'}},
        {"bullet", {Word::Symbol, U'\u2022'}},    {"emspace", {Word::Symbol, U'\u2003'}},
        {"enspace", {Word::Symbol, U'\u2002'}},   {"qmspace", {Word::Symbol, U'\u2005'}},
        {"zwj", {Word::Symbol, U'\u200D'}},       {"zwnj", {Word::Symbol, U'\u200C'}},
        {"fnil", {Word::FamilyWord, 0, FontFamily::Nil}},
        {"froman", {Word::FamilyWord, 0, FontFamily::Roman}},
        {"fswiss", {Word::FamilyWord, 0, FontFamily::Swiss}},
        {"fmodern", {Word::FamilyWord, 0, FontFamily::Modern}},
        {"fscript", {Word::FamilyWord, 0, FontFamily::Script}},
        {"fdecor", {Word::FamilyWord, 0, FontFamily::Decor}},
        {"ftech", {Word::FamilyWord, 0, FontFamily::Tech}},
        {"fbidi", {Word::FamilyWord, 0, FontFamily::Bidi}},
    };
    // Destinations whose content is not shown: document information, style sheets,
    // pictures and objects, headers and footers, annotations, field instructions, list tables.
    for (const char *name :
         {"stylesheet", "info", "pict", "objdata", "shp", "shpinst", "nonshppict",
          "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf",
          "annotation", "atnid", "atnauthor", "fldinst", "xe", "tc", "txe", "rxe",
          "pn", "pnseclvl", "pntxta", "pntxtb", "listtable", "listoverridetable", "revtbl",
          "rsidtbl", "filetbl", "generator", "template", "userprops", "docvar", "themedata",
          "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "pgdsctbl",
          "mmathPr", "bkmkstart", "bkmkend", "private", "title", "subject", "author",
          "operator", "keywords", "comment", "doccomm", "creatim", "revtim", "printim",
          "buptim"})
      t.emplace(name, WordInfo{Word::Skipped});
    return t;
  }();
  return table;
}

class Reader {
public:
  explicit Reader(std::string_view in) : in_(in) {}

  Document read() {
    doc_.rich = true;
    while (pos_ < in_.size() && !ended_) {
      const unsigned char c = static_cast<unsigned char>(in_[pos_++]);
      switch (c) {
      case '{': openGroup(); break;
      case '}': closeGroup(); break;
      case '\\': controlSequence(); break;
      case '\r': case '\n': case '\0': break;
      case '\t':
        if (!consumedAsFallback()) tab();
        break;
      default:
        if (!consumedAsFallback()) byteChar(c);
        break;
      }
    }
    flushLoneSurrogate();
    // A truncated document keeps the paragraph it was in.
    if (inFootnote()) endFootnote();
    if (!doc_.overlong && (!cur_.runs.empty() || !cur_.marker.empty())) finishParagraph();
    if (!footnotes_.empty()) {
      doc_.paragraphs.push_back(Paragraph{});
      for (Paragraph &p : footnotes_) doc_.paragraphs.push_back(std::move(p));
    }
    return std::move(doc_);
  }

private:
  // --- groups -------------------------------------------------------------------------
  void openGroup() {
    skipFallback_ = 0;
    if (stack_.size() >= static_cast<size_t>(MaxGroupDepth)) {
      ++overflow_;
      return;
    }
    stack_.push_back(st_);
  }

  void closeGroup() {
    skipFallback_ = 0;
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    if (st_.dest == Dest::FontTable) finishFontEntry();
    if (stack_.empty()) { // a stray "}" before any group: nothing more to read
      ended_ = true;
      return;
    }
    // The note's last paragraph keeps the note's own format.
    if (inFootnote() && stack_.size() == footnoteDepth_) endFootnote();
    st_ = std::move(stack_.back());
    stack_.pop_back();
    // Whatever follows the document's outermost group is not part of it.
    if (stack_.empty()) ended_ = true;
  }

  // --- control words and symbols ------------------------------------------------------
  void controlSequence() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (isLetter(c)) {
      std::string name;
      while (pos_ < in_.size() && isLetter(in_[pos_])) {
        if (name.size() < MaxWordLength) name += in_[pos_];
        ++pos_;
      }
      bool hasParam = false;
      long long param = 0;
      bool negative = false;
      if (pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1])) {
        negative = true;
        ++pos_;
      }
      while (pos_ < in_.size() && isDigit(in_[pos_])) {
        hasParam = true;
        if (param < INT_MAX) param = param * 10 + (in_[pos_] - '0');
        ++pos_;
      }
      param = std::min<long long>(param, INT_MAX);
      if (negative) param = -param;
      if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
      if (name == "bin") { // binary data follows, whatever the group
        skipBinary(hasParam ? param : 0);
        return;
      }
      if (consumedAsFallback()) return;
      controlWord(name, hasParam, static_cast<int>(param));
      return;
    }
    ++pos_;
    if (c == '\'') {
      int hi = -1, lo = -1;
      if (pos_ < in_.size()) hi = hexValue(in_[pos_]);
      if (hi >= 0 && pos_ + 1 < in_.size()) lo = hexValue(in_[pos_ + 1]);
      if (hi >= 0 && lo >= 0) pos_ += 2;
      if (consumedAsFallback()) return;
      if (hi >= 0 && lo >= 0) byteChar(static_cast<unsigned char>(hi * 16 + lo));
      return;
    }
    if (consumedAsFallback()) return;
    switch (c) {
    case '\\': case '{': case '}': byteChar(static_cast<unsigned char>(c)); break;
    case '~': character(U'\u00A0'); break;
    case '-': character(U'\u00AD'); break;
    case '_': character(U'\u2011'); break;
    case '*': setDest(Dest::Skip); break;
    case '\r': case '\n': paragraphBreak(); break;
    case '\t': tab(); break;
    default: break; // \| \: and unknown symbols
    }
  }

  void controlWord(const std::string &name, bool hasParam, int param) {
    const auto &table = wordTable();
    const auto it = table.find(name);
    if (it == table.end()) return;
    const WordInfo &w = it->second;
    const bool on = !hasParam || param != 0;
    CharState &chr = st_.chr;
    ParagraphFormat &para = st_.para;
    switch (w.word) {
    case Word::Unknown: break;
    case Word::FontTbl:
      setDest(Dest::FontTable);
      fontNumber_.reset();
      break;
    case Word::ColorTbl:
      setDest(Dest::ColorTable);
      pendingColor_ = {};
      colorTouched_ = false;
      break;
    case Word::Marker:
      setDest(Dest::Marker);
      if (st_.dest == Dest::Marker) cur_.marker.clear();
      break;
    case Word::Skipped: setDest(Dest::Skip); break;
    case Word::Footnote: startFootnote(); break;
    case Word::B: chr.bold = on; break;
    case Word::I: chr.italic = on; break;
    case Word::Ul: chr.underline = on; break;
    case Word::UlNone: chr.underline = false; break;
    case Word::Super: chr.superscript = on; break;
    case Word::NoSuperSub: chr.superscript = false; break;
    case Word::Fs: chr.halfPoints = hasParam && param > 0 ? std::min(param, MaxHalfPoints) : 24; break;
    case Word::F:
      if (!hasParam) break;
      if (st_.dest == Dest::FontTable) startFontEntry(param);
      else chr.font = std::max(param, 0);
      break;
    case Word::Cf: chr.color = std::max(param, 0); break;
    case Word::Plain: chr = CharState{}; break;
    case Word::V: chr.hidden = on; break;
    case Word::Deff:
      deff_ = std::max(param, 0);
      ++tablesVersion_;
      break;
    case Word::Pard: para = ParagraphFormat{}; break;
    case Word::Ql: para.align = Align::Left; break;
    case Word::Qc: para.align = Align::Center; break;
    case Word::Qr: para.align = Align::Right; break;
    case Word::Qj: para.align = Align::Justify; break;
    case Word::Li: para.leftIndent = clampInt(param, -MaxTwips, MaxTwips); break;
    case Word::Ri: para.rightIndent = clampInt(param, -MaxTwips, MaxTwips); break;
    case Word::Fi: para.firstIndent = clampInt(param, -MaxTwips, MaxTwips); break;
    case Word::Sb: para.spaceBefore = clampInt(param, 0, MaxTwips); break;
    case Word::Sa: para.spaceAfter = clampInt(param, 0, MaxTwips); break;
    case Word::Tx:
      if (para.tabStops.size() < MaxTabStops) para.tabStops.push_back(clampInt(param, 0, MaxTwips));
      break;
    case Word::Par: paragraphBreak(); break;
    case Word::Line: lineBreak(); break;
    case Word::Tab: case Word::Cell: tab(); break;
    case Word::Symbol: character(w.symbol); break;
    case Word::U:
      if (hasParam) unicodeChar(param);
      break;
    case Word::Uc: st_.uc = clampInt(param, 0, 255); break;
    case Word::Bin: break; // handled before dispatch
    case Word::FootnoteMark: footnoteMark(); break;
    case Word::FamilyWord:
      if (st_.dest == Dest::FontTable) fontEntry_.family = w.family;
      break;
    case Word::Fprq:
      if (st_.dest == Dest::FontTable) fontEntry_.fixedPitch = param == 1;
      break;
    case Word::Red: setComponent(pendingColor_.red, param); break;
    case Word::Green: setComponent(pendingColor_.green, param); break;
    case Word::Blue: setComponent(pendingColor_.blue, param); break;
    }
  }

  // A skipped group stays skipped, whatever its own destination word says.
  void setDest(Dest d) {
    if (st_.dest != Dest::Skip) st_.dest = d;
  }

  void skipBinary(long long count) {
    if (count <= 0) return;
    const size_t n = static_cast<size_t>(count);
    pos_ = n >= in_.size() - pos_ ? in_.size() : pos_ + n;
  }

  // After \uN the next st_.uc characters (a control word or a \'hh counting as one) are the
  // fallback for readers without Unicode, and are dropped.
  bool consumedAsFallback() {
    if (skipFallback_ <= 0) return false;
    --skipFallback_;
    return true;
  }

  void unicodeChar(int value) {
    // Writers give code points above 32767 as negative numbers.
    char32_t v = value < -65536 ? 0xFFFD : static_cast<char32_t>(value < 0 ? value + 65536 : value);
    const char32_t high = std::exchange(highSurrogate_, 0);
    if (v >= 0xD800 && v <= 0xDBFF) {
      if (high) character(0xFFFD);
      highSurrogate_ = v;
      skipFallback_ = st_.uc;
      return;
    }
    if (v >= 0xDC00 && v <= 0xDFFF) {
      v = high ? 0x10000 + ((high - 0xD800) << 10) + (v - 0xDC00) : 0xFFFD;
    } else if (high) {
      character(0xFFFD);
    }
    if (v != 0) character(v);
    skipFallback_ = st_.uc;
  }

  // A high surrogate that no low one follows stands for a character that cannot be read.
  void flushLoneSurrogate() {
    if (highSurrogate_ == 0) return;
    highSurrogate_ = 0;
    character(0xFFFD);
  }

  // --- text ---------------------------------------------------------------------------
  void byteChar(unsigned char b) { character(cp1252::toUnicode(b)); }

  void character(char32_t cp) {
    flushLoneSurrogate();
    switch (st_.dest) {
    case Dest::Skip: return;
    case Dest::FontTable:
      if (cp == U';') finishFontEntry();
      else if (fontNumber_) appendUtf8(fontEntry_.name, cp);
      return;
    case Dest::ColorTable:
      if (cp == U';') finishColor();
      return;
    case Dest::Marker:
      if (!st_.chr.hidden) appendUtf8(cur_.marker, cp);
      return;
    case Dest::Text: case Dest::Footnote:
      if (st_.chr.hidden) return;
      appendUtf8(textBuffer(), cp);
      return;
    }
  }

  bool isText() const { return st_.dest == Dest::Text || st_.dest == Dest::Footnote; }

  void tab() {
    if (st_.dest == Dest::Marker || isText()) character(U'\t');
  }

  void lineBreak() {
    if (isText()) character(U'\n');
  }

  void paragraphBreak() {
    if (isText()) finishParagraph();
  }

  // --- footnotes ----------------------------------------------------------------------
  // The note's group is read into paragraphs of its own; the paragraph of the text that it
  // interrupts goes on after the group.
  bool inFootnote() const { return footnoteDepth_ > 0; }

  void startFootnote() {
    // "\*\footnote" is a footnote too: the star only tells old readers to skip it. One
    // inside a skipped group or inside another note stays skipped.
    if (stack_.empty() || stack_.back().dest != Dest::Text || inFootnote()) {
      st_.dest = Dest::Skip;
      return;
    }
    st_.dest = Dest::Footnote;
    footnoteDepth_ = stack_.size();
    interrupted_ = std::move(cur_);
    cur_ = Paragraph{};
    runOpen_ = false;
  }

  void endFootnote() {
    if (!cur_.runs.empty() || !cur_.marker.empty()) finishParagraph();
    footnoteDepth_ = 0;
    cur_ = std::move(interrupted_);
    interrupted_ = Paragraph{};
    runOpen_ = false;
  }

  // \chftn: the next number in the text, where the note's mark stands; the same number at
  // the start of the note. Notes with a mark of their own take no number.
  void footnoteMark() {
    if (!isText()) return;
    if (!inFootnote()) ++footnoteNumber_;
    for (char c : std::to_string(std::max(footnoteNumber_, 1))) character(static_cast<char32_t>(c));
  }

  // The text of the run that the current character format writes to.
  std::string &textBuffer() {
    if (runOpen_ && openState_ == st_.chr && openTablesVersion_ == tablesVersion_)
      return cur_.runs.back().text;
    CharFormat f = resolve(st_.chr);
    if (cur_.runs.empty() || !(cur_.runs.back().format == f)) cur_.runs.push_back({{}, std::move(f)});
    runOpen_ = true;
    openState_ = st_.chr;
    openTablesVersion_ = tablesVersion_;
    return cur_.runs.back().text;
  }

  CharFormat resolve(const CharState &s) const {
    CharFormat f;
    f.bold = s.bold;
    f.italic = s.italic;
    f.underline = s.underline;
    f.superscript = s.superscript;
    f.halfPoints = s.halfPoints;
    const auto font = fonts_.find(s.font >= 0 ? s.font : deff_);
    if (font != fonts_.end()) {
      f.fontName = font->second.name;
      f.family = font->second.family;
      f.fixedPitch = font->second.fixedPitch;
    }
    if (s.color >= 0 && static_cast<size_t>(s.color) < colors_.size()) f.color = colors_[s.color];
    return f;
  }

  void finishParagraph() {
    flushLoneSurrogate();
    // The notes count, with the empty paragraph before them.
    const size_t read = doc_.paragraphs.size() + footnotes_.size() + (inFootnote() || !footnotes_.empty() ? 1 : 0);
    if (read >= MaxParagraphs) {
      // Reading on would only make paragraphs nobody is shown.
      doc_.overlong = true;
      ended_ = true;
      return;
    }
    cur_.format = st_.para;
    cur_.markFormat = resolve(st_.chr);
    normaliseMarker(cur_);
    (inFootnote() ? footnotes_ : doc_.paragraphs).push_back(std::move(cur_));
    cur_ = Paragraph{};
    runOpen_ = false;
  }

  // Markers come as "•\t" from \pntext or \listtext, or as a leading "\bullet\tab" or
  // "\'b7\tab" in the text; the middle dot is the Symbol font's bullet.
  static void normaliseMarker(Paragraph &p) {
    static const std::string bullet = "\u2022", middleDot = "\u00B7";
    if (p.marker.empty() && !p.runs.empty()) {
      std::string &t = p.runs.front().text;
      for (const std::string *lead : {&bullet, &middleDot}) {
        if (t.size() > lead->size() && t.compare(0, lead->size(), *lead) == 0 && t[lead->size()] == '\t') {
          p.marker = *lead;
          t.erase(0, lead->size() + 1);
          if (t.empty()) p.runs.erase(p.runs.begin());
          break;
        }
      }
    }
    while (!p.marker.empty() && (p.marker.back() == '\t' || p.marker.back() == ' '))
      p.marker.pop_back();
    if (p.marker == middleDot) p.marker = bullet;
  }

  // --- font and colour tables ---------------------------------------------------------
  void startFontEntry(int number) {
    finishFontEntry();
    fontNumber_ = number;
    fontEntry_ = FontEntry{};
  }

  void finishFontEntry() {
    if (!fontNumber_) return;
    const auto first = fontEntry_.name.find_first_not_of(' ');
    fontEntry_.name.erase(0, first == std::string::npos ? fontEntry_.name.size() : first);
    while (!fontEntry_.name.empty() && fontEntry_.name.back() == ' ') fontEntry_.name.pop_back();
    fonts_[*fontNumber_] = std::move(fontEntry_);
    fontEntry_ = FontEntry{};
    fontNumber_.reset();
    ++tablesVersion_;
  }

  void setComponent(std::uint8_t &component, int value) {
    component = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
    colorTouched_ = true;
  }

  void finishColor() {
    colors_.push_back(colorTouched_ ? std::optional<Color>(pendingColor_) : std::nullopt);
    pendingColor_ = {};
    colorTouched_ = false;
    ++tablesVersion_;
  }

  static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  std::string_view in_;
  size_t pos_ = 0;
  bool ended_ = false;

  std::vector<GroupState> stack_;
  GroupState st_;
  size_t overflow_ = 0;
  int skipFallback_ = 0;
  char32_t highSurrogate_ = 0;

  std::map<int, FontEntry> fonts_;
  std::optional<int> fontNumber_;
  FontEntry fontEntry_;
  int deff_ = 0;
  std::vector<std::optional<Color>> colors_;
  Color pendingColor_;
  bool colorTouched_ = false;
  unsigned tablesVersion_ = 0; // changes whenever a table entry or \deff changes

  Document doc_;
  std::vector<Paragraph> footnotes_;
  size_t footnoteDepth_ = 0;   // the group depth of the note being read; 0 outside one
  int footnoteNumber_ = 0;     // the last \chftn's number in the text
  Paragraph interrupted_;      // the text's paragraph a note interrupted
  Paragraph cur_;
  bool runOpen_ = false;
  CharState openState_;
  unsigned openTablesVersion_ = 0;
};

} // namespace

std::string Paragraph::text() const {
  std::string t;
  for (const Run &r : runs) t += r.text;
  return t;
}

std::string Document::text() const {
  std::string t;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    if (i) t += '\n';
    t += paragraphs[i].text();
  }
  return t;
}

bool isRichText(std::string_view content) { return content.starts_with("{\\rtf"); }

Document readDocument(std::string_view content) {
  return isRichText(content) ? readRtf(content) : readPlainText(content);
}

Document readRtf(std::string_view content) { return Reader(content).read(); }

Document readPlainText(std::string_view content) {
  Document doc;
  doc.rich = false;
  for (const std::string &line : splitWholeFileLines(content)) {
    if (doc.paragraphs.size() >= MaxParagraphs) {
      doc.overlong = true;
      break;
    }
    Paragraph p;
    if (!line.empty()) p.runs.push_back({cp1252::toUtf8(line), CharFormat{}});
    doc.paragraphs.push_back(std::move(p));
  }
  return doc;
}

} // namespace rtf
