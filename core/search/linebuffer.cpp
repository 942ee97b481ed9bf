/*
 * Holds a text as a vector of lines and a selection as an anchor and a caret, from which the start
 * and end are worked out on each call. Edits go through replaceRange, which stays within one line
 * and records what undo needs. Undo takes the newest record first, because a recorded column fits
 * the line only as that edit left it.
 */
#include "core/search/linebuffer.h"

#include <algorithm>
#include <stdexcept>

LineBuffer::LineBuffer(std::vector<std::string> lines) : lines_(std::move(lines)) {}

LineBuffer LineBuffer::fromText(std::string_view text) {
  std::vector<std::string> lines;
  if (!text.empty()) {
    std::size_t from = 0;
    for (;;) {
      const std::size_t end = text.find('\n', from);
      lines.emplace_back(text.substr(from, end == std::string_view::npos ? end : end - from));
      // A text ending in LF gets a last empty line: "a\n" gives "a" and "", which text() joins
      // back to the same bytes.
      if (end == std::string_view::npos) break;
      from = end + 1;
    }
  }
  return LineBuffer(std::move(lines));
}

std::string LineBuffer::text() const {
  std::string out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines_[i];
  }
  return out;
}

void LineBuffer::setSelection(TextPos anchor, TextPos caret, SelectionMode mode) {
  anchor_ = anchor;
  caret_ = caret;
  mode_ = mode;
}

// A column selection sorts its lines but not its columns: anchor (5,8) and caret (2,3) give start
// (2,8) and end (5,3).
TextPos LineBuffer::selectionStart() const {
  if (mode_ == SelectionMode::Column)
    return {std::min(anchor_.line, caret_.line), anchor_.column};
  return std::min(anchor_, caret_);
}

TextPos LineBuffer::selectionEnd() const {
  if (mode_ == SelectionMode::Column)
    return {std::max(anchor_.line, caret_.line), caret_.column};
  return std::max(anchor_, caret_);
}

void LineBuffer::setCaret(TextPos caret) { setSelection(caret, caret); }

void LineBuffer::select(TextPos anchor, TextPos caret) { setSelection(anchor, caret); }

bool LineBuffer::replaceRange(TextPos from, TextPos to, std::string_view bytes) {
  if (from.line != to.line || from.column > to.column || from.line < 0 ||
      from.line >= lineCount() ||
      static_cast<std::size_t>(to.column) > lines_[from.line].size())
    throw std::out_of_range("replaceRange: not a range within one line");
  std::string &line = lines_[from.line];
  undo_.push_back(
      {from, line.substr(from.column, to.column - from.column), bytes.size()});
  line.replace(from.column, to.column - from.column, bytes);
  setCaret({from.line, from.column + static_cast<int>(bytes.size())});
  return true;
}

bool LineBuffer::undo() {
  if (undo_.empty()) return false;
  const Edit edit = std::move(undo_.back());
  undo_.pop_back();
  // After "cat" at column 4 became "horse", this puts "cat" over the 5 bytes from column 4, and
  // the caret goes to 7.
  lines_[edit.at.line].replace(edit.at.column, edit.insertedLength, edit.removed);
  setCaret({edit.at.line, edit.at.column + static_cast<int>(edit.removed.size())});
  return true;
}

void LineBuffer::beginBatch() {
  if (batchDepth_++ == 0) ++batchesOpened_;
}

void LineBuffer::endBatch() { --batchDepth_; }
