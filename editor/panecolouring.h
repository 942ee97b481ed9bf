// The pane's colouring: the Java lexer with the program's styles (fonts and colours from the
// colour table), and the colouring of a screen far below what the idle colouring has reached.
#pragma once

#include "core/commentscan.h"
#include "core/panecolours.h"

#include <QColor>

#include <optional>

class EditorPane;
class QPalette;
class QsciLexerJava;

// The colour of the table (core/panecolours.h) for a pane with `palette`: the classic one on a
// light paper, exactly; on a dark paper the dark one, made lighter where this paper needs it
// for the ratio (4.5:1 for text, 3:1 for the edge line and the boxes). Under high contrast
// the system's colour for the role (highContrastColour).
QColor paneQColour(PaneColourRole role, const QPalette &palette,
                   const std::optional<SystemColours> &highContrast);
// The same while high contrast is as the system says now.
QColor paneQColour(PaneColourRole role, const QPalette &palette);

class PaneColouring {
public:
  // Gives the pane its lexer, with the text in the given size.
  PaneColouring(EditorPane &pane, int fontPoints);

  QsciLexerJava *lexer() const { return lexer_; }
  // The text, paper, caret and style colours from the pane's palette and the colour table;
  // again whenever the palette changes.
  void applyColours();
  // The text font size in points, in every style the lexer describes (the gutter's style
  // is left alone; the lexer's default resets it, so the pane puts the gutter back after).
  void setFontSize(int points);

  // Colours the lines on screen at once when the colouring from the top, done in idle time,
  // is still far above them.
  void colourScreenAhead();
  // Room above the text for the accents of capital letters, at the current font size.
  void fitAccentsInLines();
  // The text changed at `position` (all of it, when not told where): a block-comment scan
  // that stopped after it is good no longer.
  void textChangedAt(long position) {
    if (position < commentScan_.position) commentScan_ = {};
    if (position <= colouredAhead_.end) colouredAhead_ = {};
  }
  void textReplaced() {
    commentScan_ = {};
    colouredAhead_ = {};
  }

private:
  EditorPane &pane_;
  QsciLexerJava *lexer_ = nullptr;
  // Where the last block-comment scan stopped, and the state there: good until the text
  // changes before it.
  struct CommentScan {
    long position = 0;
    CommentState state = CommentState::Code;
  } commentScan_;
  // The text the last screen ahead was coloured over: a screen within it (scrolled a line, the
  // caret moved) is coloured already. Good until the text changes before its end.
  struct Range {
    long start = 0, end = -1;
  } colouredAhead_;
};
