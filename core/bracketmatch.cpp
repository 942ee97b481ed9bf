/*
 * Finds the bracket beside the caret, then walks the text away from it, counting nesting until the
 * count falls to zero. Bytes are fetched in pieces of at most kPiece, and the class of text is
 * asked for only at bytes that are one of the two brackets sought. Running out of text gives
 * Unmatched, while stopping at the reach gives None.
 */
#include "core/bracketmatch.h"

#include <algorithm>

namespace {

// The partner's byte, and +1 when the partner lies after the bracket.
struct Pairing {
  char partner = 0;
  int direction = 0;
};

Pairing pairingOf(char c) {
  switch (c) {
  case '(': return {')', 1};
  case '[': return {']', 1};
  case '{': return {'}', 1};
  case ')': return {'(', -1};
  case ']': return {'[', -1};
  case '}': return {'{', -1};
  default: return {};
  }
}

bool sameClass(TextClass a, TextClass b) {
  return a == b || a == TextClass::Unstyled || b == TextClass::Unstyled;
}

constexpr std::size_t kPiece = 64 * 1024;

} // namespace

BracketHighlight bracketAtCaret(const StyledText &text, std::size_t caret, std::size_t reach) {
  const std::size_t size = text.size();
  if (caret > size) return {};
  std::size_t at = 0;
  Pairing pairing;
  if (caret > 0) {
    at = caret - 1;
    pairing = pairingOf(text.bytes(at, caret)[0]);
  }
  // The byte after the caret counts only when the one before is no bracket: between ")" and "("
  // the ")" is taken.
  if (pairing.direction == 0 && caret < size) {
    at = caret;
    pairing = pairingOf(text.bytes(at, at + 1)[0]);
  }
  if (pairing.direction == 0) return {};

  const char self = text.bytes(at, at + 1)[0];
  const TextClass cls = text.classAt(at);
  int depth = 1;
  if (pairing.direction > 0) {
    // Comparing what is left with the reach first keeps at + 1 + reach from overflowing when a
    // caller passes a huge reach.
    const std::size_t end = size - at - 1 > reach ? at + 1 + reach : size;
    for (std::size_t from = at + 1; from < end; from += kPiece) {
      const std::size_t to = std::min(end, from + kPiece);
      const std::string_view piece = text.bytes(from, to);
      for (std::size_t i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c != self && c != pairing.partner) continue;
        if (!sameClass(cls, text.classAt(from + i))) continue;
        // In "(a(b)c)" from offset 0 the depth goes 1, 2, 1, 0, so the partner is at 6.
        depth += c == self ? 1 : -1;
        if (depth == 0) return {BracketHighlight::Kind::Matched, at, from + i};
      }
    }
    if (end < size) return {};
  } else {
    const std::size_t begin = at > reach ? at - reach : 0;
    for (std::size_t to = at; to > begin;) {
      const std::size_t from = to - std::min(kPiece, to - begin);
      const std::string_view piece = text.bytes(from, to);
      for (std::size_t i = piece.size(); i-- > 0;) {
        const char c = piece[i];
        if (c != self && c != pairing.partner) continue;
        if (!sameClass(cls, text.classAt(from + i))) continue;
        depth += c == self ? 1 : -1;
        if (depth == 0) return {BracketHighlight::Kind::Matched, at, from + i};
      }
      to = from;
    }
    if (begin > 0) return {};
  }
  return {BracketHighlight::Kind::Unmatched, at, 0};
}
