/*
 * Cuts a command line into words in one left-to-right pass. splitCommandWords drives nextWord,
 * which moves a shared position forward and reports false once no word is left; splitCommandLine
 * keeps the unquoted texts after the first word.
 */
#include "splice/cmdline.h"

namespace {

bool isSeparator(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 1 && u <= 32;
}

// Reads the word at `pos` into `word`; false when only separators (and skipped double-quote
// pairs) were left.
bool nextWord(std::string_view line, size_t &pos, CommandWord &word,
              LeadBytePredicate isLeadByte) {
  for (;;) {
    while (pos < line.size() && isSeparator(line[pos])) ++pos;
    // Checked again after each skipped pair, since separators or another pair may follow.
    if (line.substr(pos, 2) == "\"\"") {
      pos += 2;
      continue;
    }
    break;
  }
  if (pos >= line.size()) return false;

  const size_t start = pos;
  std::string &param = word.text;
  param.clear();
  bool quoted = false;
  while (pos < line.size()) {
    const char c = line[pos];
    if (!quoted && isSeparator(c)) break;
    if (c == '"') {
      // A quote only toggles the state, so a"b c"d is one word with text ab cd.
      quoted = !quoted;
      ++pos;
      continue;
    }
    param += c;
    ++pos;
    // The second byte is copied untested, so it cannot act as a quote or separator.
    if (isLeadByte && isLeadByte(static_cast<unsigned char>(c)) && pos < line.size()) {
      param += line[pos];
      ++pos;
    }
  }
  word.raw = std::string(line.substr(start, pos - start));
  return true;
}

} // namespace

std::vector<CommandWord> splitCommandWords(std::string_view line, LeadBytePredicate isLeadByte) {
  const auto nul = line.find('\0');
  if (nul != std::string_view::npos) line = line.substr(0, nul);

  std::vector<CommandWord> words;
  size_t pos = 0;
  CommandWord word;
  while (nextWord(line, pos, word, isLeadByte)) words.push_back(word);
  return words;
}

std::vector<std::string> splitCommandLine(std::string_view commandLine,
                                          LeadBytePredicate isLeadByte) {
  std::vector<std::string> params;
  const std::vector<CommandWord> words = splitCommandWords(commandLine, isLeadByte);
  // Starting at 1 also covers an empty list.
  for (size_t k = 1; k < words.size(); ++k) params.push_back(words[k].text);  // after the name
  return params;
}
