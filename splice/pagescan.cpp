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

// The quick scan tests every place i of the page with the byte after it and the byte
// eight on, many places at once: a CR at i and an LF at i + 1 go together or not at all
// (so every line ends with CR LF and holds no other CR), an LF at i is not followed by
// Ctrl-Z, and a "<" at i with an "a" at i + 8 may start "<textarea", which is then
// compared whole. It returns where the first place that fails lies, or where the places
// it could test end (it reads up to a vector's width and eight bytes past a place); every
// line before the line that holds that place is unchanged.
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
const char *firstDoubtfulPlace16(const char *p, const char *limit) {
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), ctrlZ = _mm_set1_epi8(kCtrlZ),
                lt = _mm_set1_epi8('<'), a = _mm_set1_epi8('a');
  const auto load = [](const char *at) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at)); };
  for (; limit - p >= 16 + 8; p += 16) {
    const __m128i here = load(p), next = load(p + 1), eightOn = load(p + 8);
    const __m128i broken = _mm_or_si128(_mm_xor_si128(_mm_cmpeq_epi8(here, cr), _mm_cmpeq_epi8(next, lf)),
                                        _mm_and_si128(_mm_cmpeq_epi8(here, lf), _mm_cmpeq_epi8(next, ctrlZ)));
    const __m128i maybeTag = _mm_and_si128(_mm_cmpeq_epi8(here, lt), _mm_cmpeq_epi8(eightOn, a));
    if (_mm_movemask_epi8(_mm_or_si128(broken, maybeTag)) == 0) continue;
    if (const char *at = firstFailing(p, static_cast<std::uint32_t>(_mm_movemask_epi8(broken)),
                                      static_cast<std::uint32_t>(_mm_movemask_epi8(maybeTag))))
      return at;
  }
  return p;
}

#if !defined(_WIN32)
// Thirty-two places at a time with AVX2, where the processor has it: the whole copy then
// takes about a fifth less time. Not on Windows, where GCC does not keep the stack aligned
// for the 32-byte registers it may spill.
[[gnu::target("avx2")]] inline __m256i load32(const char *at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at));
}

[[gnu::target("avx2")]] const char *firstDoubtfulPlace32(const char *p, const char *limit) {
  const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n'), ctrlZ = _mm256_set1_epi8(kCtrlZ),
                lt = _mm256_set1_epi8('<'), a = _mm256_set1_epi8('a');
  for (; limit - p >= 32 + 8; p += 32) {
    const __m256i here = load32(p), next = load32(p + 1), eightOn = load32(p + 8);
    const __m256i broken =
        _mm256_or_si256(_mm256_xor_si256(_mm256_cmpeq_epi8(here, cr), _mm256_cmpeq_epi8(next, lf)),
                        _mm256_and_si256(_mm256_cmpeq_epi8(here, lf), _mm256_cmpeq_epi8(next, ctrlZ)));
    const __m256i maybeTag = _mm256_and_si256(_mm256_cmpeq_epi8(here, lt), _mm256_cmpeq_epi8(eightOn, a));
    const __m256i either = _mm256_or_si256(broken, maybeTag);
    if (_mm256_testz_si256(either, either)) continue;
    if (const char *at = firstFailing(p, static_cast<std::uint32_t>(_mm256_movemask_epi8(broken)),
                                      static_cast<std::uint32_t>(_mm256_movemask_epi8(maybeTag))))
      return at;
  }
  return firstDoubtfulPlace16(p, limit);
}

const char *firstDoubtfulPlace(const char *p, const char *limit) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 ? firstDoubtfulPlace32(p, limit) : firstDoubtfulPlace16(p, limit);
}
#else
const char *firstDoubtfulPlace(const char *p, const char *limit) { return firstDoubtfulPlace16(p, limit); }
#endif

const char *firstDoubtfulPlaceNarrow(const char *p, const char *limit) { return firstDoubtfulPlace16(p, limit); }

#else
// Elsewhere the rule a line at a time decides it all.
const char *firstDoubtfulPlace(const char *p, const char *) { return p; }
const char *firstDoubtfulPlaceNarrow(const char *p, const char *) { return p; }
#endif

std::size_t unchangedLinesWith(std::string_view bytes, const char *(*firstDoubtful)(const char *, const char *)) {
  const char *const start = bytes.data();
  const char *limit = start + bytes.size();
  while (limit > start && limit[-1] != '\n') --limit; // whole lines only
  // The quick scan tests each byte with the one after it; the first byte, which has no
  // byte before it, starts a line.
  if (limit == start || *start == '\n' || *start == kCtrlZ) return 0;
  const char *from = lineStartOf(start, firstDoubtful(start, limit));
  return static_cast<std::size_t>(from - start) + unchangedLinesOneByOne(from, limit);
}

} // namespace

std::size_t unchangedLines(std::string_view bytes) { return unchangedLinesWith(bytes, firstDoubtfulPlace); }

std::size_t unchangedLinesNarrow(std::string_view bytes) {
  return unchangedLinesWith(bytes, firstDoubtfulPlaceNarrow);
}
