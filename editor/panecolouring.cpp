#include "editor/panecolouring.h"

#include "editor/editorpane.h"
#include "editor/systemcolours.h"
#include "editor/windowfonts.h"

#include <Qsci/qscilexerjava.h>

#include <QFontMetricsF>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

Rgb rgbOf(const QColor &c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
          static_cast<std::uint8_t>(c.blue())};
}

} // namespace

QColor paneQColour(PaneColourRole role, const QPalette &palette) {
  return paneQColour(role, palette, highContrastNow());
}

QColor paneQColour(PaneColourRole role, const QPalette &palette,
                   const std::optional<SystemColours> &highContrast) {
  if (highContrast) {
    const Rgb c = highContrastColour(role, *highContrast);
    return QColor(c.red, c.green, c.blue);
  }
  const Rgb paper = rgbOf(palette.color(QPalette::Base));
  const PaneColourScheme scheme = schemeForPalette(paper, rgbOf(palette.color(QPalette::Text)));
  Rgb c = paneColour(role, scheme);
  if (scheme == PaneColourScheme::Dark) {
    const bool text = role == PaneColourRole::Comment || role == PaneColourRole::String;
    c = readableOn(c, paper, text ? kTextContrast : kShapeContrast);
  }
  return QColor(c.red, c.green, c.blue);
}

PaneColouring::PaneColouring(EditorPane &pane, int fontPoints) : pane_(pane) {
  QFont base(windowfonts::fixedFamily());
  base.setStyleHint(QFont::Monospace);
  base.setPointSize(fontPoints);

  lexer_ = new QsciLexerJava(&pane_);
  // Keep the previous line's indentation only; no extra step after a brace.
  lexer_->setAutoIndentStyle(QsciScintilla::AiMaintain);
  lexer_->setDefaultFont(base);
  lexer_->setFont(base, -1);

  QFont italic = base;
  italic.setItalic(true);
  QFont bold = base;
  bold.setBold(true);
  // Comments italic; /** comments italic in the text colour.
  for (int s : {QsciLexerJava::Comment, QsciLexerJava::CommentLine, QsciLexerJava::CommentLineDoc,
                QsciLexerJava::CommentDoc, QsciLexerJava::CommentDocKeyword,
                QsciLexerJava::CommentDocKeywordError})
    lexer_->setFont(italic, s);
  lexer_->setFont(bold, QsciLexerJava::Keyword);
  applyColours();
  pane_.setLexer(lexer_);
  fitAccentsInLines();
  // No folding: the pane shows no fold margin, and the lexer's fold pass gives the line after
  // the last one a level on every edit of the last line. Scintilla takes that for a fold change
  // and repaints the whole view, which in a large program costs milliseconds per key.
  pane_.SendScintilla(QsciScintillaBase::SCI_SETPROPERTY, "fold", "0");
  // Colouring up to the lines on screen goes on in idle time, a slice at a time: a large
  // program shows and takes keys at once, and jumping to its end does not wait for every line
  // above to be coloured (the end shows uncoloured until the slices reach it). Not further
  // than the screen: after each key in a large program that would colour every line below.
  pane_.SendScintilla(QsciScintillaBase::SCI_SETIDLESTYLING, QsciScintillaBase::SC_IDLESTYLING_TOVISIBLE);
  // The caret's line keeps its layout while the other lines on screen are drawn: a line of
  // megabytes is then laid out again after a key only where it changed.
  pane_.SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE, QsciScintillaBase::SC_CACHE_PAGE);
}

void PaneColouring::applyColours() {
  const std::optional<SystemColours> highContrast = highContrastNow();
  const QPalette palette = withSystemColours(pane_.palette(), highContrast);
  const QColor text = palette.color(QPalette::Text);
  const QColor paper = palette.color(QPalette::Base);
  lexer_->setDefaultColor(text);
  lexer_->setDefaultPaper(paper);
  lexer_->setColor(text, -1);
  lexer_->setPaper(paper, -1);
  const QColor comment = paneQColour(PaneColourRole::Comment, palette, highContrast);
  const QColor string = paneQColour(PaneColourRole::String, palette, highContrast);
  for (int s : {QsciLexerJava::Comment, QsciLexerJava::CommentLine, QsciLexerJava::CommentLineDoc})
    lexer_->setColor(comment, s);
  for (int s : {QsciLexerJava::DoubleQuotedString, QsciLexerJava::SingleQuotedString,
                QsciLexerJava::UnclosedString})
    lexer_->setColor(string, s);
  pane_.setCaretForegroundColor(text);
  pane_.setEdgeColor(paneQColour(PaneColourRole::EdgeLine, palette, highContrast));
  // The selection as the system draws it; without high contrast it keeps the colours the
  // pane took from its palette.
  if (highContrast) {
    pane_.setSelectionBackgroundColor(palette.color(QPalette::Highlight));
    pane_.setSelectionForegroundColor(palette.color(QPalette::HighlightedText));
  }
}

void PaneColouring::setFontSize(int points) {
  for (int style = 0; style < 128; ++style) {
    if (style == QsciScintillaBase::STYLE_LINENUMBER || lexer_->description(style).isEmpty()) continue;
    QFont f = lexer_->font(style);
    f.setPointSize(points);
    lexer_->setFont(f, style);
  }
  QFont f = lexer_->defaultFont(0);
  f.setPointSize(points);
  lexer_->setDefaultFont(f);
  fitAccentsInLines();
}

void PaneColouring::fitAccentsInLines() {
  // Scintilla makes a line as high as its fonts' ascent and descent, and repaints only the
  // line a key changed. Where the accents of capitals (Ü, Á, Å) rise above the ascent, they
  // stand in the line above and were cut off until the whole view was painted again.
  static const QString capitals = QString::fromUtf8("ÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÝŠŽŸ");
  int over = 0;
  for (int style : {int(QsciLexerJava::Default), int(QsciLexerJava::Keyword),
                    int(QsciLexerJava::Comment)}) {
    // Scintilla takes the ascent in whole pixels, cut off.
    const QFontMetricsF metrics(lexer_->font(style), &pane_);
    over = std::max(over, static_cast<int>(std::ceil(-metrics.tightBoundingRect(capitals).top()) -
                                           std::floor(metrics.ascent())));
  }
  pane_.SendScintilla(QsciScintillaBase::SCI_SETEXTRAASCENT, static_cast<unsigned long>(std::max(over, 0)));
}

void PaneColouring::colourScreenAhead() {
  // Scintilla colours from the top down and keeps one mark of how far it has come. A screen
  // further down than this is coloured on its own, from the state a quick scan finds at its
  // first line (in a block comment or not); the mark is put back where it was, so the lines
  // above are coloured in turn and this screen again when the colouring reaches it.
  constexpr long kAhead = 2000;  // lines: nearer, the colouring from the top gets there soon
  const long endStyled = pane_.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
  const long firstLine =
      pane_.SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, pane_.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
  if (firstLine - pane_.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, endStyled) < kAhead) return;
  const long lines = pane_.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
  const long lastLine = std::min(lines - 1, firstLine + pane_.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN) + 1);
  const long start = pane_.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, firstLine);
  const long end = pane_.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, lastLine);
  if (start >= colouredAhead_.start && end <= colouredAhead_.end) return;
  long from = 0;
  CommentState state = CommentState::Code;
  if (commentScan_.position <= start) {
    from = commentScan_.position;
    state = commentScan_.state;
  }
  state = commentStateAt(pane_.paneUtf8(), static_cast<size_t>(from), static_cast<size_t>(start), state);
  commentScan_ = {start, state};
  const int before = state == CommentState::Comment      ? QsciLexerJava::Comment
                     : state == CommentState::DocComment ? QsciLexerJava::CommentDoc
                                                         : QsciLexerJava::Default;
  // The lexer takes its state from the style of the character before where it starts.
  pane_.SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(start - 1), 0L);
  pane_.SendScintilla(QsciScintillaBase::SCI_SETSTYLING, 1UL, static_cast<long>(before));
  pane_.SendScintilla(QsciScintillaBase::SCI_COLOURISE, static_cast<unsigned long>(start), end);
  colouredAhead_ = {start, end};
  pane_.SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(endStyled), 0L);
}
