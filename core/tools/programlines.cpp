/*
 * Reads a file in pieces of up to 64 KB and rewrites its line ends as CR LF on the way.
 * ReadProgramText passes each piece to one CrLfJoiner, whose flags carry the state across piece
 * boundaries, so put needs the pieces in file order and finish comes after the last.
 */
#include "core/tools/programlines.h"

#include "core/fileerror.h"

#include "platform/files.h"

namespace {
[[noreturn]] void cannotOpen(const std::string &path) {
  throw FileError("Cannot open file " + path);
}
} // namespace

void ReadProgramBytes(const std::string &path, const std::function<void(std::string_view)> &chunk) {
  BinaryFile file;
  if (file.open(path, BinaryFile::Mode::Read) != 0) cannotOpen(path);
  std::string buffer(64 * 1024, '\0');
  for (;;) {
    size_t got = 0;
    if (file.read(buffer.data(), buffer.size(), &got) != 0) cannotOpen(path);
    if (got == 0) break;
    // The view points into the buffer that the next read overwrites, so chunk must use or copy the
    // bytes before it returns.
    chunk(std::string_view(buffer.data(), got));
  }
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
      // A CR breaks the line even after another CR; an LF does so only when no CR came just before
      // it, even in the previous piece.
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
  const std::uint64_t size = isRegularFile(path) ? fileSize(path) : 0;
  if (size > 0) text.reserve(static_cast<size_t>(size + size / 8 + 16));
  CrLfJoiner joiner;
  ReadProgramBytes(path, [&](std::string_view bytes) { joiner.put(bytes, text); });
  joiner.finish(text);
  return text;
}
