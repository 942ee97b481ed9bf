#include "core/programfile.h"

#include "core/fileerror.h"
#include "core/textlines.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string programTextFromFile(std::string_view bytes, LineBreakStyle *style) {
  bool hasCr = false;
  bool hasLf = false;
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      hasCr = true;
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
        hasLf = true;
        ++i;
      }
      text += '\n';
    } else {
      if (c == '\n') hasLf = true;
      text += c;
    }
  }
  if (style) *style = (hasLf && !hasCr) ? LineBreakStyle::Lf
                      : (hasCr && !hasLf) ? LineBreakStyle::Cr
                                          : LineBreakStyle::CrLf;
  return text;
}

std::string programFileFromText(std::string_view text, LineBreakStyle style) {
  if (style == LineBreakStyle::Lf) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c != '\n') {
      out += c;
    } else if (style == LineBreakStyle::Cr) {
      out += '\r';
    } else {
      out += "\r\n";
    }
  }
  return out;
}

std::string readProgramFile(const std::string &path, LineBreakStyle *style) {
  return programTextFromFile(readWholeFile(path), style);
}

void writeProgramFile(const std::string &givenPath, std::string_view text, LineBreakStyle style) {
  const std::string bytes = programFileFromText(text, style);

  // Through a symbolic link the file it names is replaced, not the link.
  std::string path = givenPath;
  if (char *resolved = ::realpath(givenPath.c_str(), nullptr)) {
    path = resolved;
    std::free(resolved);
  }

  // An existing file that may not be written refuses the save, as it would if written in place.
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && ::access(path.c_str(), W_OK) != 0) throwIoFailure(errno, path);

  const std::string temp = path + ".ixoed-save~";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throwIoFailure(errno, path);
  auto fail = [&](int e) {
    ::close(fd);
    ::unlink(temp.c_str());
    throwIoFailure(e, path);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno);
    done += static_cast<size_t>(n);
  }
  if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) fail(errno);
  if (::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    throwIoFailure(e, path);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    throwIoFailure(e, path);
  }
}
