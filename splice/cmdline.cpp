#include "splice/cmdline.h"

namespace {

bool isSeparator(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 1 && u <= 32;
}

// Reads the parameter at `pos` into `param`; false when only separators (and skipped
// double-quote pairs) were left.
bool nextParameter(std::string_view line, size_t &pos, std::string &param,
                   LeadBytePredicate isLeadByte) {
  for (;;) {
    while (pos < line.size() && isSeparator(line[pos])) ++pos;
    if (line.substr(pos, 2) == "\"\"") {
      pos += 2;
      continue;
    }
    break;
  }
  if (pos >= line.size()) return false;

  param.clear();
  bool quoted = false;
  while (pos < line.size()) {
    const char c = line[pos];
    if (!quoted && isSeparator(c)) break;
    if (c == '"') {
      quoted = !quoted;
      ++pos;
      continue;
    }
    param += c;
    ++pos;
    if (isLeadByte && isLeadByte(static_cast<unsigned char>(c)) && pos < line.size()) {
      param += line[pos];
      ++pos;
    }
  }
  return true;
}

} // namespace

std::vector<std::string> splitCommandLine(std::string_view commandLine,
                                          LeadBytePredicate isLeadByte) {
  const auto nul = commandLine.find('\0');
  if (nul != std::string_view::npos) commandLine = commandLine.substr(0, nul);

  std::vector<std::string> params;
  size_t pos = 0;
  std::string param;
  if (!nextParameter(commandLine, pos, param, isLeadByte)) return params; // the tool's name
  while (nextParameter(commandLine, pos, param, isLeadByte)) params.push_back(param);
  return params;
}
