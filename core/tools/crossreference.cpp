#include "core/tools/crossreference.h"

#include "core/codepage.h"
#include "core/textlines.h"
#include "platform/collation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::array<bool, 256> makeWordTable() {
  std::array<bool, 256> t{};
  for (int c = '0'; c <= '9'; ++c) t[c] = true;
  for (int c = '@'; c <= 'Z'; ++c) t[c] = true;
  t['_'] = true;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = true;
  return t;
}
constexpr std::array<bool, 256> kWordChar = makeWordTable();

void appendNumber(std::string &out, uint32_t n) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, r.ptr);
}

// The distinct spellings met, numbered in order of first occurrence, found by their bytes
// (open addressing: one probe sequence per occurrence, no allocation per word).
class Spellings {
public:
  Spellings() : slots_(1024, kFree) {}

  // The number of `word`, which is a view into text that outlives this table.
  uint32_t find(std::string_view word) {
    const uint64_t h = hash(word);
    size_t i = static_cast<size_t>(h) & (slots_.size() - 1);
    for (;; i = (i + 1) & (slots_.size() - 1)) {
      const uint32_t s = slots_[i];
      if (s == kFree) break;
      if (hashes_[s] == h && words_[s] == word) return s;
    }
    const auto id = static_cast<uint32_t>(words_.size());
    words_.push_back(word);
    hashes_.push_back(h);
    slots_[i] = id;
    if (words_.size() * 2 > slots_.size()) grow();
    return id;
  }
  const std::vector<std::string_view> &words() const { return words_; }

private:
  static constexpr uint32_t kFree = UINT32_MAX;
  static uint64_t hash(std::string_view w) {  // FNV-1a
    uint64_t h = 1469598103934665603ull;
    for (const char c : w) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h ^ (h >> 29);
  }
  void grow() {
    std::vector<uint32_t> slots(slots_.size() * 2, kFree);
    for (uint32_t s = 0; s < words_.size(); ++s) {
      size_t i = static_cast<size_t>(hashes_[s]) & (slots.size() - 1);
      while (slots[i] != kFree) i = (i + 1) & (slots.size() - 1);
      slots[i] = s;
    }
    slots_.swap(slots);
  }
  std::vector<uint32_t> slots_;
  std::vector<std::string_view> words_;
  std::vector<uint64_t> hashes_;
};

} // namespace

bool IsWordChar(unsigned char c) { return kWordChar[c]; }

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
  std::string text = joinLinesCrLf(lines);
  text += ' ';
  return text;
}

std::string CrossRef(const std::string &programText) {
  return CrossRef(programText, Collation::userDefault());
}

std::string CrossRef(const std::string &programText, const Collation &collation) {
  // Every occurrence: the spelling met and its line. Reserved for the most words the text
  // can hold; only what is used is touched.
  Spellings spellings;
  std::vector<uint32_t> occurrenceSpelling, occurrenceLine;
  occurrenceSpelling.reserve(programText.size() / 2 + 1);
  occurrenceLine.reserve(programText.size() / 2 + 1);
  WordScanner scanner(programText);
  for (;;) {
    const std::string_view word = scanner.NextWord();
    if (word.empty()) break;
    occurrenceSpelling.push_back(spellings.find(word));
    occurrenceLine.push_back(static_cast<uint32_t>(scanner.line()));
  }

  // The words in collation order: spellings with equal sort keys are one word, shown as
  // the spelling met first (spellings are numbered in order of first occurrence).
  const auto &words = spellings.words();
  std::vector<std::string> keys;
  keys.reserve(words.size());
  std::u16string utf16;
  for (const auto w : words) {
    cp1252::toUtf16(w, &utf16);
    keys.push_back(collation.sortKey(utf16));
  }
  std::vector<uint32_t> order(words.size());
  for (uint32_t s = 0; s < order.size(); ++s) order[s] = s;
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const int c = keys[a].compare(keys[b]);
    return c < 0 || (c == 0 && a < b);
  });
  std::vector<uint32_t> wordOf(words.size());
  std::vector<uint32_t> shownSpelling;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i == 0 || keys[order[i]] != keys[order[i - 1]]) shownSpelling.push_back(order[i]);
    wordOf[order[i]] = static_cast<uint32_t>(shownSpelling.size() - 1);
  }

  // Each word's lines in text order: counted, then placed (a counting sort by word).
  std::vector<uint32_t> start(shownSpelling.size() + 1, 0);
  for (const uint32_t s : occurrenceSpelling) ++start[wordOf[s] + 1];
  for (size_t w = 1; w < start.size(); ++w) start[w] += start[w - 1];
  std::vector<uint32_t> lines(occurrenceSpelling.size());
  {
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    for (size_t o = 0; o < occurrenceSpelling.size(); ++o)
      lines[next[wordOf[occurrenceSpelling[o]]]++] = occurrenceLine[o];
  }

  std::string list;
  list.reserve(programText.size() / 2 + occurrenceSpelling.size() * 9 + 64);
  for (size_t w = 0; w < shownSpelling.size(); ++w) {
    list += words[shownSpelling[w]];
    list += "    ";
    appendNumber(list, lines[start[w]]);
    list += ' ';
    for (uint32_t o = start[w] + 1; o < start[w + 1]; ++o) {
      list += ", ";
      appendNumber(list, lines[o]);
    }
    list += "\r\n";
  }
  return list;
}

std::string CrossRefWindowText(const std::string &pathUtf8, std::string joinedLines) {
  joinedLines += ' ';  // so the text never ends inside a word
  const std::string list = CrossRef(joinedLines);
  joinedLines.pop_back();

  std::string text;
  text.reserve(list.size() + pathUtf8.size() + joinedLines.size() * 2 + 128);
  text += "Cross-reference of: ";
  text += pathUtf8;
  text += ", with numbered code...\r\n\r\n";
  text += list;  // words are ASCII, the same in UTF-8
  text += "\r\n\r\n****  Program Code    ****\r\n\r\n";
  uint32_t number = 0;
  size_t at = 0;
  while (at < joinedLines.size()) {
    size_t end = joinedLines.find("\r\n", at);
    if (end == std::string::npos) end = joinedLines.size();
    const std::string_view line(joinedLines.data() + at, end - at);
    appendNumber(text, ++number);
    text += "  ";
    if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
      text += cp1252::toUtf8(line);
    else
      text += line;
    text += "\r\n";
    at = end + 2;
  }
  return text;
}

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number whose digits run from `at`, or 0.
long numberAt(std::string_view text, size_t at) {
  long n = 0;
  for (; at < text.size() && isDigit(text[at]); ++at) n = n * 10 + (text[at] - '0');
  return n;
}
} // namespace

long CrossRefLineAt(std::string_view windowLine, std::size_t column, bool inListing) {
  if (inListing) return numberAt(windowLine, 0);
  // "word    3 , 5, 7": the word, four blanks, then the lines.
  const size_t wordEnd = windowLine.find(' ');
  constexpr std::string_view kGap = "    ";
  if (wordEnd == 0 || wordEnd == std::string_view::npos ||
      windowLine.substr(wordEnd, kGap.size()) != kGap || wordEnd + kGap.size() >= windowLine.size() ||
      !isDigit(windowLine[wordEnd + kGap.size()]))
    return 0;
  if (column <= wordEnd) return numberAt(windowLine, wordEnd + kGap.size());
  // A number under the column or just before it (the place after its last digit).
  size_t at = std::min(column, windowLine.size());
  if (at < windowLine.size() && !isDigit(windowLine[at]) && at > 0 && isDigit(windowLine[at - 1])) --at;
  if (at >= windowLine.size() || !isDigit(windowLine[at])) return 0;
  while (at > wordEnd + kGap.size() && isDigit(windowLine[at - 1])) --at;
  return numberAt(windowLine, at);
}
