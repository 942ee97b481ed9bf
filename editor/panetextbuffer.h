// The editor pane as the find-and-replace walk sees it: lines as Windows-1252 bytes, columns
// counted in characters, selections of the three kinds, and the view. A batch holds back
// scrolling until the run ends.
#pragma once

#include <utility>

#include "core/search/textbuffer.h"
#include "editor/replaceundo.h"

#include <array>
#include <optional>
#include <string>

class EditorPane;

class PaneTextBuffer : public TextBuffer {
public:
  explicit PaneTextBuffer(EditorPane &pane);

  int lineCount() const override;
  std::string_view line(int index) const override;
  bool hasSelection() const override;
  TextPos selectionStart() const override;
  TextPos selectionEnd() const override;
  SelectionMode selectionMode() const override;
  TextPos caret() const override;
  void setCaret(TextPos caret) override;
  void select(TextPos anchor, TextPos caret) override;
  // One undo step and one OnChange of the pane for each replacement.
  bool replaceRange(TextPos from, TextPos to, std::string_view bytes) override;
  int topLine() const override;
  int visibleRows() const override;
  void setTopLine(int line) override;
  void beginBatch() override;
  void endBatch() override;
  // A Replace All run goes to the pane whole when the batch ends (see replaceundo.h).
  bool collectsReplacements() const override;
  void collectReplacement(int line, int column, int length, std::string_view bytes) override;
  int makeCollectedReplacements(SearchProgress *progress) override;

private:
  long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
  // The line's text as the widget holds it (UTF-8), and where it starts.
  std::string_view utf8Line(int index, long *lineStart = nullptr) const;
  // The document position of a place; a column past the line's end gives the end. Counts
  // on from the place found last when that lies earlier on the same line, so that a run
  // along a long line does not count from the line's start for every match.
  long position(TextPos pos) const;
  TextPos textPos(long position, long virtualSpace = 0) const;
  // The anchor and the caret corner of a block (column) selection.
  std::pair<TextPos, TextPos> blockCorners() const;
  // After the selection changed: the view follows the caret, unless a batch is open.
  void followCaret();

  struct Place {
    TextPos pos;
    long position;
  };

  EditorPane &pane_;
  mutable std::string bytes_;
  // The last two places whose positions were found. Only the buffer's own edits change the
  // text while it lives (one command), and replaceRange keeps these up to date.
  mutable std::array<std::optional<Place>, 2> lastPlaces_;
  int batchDepth_ = 0;
  std::optional<ReplaceRun> run_;
  bool runMade_ = false;  // a run was made in this batch: the pane tells of one change
  // The line line() gave last: where it starts, and whether it is ASCII (columns are bytes).
  mutable int lineIndex_ = -1;
  mutable long lineStart_ = 0;
  mutable bool lineAscii_ = false;
  std::optional<int> pendingTop_;
};
