#include "core/tools/programlines.h"

#include "core/fileerror.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
[[noreturn]] void cannotOpen(const std::string &path) {
  throw FileError("Cannot open file " + path);
}
} // namespace

void ReadProgramBytes(const std::string &path, const std::function<void(std::string_view)> &chunk) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) cannotOpen(path);
  std::string buffer(64 * 1024, '\0');
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      cannotOpen(path);
    }
    if (n == 0) break;
    try {
      chunk(std::string_view(buffer.data(), static_cast<size_t>(n)));
    } catch (...) {
      ::close(fd);
      throw;
    }
  }
  ::close(fd);
}

void CrLfJoiner::put(std::string_view bytes, std::string &out) {
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n && !ended_) {
    size_t j = i;
    while (j < n && bytes[j] != '\r' && bytes[j] != '\n' && bytes[j] != '\0') ++j;
    if (j > i) {
      out.append(bytes.data() + i, j - i);
      afterCr_ = false;
      lineOpen_ = true;
    }
    if (j == n) break;
    const char c = bytes[j];
    if (c == '\0') {
      ended_ = true;
    } else if (c == '\r' || !afterCr_) {
      out += "\r\n";
      afterCr_ = c == '\r';
      lineOpen_ = false;
    } else {
      afterCr_ = false;  // the LF of a CR LF
    }
    i = j + 1;
  }
}

void CrLfJoiner::finish(std::string &out) {
  if (lineOpen_) out += "\r\n";
  lineOpen_ = false;
}

std::string ReadProgramText(const std::string &path) {
  std::string text;
  // Room for the file and some line breaks that grow to CR LF; only what is used is touched.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    text.reserve(static_cast<size_t>(st.st_size) + static_cast<size_t>(st.st_size) / 8 + 16);
  CrLfJoiner joiner;
  ReadProgramBytes(path, [&](std::string_view bytes) { joiner.put(bytes, text); });
  joiner.finish(text);
  return text;
}
