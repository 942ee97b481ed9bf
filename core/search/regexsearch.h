// The regular-expression engine: PCRE2 (8-bit, JIT where available) over Windows-1252
// bytes, one line at a time, with character tables that fold the code page's letters.
#pragma once

#include "core/search/searchengine.h"

#include <memory>
#include <string>

class RegexSearch : public SearchEngine {
public:
  RegexSearch();
  ~RegexSearch() override;
  RegexSearch(const RegexSearch &) = delete;
  RegexSearch &operator=(const RegexSearch &) = delete;

  // Keeps the expression; it is compiled when first used. Case counts with sfMatchCase;
  // sfWholeWord has no effect.
  void setPattern(std::string_view pattern, SearchOptions options) override;
  // The first match from the line's start, then each next one from the end of the one
  // before, or one byte further after an empty match. Throws SearchPatternError for an
  // invalid expression.
  void findAll(std::string_view line, std::vector<SearchMatch> &matches) override;
  // The expression applied again to `matched` alone: each match in it becomes
  // expandReplacement() of that match, the text between matches is copied.
  std::string replacement(std::string_view matched, std::string_view replaceText) override;

private:
  struct Compiled;
  Compiled &compiled();

  std::string pattern_;
  bool caseless_ = true;
  std::unique_ptr<Compiled> compiled_;
};

// The replace text with its references expanded for one match, whose whole text and
// groups `group(n)` gives (empty for a group that took no part or does not exist):
// "$&" and "$0" the whole match, "$1" to "$14" (or "${n}") a group, a group above 14
// nothing; a "$" that begins no reference is copied; "\" makes the next character literal.
template <typename Group>
std::string expandReplacement(std::string_view replaceText, Group group);

// The 1088 bytes of PCRE2 character tables for Windows-1252 (lower case, flip case,
// class bitmaps, character types).
const unsigned char *cp1252PcreTables();

// ---- implementation of the template ----

template <typename Group>
std::string expandReplacement(std::string_view r, Group group) {
  constexpr int kHighestGroup = 14;
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  auto appendGroup = [&](std::string &out, std::string_view digits) {
    long n = 0;
    for (char d : digits) {
      n = n * 10 + (d - '0');
      if (n > kHighestGroup) return;  // nothing, however long the number
    }
    out += group(static_cast<int>(n));
  };
  std::string out;
  out.reserve(r.size());
  for (std::size_t i = 0; i < r.size(); ++i) {
    const char c = r[i];
    if (c == '\\' && i + 1 < r.size()) {
      out += r[++i];
      continue;
    }
    if (c != '$' || i + 1 >= r.size()) {
      out += c;
      continue;
    }
    const char next = r[i + 1];
    if (next == '&') {
      out += group(0);
      ++i;
    } else if (isDigit(next)) {
      std::size_t end = i + 1;
      while (end < r.size() && isDigit(r[end])) ++end;
      appendGroup(out, r.substr(i + 1, end - i - 1));
      i = end - 1;
    } else if (next == '{') {
      std::size_t end = i + 2;
      while (end < r.size() && isDigit(r[end])) ++end;
      if (end > i + 2 && end < r.size() && r[end] == '}') {
        appendGroup(out, r.substr(i + 2, end - i - 2));
        i = end;
      } else {
        out += c;
      }
    } else {
      out += c;
    }
  }
  return out;
}
