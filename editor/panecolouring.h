// The pane's colouring: the Java lexer with the program's styles (fonts and colours from the
// colour table), and the colouring of a screen far below what the idle colouring has reached.
#pragma once

#include "core/commentscan.h"
#include "core/panecolours.h"

#include <QColor>

#include <optional>
#include <vector>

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

  // Colours the lines on screen that are not coloured yet, at once: those the colouring from
  // the top (done in idle time, up to the screen) is still far above, and those it passed
  // over. A screen far below the colouring is coloured on its own, from the state a quick scan
  // finds at its first line, and the colouring goes on from there: the text between is left
  // as it is until it is shown, so opening a large program and going to its end costs no
  // colouring of every line above.
  void colourScreenAhead();
  // Whether the byte at `position` has its colours (it lies in no text passed over).
  bool isColoured(long position) const;
  // Room above the text for the accents of capital letters, at the current font size.
  void fitAccentsInLines();
  // The text is about to change at `position`: Scintilla colours again from that line, and
  // takes the state to start it in from the line before; a line passed over gets the state
  // of the quick scan there. A block-comment scan that stopped after it is good no longer.
  void textChangedAt(long position);
  // The text is about to change where the pane is not told: the text passed over is coloured
  // from the top again, as Scintilla reaches it.
  void textReplaced();

private:
  EditorPane &pane_;
  QsciLexerJava *lexer_ = nullptr;
  // Where the last block-comment scan stopped, and the state there: good until the text
  // changes before it.
  struct CommentScan {
    long position = 0;
    CommentState state = CommentState::Code;
  } commentScan_;
  struct Range {
    long start = 0, end = 0;
  };
  // The text Scintilla holds for coloured (it lies before the end of its styles) that a
  // screen coloured ahead passed over, in order: coloured when it is shown.
  std::vector<Range> passedOver_;
  // The comment state at `position`, scanning on from the last scan where it can.
  CommentState commentStateAt(long position);
  // Colours [start, end) (start at a line's start) from the state the scan finds there,
  // leaving the end of Scintilla's styles at `endStyled`.
  void colourFrom(long start, long end, long endStyled);
  void dropPassedOverFrom(long position);
};
