#include "splice/outputfile.h"

#include <cstring>

namespace {
constexpr size_t kBufferSize = 64 * 1024;
}

OutputFile::OutputFile() : buf_(kBufferSize) {}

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
  if (bytes.size() > buf_.size() - used_) {
    if (!flush()) return false;
    if (bytes.size() >= buf_.size()) return writeOut(bytes.data(), bytes.size());
  }
  std::memcpy(buf_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
  return true;
}

bool OutputFile::writeEscapedLine(std::string_view line) {
  for (;;) {
    const size_t special = line.find_first_of("&<");
    if (special == std::string_view::npos) break;
    if (!write(line.substr(0, special))) return false;
    if (!write(line[special] == '&' ? "&amp;" : "&lt;")) return false;
    line.remove_prefix(special + 1);
  }
  return writeLine(line);
}

bool OutputFile::flush() {
  const size_t size = used_;
  used_ = 0; // a failed block is not tried again
  return writeOut(buf_.data(), size);
}

bool OutputFile::close() {
  const bool flushed = flush();
  if (!file_.close() && flushed) {
    error_ = file_.error();
    return false;
  }
  return flushed;
}
