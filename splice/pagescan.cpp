#include "splice/pagescan.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::string_view kOpenTag = "<textarea";
constexpr char kCtrlZ = 26;

// The rule, a line at a time: where the quick scan below has found a line that is not an
// ordinary one, and for the last few bytes.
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

// The start of the line that holds `at`: just after the last LF before it.
const char *lineStartOf(const char *start, const char *at) {
  while (at > start && at[-1] != '\n') --at;
  return at;
}

#if defined(__SSE2__)
// Sixteen places at a time (SSE2 is part of every x86-64 processor). Each place i is
// tested with the byte after it and the byte eight on, all tests at once: a CR at i and an
// LF at i + 1 go together or not at all (so every line ends with CR LF and holds no other
// CR), an LF at i is not followed by Ctrl-Z, and a "<" at i with an "a" at i + 8 may start
// "<textarea", which is then compared whole. Returns where the first place that fails
// them lies, or where the places that could be tested end; every line before the line
// that holds it is unchanged.
const char *firstDoubtfulPlace(const char *p, const char *limit) {
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), ctrlZ = _mm_set1_epi8(kCtrlZ),
                lt = _mm_set1_epi8('<'), a = _mm_set1_epi8('a');
  const auto load = [](const char *at) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at)); };
  for (; limit - p >= 16 + 8; p += 16) {
    const __m128i here = load(p), next = load(p + 1), eightOn = load(p + 8);
    const __m128i lfHere = _mm_cmpeq_epi8(here, lf);
    const __m128i broken = _mm_or_si128(_mm_xor_si128(_mm_cmpeq_epi8(here, cr), _mm_cmpeq_epi8(next, lf)),
                                        _mm_and_si128(lfHere, _mm_cmpeq_epi8(next, ctrlZ)));
    const __m128i maybeTag = _mm_and_si128(_mm_cmpeq_epi8(here, lt), _mm_cmpeq_epi8(eightOn, a));
    if (_mm_movemask_epi8(_mm_or_si128(broken, maybeTag)) == 0) continue;
    unsigned failed = static_cast<unsigned>(_mm_movemask_epi8(broken));
    for (unsigned tags = static_cast<unsigned>(_mm_movemask_epi8(maybeTag)); tags != 0; tags &= tags - 1) {
      const unsigned i = static_cast<unsigned>(__builtin_ctz(tags));
      if (std::memcmp(p + i, kOpenTag.data(), kOpenTag.size()) == 0) failed |= 1u << i;
    }
    if (failed != 0) return p + __builtin_ctz(failed);
  }
  return p;
}
#else
// Elsewhere the rule a line at a time decides it all.
const char *firstDoubtfulPlace(const char *p, const char *) { return p; }
#endif

} // namespace

std::size_t unchangedLines(std::string_view bytes) {
  const char *const start = bytes.data();
  const char *limit = start + bytes.size();
  while (limit > start && limit[-1] != '\n') --limit; // whole lines only
  // The quick scan tests each byte with the one after it; the first byte, which has no
  // byte before it, is the start of a line.
  if (limit == start || *start == '\n' || *start == kCtrlZ) return 0;
  const char *from = lineStartOf(start, firstDoubtfulPlace(start, limit));
  return static_cast<std::size_t>(from - start) + unchangedLinesOneByOne(from, limit);
}
