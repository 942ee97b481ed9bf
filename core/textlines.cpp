#include "core/textlines.h"

#include "core/fileerror.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char kCtrlZ = 26;
}

TextLineReader::TextLineReader(const std::string &path) : path_(path), buf_(64 * 1024) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throwIoFailure(errno, path);
}

TextLineReader::~TextLineReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextLineReader::fill() {
  for (;;) {
    const ssize_t n = ::read(fd_, buf_.data(), buf_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throwIoFailure(errno, path_);
    pos_ = 0;
    len_ = static_cast<size_t>(n);
    return n > 0;
  }
}

bool TextLineReader::next(std::string &line) {
  line.clear();
  if (ended_) return false;
  bool any = false;  // a byte of this line (a dropped CR included) has been read
  for (;;) {
    if (pos_ == len_ && !fill()) {
      ended_ = true;
      return any;
    }
    const char c = buf_[pos_++];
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
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throwIoFailure(errno, path);
  std::string data;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      ::close(fd);
      throwIoFailure(e, path);
    }
    if (n == 0) break;
    data.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return data;
}

int writeAllBytes(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<size_t>(n);
  }
  return 0;
}
