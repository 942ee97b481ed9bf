#include "splice/pagescan.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::string_view kOpenTag = "<textarea";
constexpr char kCtrlZ = 26;

// The same, a line at a time: for the lines where the fast scan below meets anything that
// is not an ordinary line.
std::size_t unchangedLinesOneByOne(const char *start, const char *end) {
  const char *p = start;
  while (p < end && *p != kCtrlZ) {
    const auto *lf = static_cast<const char *>(std::memchr(p, '\n', end - p));
    if (!lf || lf == p || lf[-1] != '\r' || std::memchr(p, '\r', lf - 1 - p)) break;
    if (std::string_view(p, lf - p).find(kOpenTag) != std::string_view::npos) break;
    p = lf + 1;
  }
  return static_cast<std::size_t>(p - start);
}

// Sixteen bytes, compared a byte at a time in one step (the compiler's vector form of the
// system's processor). Each comparison gives a byte of all ones where it holds, read as two
// words, the first eight bytes in the low one.
using Bytes16 = unsigned char __attribute__((vector_size(16)));

struct Mask {
  std::uint64_t low, high;
};

Mask bytesEqual(Bytes16 bytes, char c) {
  const Bytes16 equal = bytes == static_cast<unsigned char>(c);
  Mask m;
  std::memcpy(&m, &equal, sizeof m);
  return m;
}

// The mask moved one byte on, `carry` (a byte of the word before) coming in first.
Mask nextByte(Mask m, std::uint64_t carry) {
  return {(m.low << 8) | carry, (m.high << 8) | (m.low >> 56)};
}

bool any(Mask m) { return (m.low | m.high) != 0; }
Mask operator&(Mask a, Mask b) { return {a.low & b.low, a.high & b.high}; }
Mask operator^(Mask a, Mask b) { return {a.low ^ b.low, a.high ^ b.high}; }

// The start of the line that holds the byte before `at` (or `at` itself at `start`).
const char *lineStartBefore(const char *start, const char *at) {
  const char *p = at > start ? at - 1 : start;
  while (p > start && p[-1] != '\n') --p;
  return p;
}

} // namespace

std::size_t unchangedLines(std::string_view bytes) {
  const char *const start = bytes.data();
  const char *limit = start + bytes.size();
  while (limit > start && limit[-1] != '\n') --limit;  // whole lines only
  if constexpr (std::endian::native != std::endian::little) {
    return unchangedLinesOneByOne(start, limit);
  } else {
    // Sixteen bytes at a time, all tests at once: every LF must follow a CR and every CR
    // precede an LF, no line may start with Ctrl-Z, and no "<t" may start "<textarea". The
    // first piece where any of that fails is looked at again a line at a time.
    const char *p = start;
    std::uint64_t afterCr = 0, afterLf = 0xff, afterLt = 0;
    for (; limit - p >= 16; p += 16) {
      Bytes16 bytes;
      std::memcpy(&bytes, p, 16);
      const Mask cr = bytesEqual(bytes, '\r');
      const Mask lf = bytesEqual(bytes, '\n');
      const Mask lt = bytesEqual(bytes, '<');
      const Mask followsCr = nextByte(cr, afterCr);
      const Mask lineStart = nextByte(lf, afterLf);
      const Mask followsLt = nextByte(lt, afterLt);
      afterCr = cr.high >> 56;
      afterLf = lf.high >> 56;
      afterLt = lt.high >> 56;
      if (any((lf ^ followsCr)) || any(bytesEqual(bytes, kCtrlZ) & lineStart)) break;
      const Mask candidates = bytesEqual(bytes, 't') & followsLt;
      if (!any(candidates)) continue;
      bool tag = false;
      for (int half = 0; half < 2 && !tag; ++half) {
        // One bit a byte: the lowest set bit is the next candidate.
        std::uint64_t c = (half ? candidates.high : candidates.low) & 0x8080808080808080u;
        for (; c != 0 && !tag; c &= c - 1) {
          const char *at = p + half * 8 + std::countr_zero(c) / 8 - 1;
          tag = limit - at >= static_cast<std::ptrdiff_t>(kOpenTag.size()) &&
                std::memcmp(at, kOpenTag.data(), kOpenTag.size()) == 0;
        }
      }
      if (tag) break;
    }
    // A CR at the end of the last piece read is answered by the next piece, which the line
    // at a time looks at too.
    const char *from = lineStartBefore(start, p);
    return static_cast<std::size_t>(from - start) + unchangedLinesOneByOne(from, limit);
  }
}
