// Streamed line-by-line reading of a text file, as bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A line ends at LF; every CR is dropped from the line (so CR LF ends a line and a lone CR
// ends nothing); a last line without a line end is a line, and a file ending with a line
// end has no empty line after it. A Ctrl-Z (26) as the first byte of a line ends the input;
// inside a line it is an ordinary character. Memory is bounded by the longest line.
class LineReader {
public:
  enum class Result { Line, End, Failure };

  LineReader();
  ~LineReader();
  LineReader(const LineReader &) = delete;
  LineReader &operator=(const LineReader &) = delete;

  // Opens `path` for reading; false with error() set when it cannot.
  bool open(const std::string &path);
  int fd() const { return fd_; }

  // The next line; `line` stays valid until the next call. On Failure, error() holds errno.
  Result next(std::string_view &line);

  // Closes the file; false with error() set when closing fails.
  bool close();

  int error() const { return error_; }

private:
  bool fill(bool &gotBytes);

  int fd_ = -1;
  std::vector<char> buf_;
  size_t pos_ = 0;
  size_t len_ = 0;
  std::string joined_; // a line that spans reads, or that held CRs
  bool ended_ = false;
  int error_ = 0;
};
