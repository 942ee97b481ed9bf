#include "core/commentscan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

// The first place from `i` before `to` that holds `a`, `b` or `c`, or `to` where none does:
// a block of bytes at a time over the rest (most of a program).
#if defined(__SSE2__)
// Sixteen at a time: SSE2 is part of every x86-64 processor.
std::size_t firstOf(const char *p, std::size_t i, std::size_t to, char a, char b, char c) {
  const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c);
  for (; to - i >= 16; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
    const __m128i found =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, va), _mm_cmpeq_epi8(bytes, vb)), _mm_cmpeq_epi8(bytes, vc));
    if (const int mask = _mm_movemask_epi8(found)) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
  while (i < to && p[i] != a && p[i] != b && p[i] != c) ++i;
  return i;
}
#else
bool hasByte(std::uint64_t word, unsigned char b) {
  const std::uint64_t x = word ^ (0x0101010101010101ULL * b);
  return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
}

std::size_t firstOf(const char *p, std::size_t i, std::size_t to, char a, char b, char c) {
  for (; to - i >= 8; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (hasByte(w, static_cast<unsigned char>(a)) || hasByte(w, static_cast<unsigned char>(b)) ||
        hasByte(w, static_cast<unsigned char>(c)))
      break;
  }
  while (i < to && p[i] != a && p[i] != b && p[i] != c) ++i;
  return i;
}
#endif

} // namespace

namespace {

// The scan; `closed` told whether a comment the text started in was closed.
CommentState scan(std::string_view text, std::size_t from, std::size_t to, CommentState state,
                  bool *closed) {
  to = std::min(to, text.size());
  const char *p = text.data();
  std::size_t i = from;
  while (i < to) {
    if (state != CommentState::Code) {
      // Inside a block comment: on to its "*/".
      const void *star = std::memchr(p + i, '*', to - i);
      if (!star) return state;
      i = static_cast<std::size_t>(static_cast<const char *>(star) - p) + 1;
      if (i < to && p[i] == '/') {
        state = CommentState::Code;
        if (closed) *closed = true;
        closed = nullptr;  // comments opened later are the text's own
        ++i;
      }
      continue;
    }
    // Code: on to what can change the state.
    i = firstOf(p, i, to, '/', '"', '\'');
    if (i == to) break;
    const char c = p[i];
    if (c == '/' && i + 1 < to && p[i + 1] == '*') {
      state = (i + 2 < to && (p[i + 2] == '*' || p[i + 2] == '!')) ? CommentState::DocComment
                                                                  : CommentState::Comment;
      i += 2;  // the "*" of "/*" does not close it
    } else if (c == '/' && i + 1 < to && p[i + 1] == '/') {
      const void *end = std::memchr(p + i, '\n', to - i);
      i = end ? static_cast<std::size_t>(static_cast<const char *>(end) - p) + 1 : to;
    } else if (c == '"' || c == '\'') {
      // To the closing quote or the line's end; a backslash takes the character after it.
      ++i;
      for (;;) {
        i = firstOf(p, i, to, c, '\n', '\\');
        if (i == to || p[i] != '\\') break;
        i += (i + 1 < to && p[i + 1] != '\n') ? 2 : 1;
      }
      if (i < to && p[i] == c) ++i;
    } else {
      ++i;
    }
  }
  return state;
}

} // namespace

CommentState commentStateAt(std::string_view text, std::size_t from, std::size_t to,
                            CommentState state) {
  return scan(text, from, to, state, nullptr);
}

CommentState commentStateAtInParts(std::string_view text, std::size_t from, std::size_t to,
                                   CommentState state, unsigned parts, std::size_t leastPart) {
  to = std::min(to, text.size());
  if (from >= to) return state;
  // The stretches: each from a line start (the first from `from`) to the next's start.
  std::vector<std::size_t> starts{from};
  const std::size_t part = std::max(leastPart, (to - from) / std::max(parts, 1u) + 1);
  while (starts.size() < parts && to - starts.back() > part) {
    const void *lf = std::memchr(text.data() + starts.back() + part, '\n', to - starts.back() - part);
    if (!lf) break;
    const std::size_t next = static_cast<std::size_t>(static_cast<const char *>(lf) - text.data()) + 1;
    if (next >= to) break;
    starts.push_back(next);
  }
  if (starts.size() == 1) return commentStateAt(text, from, to, state);
  starts.push_back(to);
  // Each stretch from code, and from within a comment (which, when it is not closed there,
  // is still the comment the stretch came in with).
  struct Ends {
    CommentState fromCode = CommentState::Code, fromComment = CommentState::Code;
    bool closed = false;
  };
  std::vector<Ends> ends(starts.size() - 1);
  const auto scanStretch = [&](std::size_t k) {
    ends[k].fromCode = scan(text, starts[k], starts[k + 1], CommentState::Code, nullptr);
    ends[k].fromComment = scan(text, starts[k], starts[k + 1], CommentState::Comment, &ends[k].closed);
  };
  std::vector<std::thread> threads;
  for (std::size_t k = 1; k < ends.size(); ++k) {
    try {
      threads.emplace_back(scanStretch, k);
    } catch (const std::system_error &) {
      scanStretch(k);  // no thread to be had: here, then
    }
  }
  ends[0].fromCode = scan(text, starts[0], starts[1], state, nullptr);  // the first from `state`
  for (std::thread &t : threads) t.join();
  state = ends[0].fromCode;
  for (std::size_t k = 1; k < ends.size(); ++k) {
    if (state == CommentState::Code) state = ends[k].fromCode;
    else if (ends[k].closed) state = ends[k].fromComment;
  }
  return state;
}
