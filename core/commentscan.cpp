#include "core/commentscan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool hasByte(std::uint64_t word, unsigned char b) {
  const std::uint64_t x = word ^ (0x0101010101010101ULL * b);
  return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
}

// Whether 8 bytes hold a character that can start a comment, a string or a character literal.
bool mayChangeState(const char *p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return hasByte(w, '/') || hasByte(w, '"') || hasByte(w, '\'');
}

} // namespace

CommentState commentStateAt(std::string_view text, std::size_t from, std::size_t to,
                            CommentState state) {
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
        ++i;
      }
      continue;
    }
    // Code: eight bytes at a time over what cannot change the state (most of a program).
    if (i + 8 <= to && !mayChangeState(p + i)) {
      i += 8;
      continue;
    }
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
      while (i < to && p[i] != c && p[i] != '\n') i += (p[i] == '\\' && i + 1 < to && p[i + 1] != '\n') ? 2 : 1;
      if (i < to && p[i] == c) ++i;
    } else {
      ++i;
    }
  }
  return state;
}
