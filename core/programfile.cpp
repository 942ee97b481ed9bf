#include "core/programfile.h"

#include "core/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

bool hasByte(uint64_t word, unsigned char b) {
  const uint64_t x = word ^ (0x0101010101010101ULL * b);
  return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
}
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

struct Utf8Of {
  char bytes[3];
  unsigned char length;
};

// The UTF-8 form of each byte 0x80-0xFF of the code page.
const std::array<Utf8Of, 128> &highUtf8() {
  static const std::array<Utf8Of, 128> table = [] {
    std::array<Utf8Of, 128> t{};
    for (int b = 0x80; b <= 0xFF; ++b) {
      const std::string u = cp1252::toUtf8(std::string(1, static_cast<char>(b)));
      Utf8Of &e = t[b - 0x80];
      e.length = static_cast<unsigned char>(u.size());
      std::memcpy(e.bytes, u.data(), u.size());
    }
    return t;
  }();
  return table;
}

// Copies from `in` to `out` the bytes that convert as they are (ASCII, and no CR where
// `crs`), a block at a time, and gives how many: it stops at the first other byte or where
// fewer than a block's bytes of the `left` remain. `out` must have room for a block more.
#if defined(__SSE2__)
// Sixteen at a time: SSE2 is part of every x86-64 processor.
std::size_t plainRun(const char *in, std::size_t left, char *out, bool crs) {
  const __m128i cr = _mm_set1_epi8('\r');
  std::size_t done = 0;
  for (; left - done >= 16; done += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + done));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + done), bytes);
    unsigned other = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    if (crs) other |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
    if (other) return done + static_cast<std::size_t>(__builtin_ctz(other));
  }
  return done;
}
#else
std::size_t plainRun(const char *in, std::size_t left, char *out, bool crs) {
  std::size_t done = 0;
  for (; left - done >= 8; done += 8) {
    uint64_t w;
    std::memcpy(&w, in + done, 8);
    if ((w & kHighBits) || (crs && hasByte(w, '\r'))) break;
    std::memcpy(out + done, &w, 8);
  }
  return done;
}
#endif

} // namespace

std::size_t expectedPaneBytes(std::size_t fileBytes, std::size_t read, std::size_t converted) {
  if (read == 0 || read >= fileBytes) return std::max(converted, read == 0 ? fileBytes : converted);
  const double perByte = static_cast<double>(converted) / static_cast<double>(read);
  const double rest = static_cast<double>(fileBytes - read) * perByte;
  return converted + static_cast<std::size_t>(rest);
}

LineBreakStyle PaneUtf8Decoder::style() const {
  return lineBreakStyleOf(hasCr_, hasLf_);
}

std::size_t PaneUtf8Decoder::convert(std::string_view piece, char *out) {
  const size_t n = piece.size();
  const char *in = piece.data();
  char *o = out;
  size_t i = 0;
  if (heldCr_ && n > 0) {
    heldCr_ = false;
    *o++ = '\n';
    if (in[0] == '\n') i = 1;
  }
  const bool pieceHasCr = std::memchr(in, '\r', n) != nullptr;
  hasCr_ = hasCr_ || pieceHasCr;
  hasLf_ = hasLf_ || std::memchr(in, '\n', n) != nullptr;
  const auto &table = highUtf8();
  while (i < n) {
    // (`out` has three bytes of room for each byte still to come: room for a block more.)
    const size_t plain = plainRun(in + i, n - i, o, pieceHasCr);
    o += plain;
    i += plain;
    if (i == n) break;
    const auto b = static_cast<unsigned char>(in[i]);
    if (b == '\r') {
      if (i + 1 == n) {
        heldCr_ = true;  // its LF, if any, starts the next piece
        break;
      }
      *o++ = '\n';
      if (in[i + 1] == '\n') ++i;
    } else if (b < 0x80) {
      *o++ = static_cast<char>(b);
    } else {
      const Utf8Of &u = table[b - 0x80];
      std::memcpy(o, u.bytes, u.length);
      o += u.length;
    }
    ++i;
  }
  return static_cast<std::size_t>(o - out);
}

std::size_t PaneUtf8Decoder::finish(char *out) {
  if (!heldCr_) return 0;
  heldCr_ = false;
  *out = '\n';
  return 1;
}

std::string paneUtf8FromFile(std::string_view bytes, LineBreakStyle *style) {
  PaneUtf8Decoder decoder;
  const size_t high = static_cast<size_t>(std::count_if(
      bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
  std::string out(bytes.size() + 2 * high + 1, '\0');
  size_t length = decoder.convert(bytes, out.data());
  length += decoder.finish(out.data() + length);
  out.resize(length);
  if (style) *style = decoder.style();
  return out;
}

std::string fileFromPaneUtf8(std::string_view utf8, LineBreakStyle style) {
  const size_t n = utf8.size();
  const char *in = utf8.data();
  const bool crLf = style == LineBreakStyle::CrLf;
  const char lineBreak = style == LineBreakStyle::Cr ? '\r' : '\n';
  const size_t breaks = crLf ? static_cast<size_t>(std::count(utf8.begin(), utf8.end(), '\n')) : 0;
  std::string out(n + breaks, '\0');
  char *o = out.data();
  const bool plainLf = style == LineBreakStyle::Lf;
  size_t i = 0;
  while (i < n) {
    if (i + 8 <= n) {
      uint64_t w;
      std::memcpy(&w, in + i, 8);
      if (!(w & kHighBits) && (plainLf || !hasByte(w, '\n'))) {
        std::memcpy(o, &w, 8);
        o += 8;
        i += 8;
        continue;
      }
    }
    const auto b = static_cast<unsigned char>(in[i]);
    if (b == '\n') {
      if (crLf) *o++ = '\r';
      *o++ = lineBreak;
      ++i;
    } else if (b < 0x80) {
      *o++ = static_cast<char>(b);
      ++i;
    } else {
      // A run of non-ASCII bytes: no character sequence crosses an ASCII byte, so the run
      // converts on its own exactly as within the whole text.
      size_t end = i;
      while (end < n && static_cast<unsigned char>(in[end]) >= 0x80) ++end;
      const std::string bytes = cp1252::fromUtf8(utf8.substr(i, end - i));
      std::memcpy(o, bytes.data(), bytes.size());
      o += bytes.size();
      i = end;
    }
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}
