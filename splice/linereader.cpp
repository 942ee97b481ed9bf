#include "splice/linereader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

namespace {
constexpr char kCtrlZ = 26;
constexpr size_t kReadSize = 64 * 1024;

void appendWithoutCr(std::string &to, const char *from, const char *end) {
  while (from < end) {
    const auto *cr = static_cast<const char *>(std::memchr(from, '\r', end - from));
    const char *stop = cr ? cr : end;
    to.append(from, stop);
    from = cr ? cr + 1 : end;
  }
}
} // namespace

LineReader::LineReader() : buf_(kReadSize) {}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool LineReader::open(const std::string &path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_BINARY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  return true;
}

bool LineReader::fill(bool &gotBytes) {
  for (;;) {
    const ssize_t n = ::read(fd_, buf_.data(), buf_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = errno;
      return false;
    }
    pos_ = 0;
    len_ = static_cast<size_t>(n);
    gotBytes = n > 0;
    return true;
  }
}

LineReader::Result LineReader::next(std::string_view &line) {
  if (ended_) return Result::End;
  joined_.clear();
  bool any = false; // a byte of this line (a dropped CR included) has been read
  for (;;) {
    if (pos_ == len_) {
      bool gotBytes = false;
      if (!fill(gotBytes)) return Result::Failure;
      if (!gotBytes) {
        ended_ = true;
        if (!any) return Result::End;
        line = joined_;
        return Result::Line;
      }
    }
    if (!any && buf_[pos_] == kCtrlZ) {
      ended_ = true;
      return Result::End;
    }
    any = true;

    const char *start = buf_.data() + pos_;
    const char *end = buf_.data() + len_;
    const auto *lf = static_cast<const char *>(std::memchr(start, '\n', end - start));
    const char *stop = lf ? lf : end;
    pos_ = static_cast<size_t>(stop - buf_.data()) + (lf ? 1 : 0);
    if (lf && joined_.empty() && !std::memchr(start, '\r', stop - start)) {
      line = std::string_view(start, stop - start); // the common case: no copy
      return Result::Line;
    }
    appendWithoutCr(joined_, start, stop);
    if (lf) {
      line = joined_;
      return Result::Line;
    }
  }
}

bool LineReader::close() {
  const int fd = fd_;
  fd_ = -1;
  if (fd >= 0 && ::close(fd) != 0) {
    error_ = errno;
    return false;
  }
  return true;
}
