#include "splice/outputfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

namespace {
constexpr size_t kBufferSize = 64 * 1024;
}

OutputFile::OutputFile() : buf_(kBufferSize) {}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::open(const std::string &path) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_BINARY | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  return true;
}

bool OutputFile::empty() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    error_ = errno;
    return false;
  }
  if (S_ISREG(st.st_mode) && ::ftruncate(fd_, 0) != 0) {
    error_ = errno;
    return false;
  }
  return true;
}

bool OutputFile::writeAll(const char *data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = errno;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool OutputFile::put(const char *data, size_t size) {
  if (size > buf_.size() - used_) {
    if (!flush()) return false;
    if (size >= buf_.size()) return writeAll(data, size);
  }
  std::memcpy(buf_.data() + used_, data, size);
  used_ += size;
  return true;
}

bool OutputFile::writeLine(std::string_view line) {
  return put(line.data(), line.size()) && put("\r\n", 2);
}

bool OutputFile::writeEscapedLine(std::string_view line) {
  for (;;) {
    const size_t special = line.find_first_of("&<");
    if (special == std::string_view::npos) break;
    if (!put(line.data(), special)) return false;
    if (line[special] == '&' ? !put("&amp;", 5) : !put("&lt;", 4)) return false;
    line.remove_prefix(special + 1);
  }
  return writeLine(line);
}

bool OutputFile::flush() {
  const size_t size = used_;
  used_ = 0; // a failed block is not tried again
  return writeAll(buf_.data(), size);
}

bool OutputFile::close() {
  const bool flushed = flush();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && flushed) {
    error_ = errno;
    return false;
  }
  return flushed;
}
