#include "splice/pagescan.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

constexpr std::string_view kOpenTag = "<textarea";
constexpr char kCtrlZ = 26;

// The rule, a line at a time: where the quick scan below has found a line that is not an
// ordinary one, and for the last few bytes.
PlainLines plainLinesOneByOne(const char *start, const char *end) {
  PlainLines plain;
  const char *p = start;
  while (p < end && *p != kCtrlZ) {
    const auto *lf = static_cast<const char *>(std::memchr(p, '\n', end - p));
    if (!lf) break;
    const bool crLf = lf > p && lf[-1] == '\r';
    if (std::memchr(p, '\r', (lf - p) - (crLf ? 1 : 0))) break;
    if (std::string_view(p, lf - p).find(kOpenTag) != std::string_view::npos) break;
    plain.mayEndWithLf |= !crLf;
    p = lf + 1;
  }
  plain.size = static_cast<std::size_t>(p - start);
  return plain;
}

// The start of the line that holds `at`: just after the last LF before it.
const char *lineStartOf(const char *start, const char *at) {
  while (at > start && at[-1] != '\n') --at;
  return at;
}

// Where the quick scan stopped: every line before the line that holds `at` is plain.
struct Doubt {
  const char *at;
  bool lfAlone; // an LF without a CR before it may have been passed
};

// The quick scan tests every place i of the page with the byte after it and the byte
// eight on, many places at once: a CR at i is followed by an LF (so a line holds no other
// CR), an LF at i is not followed by Ctrl-Z, and a "<" at i with an "a" at i + 8 may start
// "<textarea", which is then compared whole; an LF at i + 1 without a CR at i is noted. It
// stops at the first place that fails, or where the places it could test end (it reads up
// to a vector's width and eight bytes past a place).
#if defined(__SSE2__)

// Of the places from `p` whose bits are set in `broken` and `maybeTag`: the first that
// fails, or nullptr.
const char *firstFailing(const char *p, std::uint32_t broken, std::uint32_t maybeTag) {
  for (; maybeTag != 0; maybeTag &= maybeTag - 1) {
    const int i = __builtin_ctz(maybeTag);
    if (std::memcmp(p + i, kOpenTag.data(), kOpenTag.size()) == 0) broken |= 1u << i;
  }
  return broken != 0 ? p + __builtin_ctz(broken) : nullptr;
}

// Sixteen places at a time: SSE2 is part of every x86-64 processor.
Doubt firstDoubtfulPlace16(const char *p, const char *limit) {
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), ctrlZ = _mm_set1_epi8(kCtrlZ),
                lt = _mm_set1_epi8('<'), a = _mm_set1_epi8('a');
  const auto load = [](const char *at) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at)); };
  __m128i lfAlone = _mm_setzero_si128();
  for (; limit - p >= 16 + 8; p += 16) {
    const __m128i here = load(p), next = load(p + 1), eightOn = load(p + 8);
    const __m128i crHere = _mm_cmpeq_epi8(here, cr), lfNext = _mm_cmpeq_epi8(next, lf);
    lfAlone = _mm_or_si128(lfAlone, _mm_andnot_si128(crHere, lfNext));
    const __m128i broken = _mm_or_si128(_mm_andnot_si128(lfNext, crHere),
                                        _mm_and_si128(_mm_cmpeq_epi8(here, lf), _mm_cmpeq_epi8(next, ctrlZ)));
    const __m128i maybeTag = _mm_and_si128(_mm_cmpeq_epi8(here, lt), _mm_cmpeq_epi8(eightOn, a));
    if (_mm_movemask_epi8(_mm_or_si128(broken, maybeTag)) == 0) continue;
    if (const char *at = firstFailing(p, static_cast<std::uint32_t>(_mm_movemask_epi8(broken)),
                                      static_cast<std::uint32_t>(_mm_movemask_epi8(maybeTag))))
      return {at, true};
  }
  return {p, _mm_movemask_epi8(lfAlone) != 0};
}

#if !defined(_WIN32)
// Thirty-two places at a time with AVX2, where the processor has it: the whole copy of a
// big page then took about a seventh less time. Not on Windows, where GCC does not keep the stack aligned
// for the 32-byte registers it may spill.
[[gnu::target("avx2")]] inline __m256i load32(const char *at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at));
}

[[gnu::target("avx2")]] Doubt firstDoubtfulPlace32(const char *p, const char *limit) {
  const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n'), ctrlZ = _mm256_set1_epi8(kCtrlZ),
                lt = _mm256_set1_epi8('<'), a = _mm256_set1_epi8('a');
  __m256i lfAlone = _mm256_setzero_si256();
  for (; limit - p >= 32 + 8; p += 32) {
    const __m256i here = load32(p), next = load32(p + 1), eightOn = load32(p + 8);
    const __m256i crHere = _mm256_cmpeq_epi8(here, cr), lfNext = _mm256_cmpeq_epi8(next, lf);
    lfAlone = _mm256_or_si256(lfAlone, _mm256_andnot_si256(crHere, lfNext));
    const __m256i broken = _mm256_or_si256(_mm256_andnot_si256(lfNext, crHere),
                                           _mm256_and_si256(_mm256_cmpeq_epi8(here, lf), _mm256_cmpeq_epi8(next, ctrlZ)));
    const __m256i maybeTag = _mm256_and_si256(_mm256_cmpeq_epi8(here, lt), _mm256_cmpeq_epi8(eightOn, a));
    const __m256i either = _mm256_or_si256(broken, maybeTag);
    if (_mm256_testz_si256(either, either)) continue;
    if (const char *at = firstFailing(p, static_cast<std::uint32_t>(_mm256_movemask_epi8(broken)),
                                      static_cast<std::uint32_t>(_mm256_movemask_epi8(maybeTag))))
      return {at, true};
  }
  const Doubt rest = firstDoubtfulPlace16(p, limit);
  return {rest.at, rest.lfAlone || !_mm256_testz_si256(lfAlone, lfAlone)};
}

Doubt firstDoubtfulPlace(const char *p, const char *limit) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 ? firstDoubtfulPlace32(p, limit) : firstDoubtfulPlace16(p, limit);
}
#else
Doubt firstDoubtfulPlace(const char *p, const char *limit) { return firstDoubtfulPlace16(p, limit); }
#endif

Doubt firstDoubtfulPlaceNarrow(const char *p, const char *limit) { return firstDoubtfulPlace16(p, limit); }

#else
// Elsewhere the rule a line at a time decides it all.
Doubt firstDoubtfulPlace(const char *p, const char *) { return {p, false}; }
Doubt firstDoubtfulPlaceNarrow(const char *p, const char *) { return {p, false}; }
#endif

PlainLines plainLinesWith(std::string_view bytes, Doubt (*firstDoubtful)(const char *, const char *)) {
  const char *const start = bytes.data();
  const char *limit = start + bytes.size();
  while (limit > start && limit[-1] != '\n') --limit; // whole lines only
  // The quick scan tests each byte with the one after it; the first byte, which has no
  // byte before it, starts a line.
  if (limit == start || *start == kCtrlZ) return {};
  const Doubt doubt = firstDoubtful(start, limit);
  const char *from = lineStartOf(start, doubt.at);
  const PlainLines rest = plainLinesOneByOne(from, limit);
  return {static_cast<std::size_t>(from - start) + rest.size,
          *start == '\n' || doubt.lfAlone || rest.mayEndWithLf};
}

} // namespace

PlainLines plainLines(std::string_view bytes) { return plainLinesWith(bytes, firstDoubtfulPlace); }

PlainLines plainLinesNarrow(std::string_view bytes) { return plainLinesWith(bytes, firstDoubtfulPlaceNarrow); }
