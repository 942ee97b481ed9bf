// Streamed line-by-line reading of a text file, as bytes.
#pragma once

#include "splice/osfile.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A line ends at LF; every CR is dropped from the line (so CR LF ends a line and a lone CR
// ends nothing); a last line without a line end is a line, and a file ending with a line
// end has no empty line after it. A Ctrl-Z (26) as the first byte of a line ends the input;
// inside a line it is an ordinary character. Memory is bounded by the read buffer and
// the longest line, which may hold at most kMaxLine bytes.
class LineReader {
public:
  enum class Result { Line, End, Failure };
  // Longer lines end the reading with the failure code for running out of memory.
  static constexpr size_t kMaxLine = 64 * 1024 * 1024;
  // Bytes asked of the system at a time: a big page copies fastest in large pieces (a
  // megabyte at a time measured about a sixth faster than 128 KB).
  static constexpr size_t kReadSize = 1024 * 1024;
  // The longest start of a line that is moved in front of the next read.
  static constexpr size_t kCarry = 64 * 1024;

  LineReader();
  LineReader(const LineReader &) = delete;
  LineReader &operator=(const LineReader &) = delete;

  // Opens `path` for reading; false with error() set when it cannot.
  bool open(const std::string &path);

  // The next line; `line` stays valid until the next call.
  Result next(std::string_view &line);

  // At the start of a line: the bytes read but not yet taken. When they hold no whole line,
  // more is read after them first (a line of up to kCarry bytes is kept whole across
  // reads), so that a caller taking whole lines as they stand takes them in large pieces.
  // Empty at the end of the file. False on failure.
  bool peek(std::string_view &bytes);
  // Takes the first `size` bytes of what peek() gave, which must be whole lines.
  void skip(size_t size) { pos_ += size; }

  std::optional<FileId> id() const { return file_.id(); }

  // Closes the file; false with error() set when closing fails.
  bool close();

  // The failure code of the last failure.
  int error() const { return error_; }

private:
  // Reads the next block, after the `kept` bytes not yet taken (at most kCarry).
  bool fill(bool &gotBytes, size_t kept = 0);

  OsFile file_;
  // Reads go to `area_`, `kReadSize` bytes at a page boundary within `storage_` (the system
  // copies into an aligned buffer at about twice the speed), with kCarry bytes before it for
  // the start of a line that the last read cut.
  std::unique_ptr<char[]> storage_; // not filled with zeros first: the reads fill it
  char *area_ = nullptr;
  char *buf_ = nullptr; // the bytes read and not yet dropped: buf_[pos_] to buf_[len_]
  size_t pos_ = 0;
  size_t len_ = 0;
  std::string joined_; // a line that spans reads, or that held CRs
  bool ended_ = false;
  int error_ = 0;
};
