#include "editor/panebrackets.h"

#include "core/panecolours.h"
#include "editor/panecolouring.h"

#include <Qsci/qscilexerjava.h>
#include <Qsci/qsciscintilla.h>

#include <string>
#include <utility>

namespace {

constexpr int kMatchIndicator = QsciScintillaBase::INDIC_CONTAINER + 4;
constexpr int kUnmatchedIndicator = QsciScintillaBase::INDIC_CONTAINER + 5;

long scintillaColour(PaneColourRole role, const QPalette &palette) {
  const QColor c = paneQColour(role, palette);
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// The pane's text and styles. A piece that spans the gap in Scintilla's buffer is copied:
// asking for it whole would move the gap, and the next key typed would move it back.
class PaneStyledText : public StyledText {
public:
  PaneStyledText(QsciScintilla &pane, const PaneColouring &colouring)
      : pane_(pane), colouring_(colouring),
        size_(static_cast<std::size_t>(pane.SendScintilla(QsciScintillaBase::SCI_GETLENGTH))),
        gap_(static_cast<std::size_t>(pane.SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION))),
        styled_(static_cast<std::size_t>(pane.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED))) {}

  std::size_t size() const override { return size_; }

  std::string_view bytes(std::size_t from, std::size_t to) const override {
    if (from < gap_ && gap_ < to) {
      copy_.assign(range(from, gap_));
      copy_.append(range(gap_, to));
      return copy_;
    }
    return range(from, to);
  }

  TextClass classAt(std::size_t position) const override {
    if (position >= styled_ || !colouring_.isColoured(static_cast<long>(position))) return TextClass::Unstyled;
    return textClassOfStyle(static_cast<int>(
        pane_.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(position))));
  }

private:
  std::string_view range(std::size_t from, std::size_t to) const {
    const auto *chars = reinterpret_cast<const char *>(pane_.SendScintilla(
        QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from),
        static_cast<long>(to - from)));
    return chars ? std::string_view(chars, to - from) : std::string_view();
  }

  QsciScintilla &pane_;
  const PaneColouring &colouring_;
  std::size_t size_;
  std::size_t gap_;
  std::size_t styled_;
  mutable std::string copy_;
};

} // namespace

TextClass textClassOfStyle(int style) {
  switch (style & 0x3f) {  // without the bit of inactive preprocessor code
  case QsciLexerJava::Comment:
  case QsciLexerJava::CommentLine:
  case QsciLexerJava::CommentDoc:
  case QsciLexerJava::CommentLineDoc:
  case QsciLexerJava::CommentDocKeyword:
  case QsciLexerJava::CommentDocKeywordError:
  case QsciLexerJava::PreProcessorComment:
  case QsciLexerJava::PreProcessorCommentLineDoc:
  case QsciLexerJava::TaskMarker:
    return TextClass::Comment;
  case QsciLexerJava::DoubleQuotedString:
  case QsciLexerJava::UnclosedString:
  case QsciLexerJava::VerbatimString:
  case QsciLexerJava::Regex:
  case QsciLexerJava::RawString:
  case QsciLexerJava::TripleQuotedVerbatimString:
  case QsciLexerJava::HashQuotedString:
    return TextClass::String;
  case QsciLexerJava::SingleQuotedString:
    return TextClass::Character;
  default:
    return TextClass::Code;
  }
}

PaneBrackets::PaneBrackets(QsciScintilla &pane, const PaneColouring &colouring)
    : pane_(pane), colouring_(colouring) {
  // Boxes under the text, not styles: the text keeps its own colour and font, and a style
  // change of the lexer (the font size) leaves the highlight alone.
  const std::pair<int, PaneColourRole> boxes[] = {
      {kMatchIndicator, PaneColourRole::BracketMatch},
      {kUnmatchedIndicator, PaneColourRole::BracketUnmatched}};
  for (const auto &[indicator, role] : boxes) {
    pane_.SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, indicator,
                        QsciScintillaBase::INDIC_STRAIGHTBOX);
    pane_.SendScintilla(QsciScintillaBase::SCI_INDICSETALPHA, indicator, kBracketBoxFillAlpha);
    pane_.SendScintilla(QsciScintillaBase::SCI_INDICSETOUTLINEALPHA, indicator,
                        kBracketBoxOutlineAlpha);
    pane_.SendScintilla(QsciScintillaBase::SCI_INDICSETUNDER, indicator, 1L);
  }
  applyColours();
}

void PaneBrackets::applyColours() {
  pane_.SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, kMatchIndicator,
                      scintillaColour(PaneColourRole::BracketMatch, pane_.palette()));
  pane_.SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, kUnmatchedIndicator,
                      scintillaColour(PaneColourRole::BracketUnmatched, pane_.palette()));
}

void PaneBrackets::follow() {
  const auto caret =
      static_cast<std::size_t>(pane_.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
  const BracketHighlight now = bracketAtCaret(PaneStyledText(pane_, colouring_), caret);
  if (now == shown_) return;
  shown_ = now;
  // The boxes are drawn as indicators of the text: a change repaints the brackets alone
  // (the component's own brace highlight repaints the whole view, and a repaint far below
  // the colouring costs a slice of colouring).
  // Only where a box is now (the text may have moved it): a change of the indicator that
  // starts above the view repaints the whole view.
  const long length = pane_.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  for (const int indicator : {kMatchIndicator, kUnmatchedIndicator}) {
    pane_.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, indicator);
    long from = 0;
    for (int box = 0; box < 2 && from < length; ++box) {
      if (!pane_.SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, indicator, from))
        from = pane_.SendScintilla(QsciScintillaBase::SCI_INDICATOREND, indicator, from);
      if (from >= length) break;
      const long end = pane_.SendScintilla(QsciScintillaBase::SCI_INDICATOREND, indicator, from);
      if (end <= from) break;
      pane_.SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE,
                          static_cast<unsigned long>(from), end - from);
      from = end;
    }
  }
  if (now.kind == BracketHighlight::Kind::None) return;
  pane_.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT,
                      now.kind == BracketHighlight::Kind::Matched ? kMatchIndicator
                                                                  : kUnmatchedIndicator);
  pane_.SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE,
                      static_cast<unsigned long>(now.bracket), 1L);
  if (now.kind == BracketHighlight::Kind::Matched)
    pane_.SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE,
                        static_cast<unsigned long>(now.partner), 1L);
}
