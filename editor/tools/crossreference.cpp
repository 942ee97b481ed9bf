/*
 * Builds a text with each word of a program and the lines it occurs on, followed by the numbered
 * program. CrossRefWindowText joins the lines through CrossRefProgramText and hands them to
 * CrossRef, which draws words from a WordScanner into a map ordered by collation key. Words in
 * comments and strings count like those in code.
 */
#include "editor/tools/crossreference.h"

#include "core/codepage.h"
#include "platform/collation.h"

#include <array>
#include <charconv>
#include <map>
#include <unordered_map>

namespace {

// The second range starts at '@', the character before 'A', so '@' counts as a word character.
// Bytes from 128 up separate words, which keeps words pure ASCII.
constexpr std::array<bool, 256> makeWordTable() {
  std::array<bool, 256> t{};
  for (int c = '0'; c <= '9'; ++c) t[c] = true;
  for (int c = '@'; c <= 'Z'; ++c) t[c] = true;
  t['_'] = true;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = true;
  return t;
}
constexpr std::array<bool, 256> kWordChar = makeWordTable();

void appendNumber(std::string &out, long n) {
  // Large enough for any 64-bit number with its sign, so to_chars cannot run out of room.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, r.ptr);
}

} // namespace

bool IsWordChar(unsigned char c) { return kWordChar[c]; }

// Skips separators, counting carriage returns, and returns the next run of word characters, or an
// empty view at the end of the text. The line end after a word is not yet consumed, so line()
// still gives that word's line.
std::string_view WordScanner::NextWord() {
  const size_t n = text_.size();
  while (pos_ < n && !kWordChar[static_cast<unsigned char>(text_[pos_])]) {
    if (text_[pos_] == '\r') ++line_;
    ++pos_;
  }
  const size_t start = pos_;
  while (pos_ < n && kWordChar[static_cast<unsigned char>(text_[pos_])]) ++pos_;
  return text_.substr(start, pos_ - start);
}

std::string CrossRefProgramText(const std::vector<std::string> &lines) {
  size_t total = 1;
  for (const auto &l : lines) total += l.size() + 2;
  std::string text;
  text.reserve(total);
  for (const auto &l : lines) {
    text += l;
    text += "\r\n";
  }
  text += ' ';
  return text;
}

std::string CrossRef(const std::string &programText) {
  return CrossRef(programText, Collation::userDefault());
}

std::string CrossRef(const std::string &programText, const Collation &collation) {
  // Entries ordered by collation sort key; equal keys are one word. Each spelling met is
  // remembered, so the collator runs once per distinct spelling, not once per occurrence.
  std::map<std::string, std::string> entries;
  // The keys are views into programText, which outlives this map, and the pointers stay valid
  // because std::map does not move its entries on insertion.
  std::unordered_map<std::string_view, std::string *> bySpelling;
  WordScanner scanner(programText);
  for (;;) {
    const std::string_view word = scanner.NextWord();
    if (word.empty()) break;
    const long line = scanner.line();
    std::string *entry;
    if (const auto known = bySpelling.find(word); known != bySpelling.end()) {
      entry = known->second;
    } else {
      // A new spelling whose sort key is already present joins that entry, which keeps the
      // spelling met first.
      const auto [at, isNew] = entries.try_emplace(collation.sortKey(word));
      entry = &at->second;
      bySpelling.emplace(word, entry);
      if (isNew) {
        entry->assign(word);
        entry->append("    ");
        appendNumber(*entry, line);
        entry->push_back(' ');
        continue;
      }
    }
    entry->append(", ");
    appendNumber(*entry, line);
  }

  size_t total = 0;
  for (const auto &e : entries) total += e.second.size() + 2;
  std::string list;
  list.reserve(total);
  for (const auto &e : entries) {
    list += e.second;
    list += "\r\n";
  }
  return list;
}

std::string CrossRefWindowText(const std::string &pathUtf8, const std::vector<std::string> &lines) {
  const std::string list = CrossRef(CrossRefProgramText(lines));
  // Only an estimate; if the conversion to UTF-8 needs more room, the string grows.
  size_t total = list.size() + pathUtf8.size() + 128;
  for (const auto &l : lines) total += l.size() + 16;
  std::string text;
  text.reserve(total);
  text += "Cross-reference of: ";
  text += pathUtf8;
  text += ", with numbered code...\r\n\r\n";
  text += list;  // words are ASCII, the same in UTF-8
  text += "\r\n\r\n****  Program Code    ****\r\n\r\n";
  long number = 0;
  for (const auto &l : lines) {
    appendNumber(text, ++number);
    text += "  ";
    text += cp1252::toUtf8(l);
    text += "\r\n";
  }
  return text;
}
