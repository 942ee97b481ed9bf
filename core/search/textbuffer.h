// The text that the find-and-replace walk works on: lines of Windows-1252 bytes, a selection,
// a caret and a view. The editor pane implements it over its widget; a plain line list
// (linebuffer.h) implements it for tests and benchmarks.
#pragma once

#include <compare>
#include <string_view>

class SearchProgress;

// A place in the text: a line index and a byte column in that line, both from 0. Column n
// stands just before the line's byte n; the line's length is its end.
struct TextPos {
  int line = 0;
  int column = 0;
  friend auto operator<=>(const TextPos &, const TextPos &) = default;
};

enum class SelectionMode {
  Stream,  // from one place to another
  Line,    // whole lines
  Column,  // a block of columns over a run of lines
};

class TextBuffer {
public:
  virtual ~TextBuffer() = default;

  // The number of lines; 0 for an empty text.
  virtual int lineCount() const = 0;
  // One line without its line end. The view stays valid until the next call on the buffer.
  virtual std::string_view line(int index) const = 0;

  virtual bool hasSelection() const = 0;
  // The earlier and the later end of the selection; both are the caret when nothing is
  // selected. For a column block, the lines are the block's first and last line and the
  // columns are its two edges, in either order.
  virtual TextPos selectionStart() const = 0;
  virtual TextPos selectionEnd() const = 0;
  virtual SelectionMode selectionMode() const = 0;

  virtual TextPos caret() const = 0;
  // Moves the caret; nothing stays selected.
  virtual void setCaret(TextPos caret) = 0;
  // Selects from `anchor` to `caret` (a stream selection) with the caret at `caret`.
  virtual void select(TextPos anchor, TextPos caret) = 0;

  // Replaces the text from `from` to `to` on one line by `bytes` (no line break in it) as one
  // undoable edit of its own. Afterwards nothing is selected and the caret stands just
  // after the text put in. Gives false when something reacting to the edit changed the
  // text further (the editor's change guard empties it): a replace run ends there.
  virtual bool replaceRange(TextPos from, TextPos to, std::string_view bytes) = 0;

  // The view: the line shown in the top row, and how many rows the view shows.
  virtual int topLine() const = 0;
  virtual int visibleRows() const = 0;
  virtual void setTopLine(int line) = 0;

  // Brackets a run of many edits, so that a widget can hold back repaints and scrolling
  // until the run ends. Calls nest.
  virtual void beginBatch() {}
  virtual void endBatch() {}

  // A buffer may take the replacements of a Replace All run as a list and make them all
  // when the batch ends, rather than one edit at a time (each still an undoable edit of its
  // own). Asked once the batch is open. The text does not change while the list grows: a
  // replacement is given by its line, and its column and length in the line as it was
  // before the run. Afterwards the caret stands just after the text put in last.
  virtual bool collectsReplacements() const { return false; }
  virtual void collectReplacement(int line, int column, int length, std::string_view bytes) {
    (void)line, (void)column, (void)length, (void)bytes;
  }
  // Makes the replacements collected so far, before the batch ends, telling `progress` (when
  // given) how many of them are made of how many; when it answers false the rest are dropped
  // and those made stay. Gives how many were made.
  virtual int makeCollectedReplacements(SearchProgress *progress) {
    (void)progress;
    return 0;
  }
};
