#include "editor/panecolouring.h"

#include "editor/editorpane.h"
#include "editor/systemcolours.h"
#include "editor/windowfonts.h"

#include <Qsci/qscilexerjava.h>

#include <QFontMetricsF>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <thread>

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
  // program shows and takes keys at once. A screen far below is coloured on its own
  // (colourScreenAhead), and the lines above it when they are shown. Not further than the
  // screen: after each key in a large program that would colour every line below.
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
  using Sci = QsciScintillaBase;
  // Nearer than this, the colouring from the top gets there soon.
  constexpr long kAhead = 2000;  // lines
  const long endStyled = pane_.SendScintilla(Sci::SCI_GETENDSTYLED);
  const long firstLine = pane_.SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, pane_.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE));
  const long lines = pane_.SendScintilla(Sci::SCI_GETLINECOUNT);
  const long afterLine = std::min(lines, firstLine + pane_.SendScintilla(Sci::SCI_LINESONSCREEN) + 2);
  const long start = pane_.SendScintilla(Sci::SCI_POSITIONFROMLINE, firstLine);
  const long end = afterLine < lines ? pane_.SendScintilla(Sci::SCI_POSITIONFROMLINE, afterLine)
                                     : pane_.SendScintilla(Sci::SCI_GETLENGTH);
  const long endStyledLine = pane_.SendScintilla(Sci::SCI_LINEFROMPOSITION, endStyled);
  if (firstLine - endStyledLine >= kAhead) {
    // Scintilla colours again from the start of the line its styles end in.
    const long from = pane_.SendScintilla(Sci::SCI_POSITIONFROMLINE, endStyledLine);
    colourFrom(start, end, end);
    passedOver_.push_back({from, start});
    return;
  }
  // Text passed over that is now on screen (all of it lies before the end of the styles).
  for (size_t i = 0; i < passedOver_.size(); ++i) {
    const Range r = passedOver_[i];
    if (r.end <= start) continue;
    if (r.start >= end) break;
    const long from = std::max(r.start, start), to = std::min(r.end, end);
    colourFrom(from, to, endStyled);
    std::vector<Range> rest;
    if (r.start < from) rest.push_back({r.start, from});
    if (to < r.end) rest.push_back({to, r.end});
    passedOver_.erase(passedOver_.begin() + static_cast<std::ptrdiff_t>(i));
    passedOver_.insert(passedOver_.begin() + static_cast<std::ptrdiff_t>(i), rest.begin(), rest.end());
    // On with the range after the pieces left (the index wraps to 0 when none was left at 0).
    i = i + rest.size() - 1;
  }
}

bool PaneColouring::isColoured(long position) const {
  const auto after = std::upper_bound(passedOver_.begin(), passedOver_.end(), position,
                                      [](long p, const Range &r) { return p < r.end; });
  return after == passedOver_.end() || position < after->start;
}

CommentState PaneColouring::commentStateAt(long position) {
  long from = 0;
  CommentState state = CommentState::Code;
  if (commentScan_.position <= position) {
    from = commentScan_.position;
    state = commentScan_.state;
  }
  // Far into a large text, on the processor's cores at once (13 million short lines take
  // 0.2 s on one).
  const unsigned cores = std::min(8u, std::thread::hardware_concurrency());
  state = ::commentStateAtInParts(pane_.paneUtf8(), static_cast<size_t>(from), static_cast<size_t>(position),
                                  state, cores);
  commentScan_ = {position, state};
  return state;
}

void PaneColouring::colourFrom(long start, long end, long endStyled) {
  using Sci = QsciScintillaBase;
  // The lexer takes its state from the style of the character before where it starts: where
  // that has no colours of its own, the one the scan finds.
  if (start > 0 && (start > pane_.SendScintilla(Sci::SCI_GETENDSTYLED) || !isColoured(start - 1))) {
    const CommentState state = commentStateAt(start);
    const int before = state == CommentState::Comment      ? QsciLexerJava::Comment
                       : state == CommentState::DocComment ? QsciLexerJava::CommentDoc
                                                           : QsciLexerJava::Default;
    pane_.SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(start - 1), 0L);
    pane_.SendScintilla(Sci::SCI_SETSTYLING, 1UL, static_cast<long>(before));
  }
  pane_.SendScintilla(Sci::SCI_COLOURISE, static_cast<unsigned long>(start), end);
  pane_.SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(endStyled), 0L);
}

void PaneColouring::textChangedAt(long position) {
  using Sci = QsciScintillaBase;
  if (position < commentScan_.position) commentScan_ = {};
  if (passedOver_.empty() || position <= passedOver_.front().start) {
    passedOver_.clear();
    return;
  }
  const long lineStart = pane_.SendScintilla(Sci::SCI_POSITIONFROMLINE, pane_.SendScintilla(Sci::SCI_LINEFROMPOSITION, position));
  if (lineStart > 0 && !isColoured(lineStart - 1)) {
    // Scintilla starts that line from the style before it: the scan's state goes there.
    const long endStyled = pane_.SendScintilla(Sci::SCI_GETENDSTYLED);
    dropPassedOverFrom(lineStart);
    if (lineStart < endStyled) colourFrom(lineStart, lineStart, lineStart);
    return;
  }
  dropPassedOverFrom(lineStart);
}

void PaneColouring::dropPassedOverFrom(long position) {
  while (!passedOver_.empty() && passedOver_.back().start >= position) passedOver_.pop_back();
  if (!passedOver_.empty() && passedOver_.back().end > position) passedOver_.back().end = position;
}

void PaneColouring::textReplaced() {
  commentScan_ = {};
  if (passedOver_.empty()) return;
  // Coloured again from the first text passed over, as Scintilla reaches it.
  const long from = passedOver_.front().start;
  passedOver_.clear();
  if (from < pane_.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED))
    pane_.SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(from), 0L);
}
