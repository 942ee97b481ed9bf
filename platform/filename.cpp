/*
 * Turns file-name bytes into UTF-16 and back in one scan each, carrying bytes that are not UTF-8
 * as lone low surrogates.
 */
#include "platform/filename.h"

#include "platform/utf8.h"

std::u16string utf16FromFileName(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    const size_t len = utf8Sequence(bytes, i, &c);
    if (len == 0) {
      // Byte 0xE9 becomes U+DCE9. Only this one byte is consumed, so decoding tries again at the
      // next.
      out += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[i]));
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600 after the subtraction and gives 0xD83D, 0xDE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += len;
  }
  return out;
}

std::string fileNameFromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      appendUtf8(&out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xDC80 && u <= 0xDCFF) {
      // U+DCE9 gives byte 0xE9 again.
      out += static_cast<char>(u - 0xDC00);
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      out += '?';
    } else {
      appendUtf8(&out, u);
    }
  }
  return out;
}
