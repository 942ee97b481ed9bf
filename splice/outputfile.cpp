#include "splice/outputfile.h"

#include <algorithm>
#include <cstring>


OutputFile::OutputFile() : buf_(new char[kBufferSize]) {}

bool OutputFile::open(const std::string &path) {
  if (file_.openForWriting(path)) return true;
  error_ = file_.error();
  return false;
}

bool OutputFile::empty() {
  if (file_.truncate()) return true;
  error_ = file_.error();
  return false;
}

bool OutputFile::writeOut(const char *data, size_t size) {
  if (file_.writeAll(data, size)) return true;
  error_ = file_.error();
  return false;
}

bool OutputFile::write(std::string_view bytes) {
  const bool large = bytes.size() >= kLargeBlock;
  if (large || bytes.size() > kBufferSize - used_) {
    if (!flush()) return false;
    if (large) return writeOut(bytes.data(), bytes.size());
  }
  std::memcpy(buf_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
  return true;
}

bool OutputFile::writeEndingCrLf(std::string_view lines) {
  const char *const start = lines.data(), *const end = start + lines.size();
  const char *from = start; // the first byte not yet written
  for (const char *p = start;; ++p) {
    p = static_cast<const char *>(std::memchr(p, '\n', end - p));
    if (!p) break;
    if (p > start && p[-1] == '\r') continue;
    const size_t size = static_cast<size_t>(p - from);
    if (size + 2 <= kBufferSize - used_) {
      // The common case, a line at a time: straight into the buffer.
      std::memcpy(buf_.get() + used_, from, size);
      std::memcpy(buf_.get() + used_ + size, "\r\n", 2);
      used_ += size + 2;
    } else if (!write(std::string_view(from, size)) || !endLine()) {
      return false;
    }
    from = p + 1;
  }
  return write(std::string_view(from, end - from));
}

bool OutputFile::writeEscapedLine(std::string_view line) {
  if (kBufferSize - used_ >= 2 && line.size() <= (kBufferSize - used_ - 2) / 5) {
    // The common case: straight into the buffer, which has room for the line all escaped.
    char *to = buf_.get() + used_;
    for (const char c : line) {
      if (c == '&') to = std::copy_n("&amp;", 5, to);
      else if (c == '<') to = std::copy_n("&lt;", 4, to);
      else *to++ = c;
    }
    *to++ = '\r';
    *to++ = '\n';
    used_ = static_cast<size_t>(to - buf_.get());
    return true;
  }
  // A plain walk: find_first_of asks memchr about the two bytes once per byte of the line.
  size_t from = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '&' && line[i] != '<') continue;
    if (!write(line.substr(from, i - from))) return false;
    if (!write(line[i] == '&' ? "&amp;" : "&lt;")) return false;
    from = i + 1;
  }
  return writeLine(line.substr(from));
}

bool OutputFile::flush() {
  const size_t size = used_;
  used_ = 0; // a failed block is not tried again
  return writeOut(buf_.get(), size);
}

bool OutputFile::close() {
  const bool flushed = flush();
  if (!file_.close() && flushed) {
    error_ = file_.error();
    return false;
  }
  return flushed;
}
