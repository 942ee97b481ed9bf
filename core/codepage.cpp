/*
 * Converts between Windows-1252 bytes and Unicode, and answers case and letter questions about
 * single bytes. Both directions rest on kHigh for 0x80-0x9F and on plain equality elsewhere. The
 * UTF-8 readers step over ASCII themselves and leave longer sequences to nextByte, whose -1
 * becomes a replacement in one and a refusal in the other. Case and class lookups share one set of
 * tables built at first use.
 */
#include "core/codepage.h"

#include "platform/utf8.h"

#include <array>

namespace cp1252 {
namespace {

// 0x80-0x9F; everything else is Latin-1 and maps to itself.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Each byte starts as its own lower and upper case, and pair() then overwrites the two entries
// that differ. The identity loop must therefore run first, or it would undo the pairs.
struct Tables {
  std::array<unsigned char, 256> lower{};
  std::array<unsigned char, 256> upper{};
  std::array<bool, 256> alpha{};
  std::array<bool, 256> digit{};

  Tables() {
    for (int c = 0; c < 256; ++c) {
      lower[c] = upper[c] = static_cast<unsigned char>(c);
    }
    auto pair = [this](int up, int low) {
      lower[up] = static_cast<unsigned char>(low);
      upper[low] = static_cast<unsigned char>(up);
      alpha[up] = alpha[low] = true;
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
    // Capitals here lie 32 below their small letters, as 0xC9 (É) and 0xE9 (é). 0xD7 is the
    // multiplication sign and 0xF7 the division sign, so that pair is left out.
    for (int c = 0xC0; c <= 0xDE; ++c)
      if (c != 0xD7) pair(c, c + 32);
    pair(0x8A, 0x9A);  // Š š
    pair(0x8C, 0x9C);  // Œ œ
    pair(0x8E, 0x9E);  // Ž ž
    pair(0x9F, 0xFF);  // Ÿ ÿ
    // Letters with no other case in the code page.
    for (int c : {0x83, 0xAA, 0xB5, 0xBA, 0xDF}) alpha[c] = true;
    for (int c = '0'; c <= '9'; ++c) digit[c] = true;
  }
};

// A local static is built once, on the first call, even when several threads arrive together.
const Tables &tables() {
  static const Tables t;
  return t;
}

// The code page's byte for the UTF-8 character at text[i], or -1 for one it cannot hold and
// for a malformed sequence (which counts as one byte); advances i past it.
int nextByte(std::string_view text, size_t &i) {
  char32_t cp = 0;
  const size_t length = utf8Sequence(text, i, &cp);
  if (length == 0) {
    ++i;
    return -1;
  }
  i += length;
  return fromUnicode(cp);
}

} // namespace

char32_t toUnicode(unsigned char byte) {
  return (byte >= 0x80 && byte <= 0x9F) ? kHigh[byte - 0x80] : byte;
}

int fromUnicode(char32_t cp) {
  // Code points 0x80-0x9F are not passed straight through: 0x81 is found in the table and gives
  // 0x81, but 0x80 is not there and gives -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int k = 0; k < 32; ++k)
    if (kHigh[k] == cp) return 0x80 + k;
  return -1;
}

unsigned char toLower(unsigned char byte) { return tables().lower[byte]; }
unsigned char toUpper(unsigned char byte) { return tables().upper[byte]; }

std::string lowered(std::string_view bytes) {
  std::string out(bytes);
  const auto &t = tables().lower;
  for (char &c : out) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
  return out;
}

bool isAlphaNumeric(unsigned char byte) { return tables().alpha[byte] || tables().digit[byte]; }
bool isAlpha(unsigned char byte) { return tables().alpha[byte]; }

std::string toUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out += c;
    else
      appendUtf8(&out, toUnicode(b));
  }
  return out;
}

// One unit per byte holds because no value in kHigh exceeds 0xFFFF, so offsets in the bytes and in
// the UTF-16 text agree.
void toUtf16(std::string_view bytes, std::u16string *out) {
  out->resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i)
    (*out)[i] = static_cast<char16_t>(toUnicode(static_cast<unsigned char>(bytes[i])));
}

std::string fromUtf8(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // nextByte moves `i` on even when it fails, so the loop always ends. The bytes E2 82 AC give
    // U+20AC, which becomes the single byte 0x80.
    const int byte = nextByte(utf8, i);
    out += byte < 0 ? replacement : static_cast<char>(byte);
  }
  return out;
}

bool representable(std::string_view utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      ++i;
      continue;
    }
    if (nextByte(utf8, i) < 0) return false;
  }
  return true;
}

} // namespace cp1252
