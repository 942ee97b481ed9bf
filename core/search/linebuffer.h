// A TextBuffer over a plain list of lines, with an undo list of its own: what the tests and
// benchmarks of the search run on.
#pragma once

#include "core/search/textbuffer.h"

#include <string>
#include <string_view>
#include <vector>

class LineBuffer : public TextBuffer {
public:
  LineBuffer() = default;
  explicit LineBuffer(std::vector<std::string> lines);
  // Lines split at LF; the empty text has no line.
  static LineBuffer fromText(std::string_view text);

  // The lines joined by LF.
  std::string text() const;
  const std::vector<std::string> &lines() const { return lines_; }

  // Sets the selection; `anchor` == `caret` selects nothing.
  void setSelection(TextPos anchor, TextPos caret, SelectionMode mode = SelectionMode::Stream);
  TextPos anchor() const { return anchor_; }

  void setVisibleRows(int rows) { rows_ = rows; }

  // Takes back the last edit of replaceRange; false when there is none.
  bool undo();
  std::size_t undoCount() const { return undo_.size(); }
  // How many batches were opened, and whether one is open now.
  int batchesOpened() const { return batchesOpened_; }
  bool inBatch() const { return batchDepth_ > 0; }

  int lineCount() const override { return static_cast<int>(lines_.size()); }
  std::string_view line(int index) const override { return lines_[index]; }
  bool hasSelection() const override { return anchor_ != caret_; }
  TextPos selectionStart() const override;
  TextPos selectionEnd() const override;
  SelectionMode selectionMode() const override { return mode_; }
  TextPos caret() const override { return caret_; }
  void setCaret(TextPos caret) override;
  void select(TextPos anchor, TextPos caret) override;
  bool replaceRange(TextPos from, TextPos to, std::string_view bytes) override;
  int topLine() const override { return top_; }
  int visibleRows() const override { return rows_; }
  void setTopLine(int line) override { top_ = line; }
  void beginBatch() override;
  void endBatch() override;

private:
  struct Edit {
    TextPos at;
    std::string removed;
    std::size_t insertedLength;
  };

  std::vector<std::string> lines_;
  TextPos anchor_;
  TextPos caret_;
  SelectionMode mode_ = SelectionMode::Stream;
  int top_ = 0;
  int rows_ = 20;
  std::vector<Edit> undo_;
  int batchDepth_ = 0;
  int batchesOpened_ = 0;
};
