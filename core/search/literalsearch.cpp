/*
 * Finds a fixed text in a line by Horspool's method. setPattern builds a fold table and a shift
 * table once; findFrom then compares folded bytes and skips ahead by raw ones, and findAll turns
 * its hits into matches, dropping those that isWholeWord refuses. setPattern has to run first,
 * since an empty pattern matches nothing.
 */
#include "core/search/literalsearch.h"

#include "core/codepage.h"

void LiteralSearch::setPattern(std::string_view pattern, SearchOptions options) {
  const bool matchCase = (options & SearchOption::sfMatchCase) != 0;
  wholeWord_ = (options & SearchOption::sfWholeWord) != 0;
  for (int c = 0; c < 256; ++c)
    fold_[c] = matchCase ? static_cast<unsigned char>(c) : cp1252::toLower(static_cast<unsigned char>(c));
  pattern_.assign(pattern);
  for (char &c : pattern_) c = static_cast<char>(fold_[static_cast<unsigned char>(c)]);

  // Horspool over folded bytes: every raw byte shifts as its folded form does.
  const std::size_t m = pattern_.size();
  std::array<std::size_t, 256> foldedSkip;
  foldedSkip.fill(m);
  // The last byte is left out, so no shift is 0. For "that" the shifts are t 3, h 2, a 1, and 4
  // for bytes outside it.
  for (std::size_t i = 0; i + 1 < m; ++i)
    foldedSkip[static_cast<unsigned char>(pattern_[i])] = m - 1 - i;
  for (int c = 0; c < 256; ++c) skip_[c] = foldedSkip[fold_[c]];
}

std::size_t LiteralSearch::findFrom(std::string_view line, std::size_t from) const {
  const std::size_t m = pattern_.size();
  const std::size_t n = line.size();
  // n < m is tested before n - m, which is unsigned and would wrap.
  if (m == 0 || n < m || from > n - m) return std::string_view::npos;
  const auto *text = reinterpret_cast<const unsigned char *>(line.data());
  const auto *pat = reinterpret_cast<const unsigned char *>(pattern_.data());
  const unsigned char last = pat[m - 1];
  for (std::size_t i = from; i + m <= n;) {
    const unsigned char c = text[i + m - 1];
    if (fold_[c] == last) {
      std::size_t k = 0;
      while (k + 1 < m && fold_[text[i + k]] == pat[k]) ++k;
      if (k + 1 >= m) return i;
    }
    i += skip_[c];
  }
  return std::string_view::npos;
}

bool LiteralSearch::isWholeWord(std::string_view line, std::size_t at) const {
  auto delimiter = [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b != '_' && !cp1252::isAlphaNumeric(b);
  };
  const std::size_t end = at + pattern_.size();
  return (at == 0 || delimiter(line[at - 1])) && (end >= line.size() || delimiter(line[end]));
}

void LiteralSearch::findAll(std::string_view line, std::vector<SearchMatch> &matches) {
  matches.clear();
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = findFrom(line, from);
    if (at == std::string_view::npos) return;
    if (wholeWord_ && !isWholeWord(line, at)) {
      // Goes on one byte later, not a whole pattern length: for "a a" in "ba a a" the hit at 1 is
      // refused, but the overlapping one at 3 counts.
      from = at + 1;
      continue;
    }
    matches.push_back({static_cast<int>(at), static_cast<int>(pattern_.size())});
    from = at + pattern_.size();
  }
}

std::string LiteralSearch::replacement(std::string_view, std::string_view replaceText) {
  return std::string(replaceText);
}
