// Texts with the selection drawn in: "^" marks the anchor and "|" the caret, so a case reads
// "foo ^bar| baz" for "bar" selected with the caret after it. Without "^" nothing is selected.
#pragma once

#include "core/search/linebuffer.h"

#include <string>
#include <string_view>

inline LineBuffer markedBuffer(std::string_view marked,
                               SelectionMode mode = SelectionMode::Stream) {
  std::string text;
  TextPos pos, anchor, caret;
  bool haveAnchor = false;
  for (char c : marked) {
    if (c == '^') {
      anchor = pos;
      haveAnchor = true;
    } else if (c == '|') {
      caret = pos;
    } else {
      text += c;
      if (c == '\n') pos = {pos.line + 1, 0};
      else ++pos.column;
    }
  }
  LineBuffer buffer = LineBuffer::fromText(text);
  if (buffer.lineCount() == 0 && !marked.empty()) buffer = LineBuffer({""});
  buffer.setSelection(haveAnchor ? anchor : caret, caret, mode);
  return buffer;
}

// The buffer's text with its selection drawn in, as markedBuffer reads it.
inline std::string marked(const LineBuffer &buffer) {
  std::string out;
  const TextPos anchor = buffer.anchor();
  const TextPos caret = buffer.caret();
  const bool selected = buffer.hasSelection();
  for (int l = 0; l < buffer.lineCount(); ++l) {
    if (l > 0) out += '\n';
    const std::string_view line = buffer.line(l);
    for (int c = 0; c <= static_cast<int>(line.size()); ++c) {
      const TextPos here{l, c};
      if (selected && here == anchor) out += '^';
      if (here == caret) out += '|';
      if (c < static_cast<int>(line.size())) out += line[c];
    }
  }
  return out;
}
