/*
 * Turns a combo box history from its stored text into a list and back, and moves a confirmed text
 * to the top of that list. The list may grow past kHistoryLimit while it is worked on: only
 * historyText applies the limit, dropping the entries at the end, which are the oldest.
 */
#include "core/search/searchsettings.h"

#include "core/codepage.h"

#include <algorithm>

std::vector<std::string> historyEntries(std::string_view history) {
  std::vector<std::string> entries;
  if (history.empty()) return entries;
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = history.find("\r\n", from);
    if (end == std::string_view::npos) {
      // The rest after the last CR LF is an entry too, even when it is empty: "a\r\n" gives "a"
      // and "".
      entries.emplace_back(history.substr(from));
      return entries;
    }
    entries.emplace_back(history.substr(from, end - from));
    from = end + 2;
  }
}

std::string historyText(const std::vector<std::string> &entries) {
  std::string text;
  const std::size_t n = std::min(entries.size(), kHistoryLimit);
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) text += "\r\n";
    text += entries[i];
  }
  return text;
}

void rememberInHistory(std::vector<std::string> &entries, const std::string &text) {
  if (text.empty()) return;
  // The combo box's exact-string search ignores case: the first such entry goes.
  const std::string key = cp1252::lowered(text);
  const auto same = std::find_if(entries.begin(), entries.end(), [&](const std::string &e) {
    return e.size() == text.size() && cp1252::lowered(e) == key;
  });
  // The erase comes before the insert, because inserting would invalidate `same`.
  if (same != entries.end()) entries.erase(same);
  entries.insert(entries.begin(), text);
}
