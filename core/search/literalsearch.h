// The literal engine: the search text as it stands, compared through the code page's
// lower-case map unless case must match; whole words bounded by non-alphanumeric bytes
// other than "_".
#pragma once

#include "core/search/searchengine.h"

#include <array>
#include <string>

class LiteralSearch : public SearchEngine {
public:
  void setPattern(std::string_view pattern, SearchOptions options) override;
  // Matches never overlap: after one, the next is sought from the byte that follows it.
  void findAll(std::string_view line, std::vector<SearchMatch> &matches) override;
  // The replace text, unchanged.
  std::string replacement(std::string_view matched, std::string_view replaceText) override;

private:
  // Position of the next occurrence at or after `from`, or npos.
  std::size_t findFrom(std::string_view line, std::size_t from) const;
  bool isWholeWord(std::string_view line, std::size_t at) const;

  std::string pattern_;  // folded when case does not count
  bool wholeWord_ = false;
  std::array<unsigned char, 256> fold_{};
  std::array<std::size_t, 256> skip_{};  // Horspool shifts, by raw byte
};
