/*
 * Turns mixed line breaks into LF and back. The style found by lfLineBreaks is what withLineBreaks
 * needs to restore them, but a text that mixed styles comes back with CR LF throughout.
 */
#include "core/plaintext.h"

LineBreakStyle lineBreakStyleOf(bool hasCr, bool hasLf) {
  return (hasLf && !hasCr)   ? LineBreakStyle::Lf
         : (hasCr && !hasLf) ? LineBreakStyle::Cr
                             : LineBreakStyle::CrLf;
}

std::string lfLineBreaks(std::string_view bytes, LineBreakStyle *style) {
  bool hasCr = false;
  bool hasLf = false;
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      hasCr = true;
      // A pair sets both flags and is consumed whole, so "a\r\nb" becomes "a\nb" with style CrLf.
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
        hasLf = true;
        ++i;
      }
      text += '\n';
    } else {
      if (c == '\n') hasLf = true;
      text += c;
    }
  }
  if (style) *style = lineBreakStyleOf(hasCr, hasLf);
  return text;
}

std::string withLineBreaks(std::string_view text, LineBreakStyle style) {
  if (style == LineBreakStyle::Lf) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c != '\n') {
      out += c;
    } else if (style == LineBreakStyle::Cr) {
      out += '\r';
    } else {
      out += "\r\n";
    }
  }
  return out;
}
