/*
 * Splits text into lines under two different rules and joins lines again with CR LF.
 * TextLineReader streams a file through a fixed buffer, and splitTextLines applies the same rule
 * in memory, so a change to one must be made in both. splitWholeFileLines differs: a lone CR ends
 * a line there, and a NUL, not Ctrl-Z, ends the text.
 */
#include "core/textlines.h"

#include "core/fileerror.h"


namespace {
constexpr char kCtrlZ = 26;
}

TextLineReader::TextLineReader(const std::string &path) : path_(path), buf_(64 * 1024) {
  if (const int e = file_.open(path, BinaryFile::Mode::Read)) throwIoFailure(e, path);
}

TextLineReader::~TextLineReader() = default;

bool TextLineReader::fill() {
  size_t got = 0;
  if (const int e = file_.read(buf_.data(), buf_.size(), &got)) throwIoFailure(e, path_);
  pos_ = 0;
  len_ = got;
  // Zero bytes without an error is the end of the file.
  return got > 0;
}

bool TextLineReader::next(std::string &line) {
  line.clear();
  if (ended_) return false;
  bool any = false;  // a byte of this line (a dropped CR included) has been read
  for (;;) {
    if (pos_ == len_ && !fill()) {
      ended_ = true;
      // An unfinished last line is still handed out: "ab" without LF gives true here, and the next
      // call gives false through ended_.
      return any;
    }
    const char c = buf_[pos_++];
    // Only the very first byte of a line counts: after a dropped CR, `any` is already true and
    // Ctrl-Z is kept as text.
    if (!any && c == kCtrlZ) {
      ended_ = true;
      return false;
    }
    any = true;
    if (c == '\n') return true;
    if (c == '\r') {
      continue;
    }
    line += c;
  }
}

std::vector<std::string> splitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == kCtrlZ) break;
    line.clear();
    while (i < text.size() && text[i] != '\n') {
      if (text[i] != '\r') line += text[i];
      ++i;
    }
    if (i < text.size()) ++i;  // the LF
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> splitWholeFileLines(std::string_view text) {
  const auto nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      // CR LF counts as one break. In "a\r\n\nb" the CR at 1 takes the LF at 2 along, the LF at 3
      // ends an empty line, and "b" is added after the loop.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string joinLinesCrLf(const std::vector<std::string> &lines) {
  size_t total = 0;
  // Two more bytes per line for its CR LF, so the text is built in one allocation.
  for (const auto &l : lines) total += l.size() + 2;
  std::string out;
  out.reserve(total);
  for (const auto &l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

std::string readWholeFile(const std::string &path) {
  std::string data;
  if (const int e = readFileBytes(path, &data)) throwIoFailure(e, path);
  return data;
}
