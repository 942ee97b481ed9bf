// The bracket highlight of the pane: the bracket at the caret and its partner in one colour,
// a bracket without a partner in another (boxes under the text, colours from the colour
// table), paired by core/bracketmatch.h over the styles the colouring gave the text.
#pragma once

#include "core/bracketmatch.h"

class PaneColouring;
class QsciScintilla;

class PaneBrackets {
public:
  // Text the colouring has passed over pairs as text not coloured yet.
  PaneBrackets(QsciScintilla &pane, const PaneColouring &colouring);

  // The boxes' colours for the pane's palette (again when it changes).
  void applyColours();
  // Shows the highlight for the caret where it now is.
  void follow();
  // What is highlighted (for tests).
  BracketHighlight shown() const { return shown_; }

private:
  QsciScintilla &pane_;
  const PaneColouring &colouring_;
  BracketHighlight shown_;
};

// The class of text a style of the pane's lexer paints.
TextClass textClassOfStyle(int style);
