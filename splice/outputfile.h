// The produced page: lines written as bytes, each followed by CR LF, through a buffer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class OutputFile {
public:
  OutputFile();
  ~OutputFile();
  OutputFile(const OutputFile &) = delete;
  OutputFile &operator=(const OutputFile &) = delete;

  // Opens `path` for writing, creating it when missing. An existing file keeps its bytes
  // until empty() is called, so the caller can check what it opened first.
  bool open(const std::string &path);
  int fd() const { return fd_; }

  // Cuts the opened file to nothing (a no-op for what is not a regular file).
  bool empty();

  // `line` then CR LF.
  bool writeLine(std::string_view line);
  // `line` with "&" as "&amp;" and "<" as "&lt;", then CR LF: text that lands in a
  // textarea reads back exactly as it was.
  bool writeEscapedLine(std::string_view line);

  // Writes out what is buffered.
  bool flush();
  // Flushes and closes.
  bool close();

  // errno of the last failure.
  int error() const { return error_; }

private:
  bool put(const char *data, size_t size);
  bool writeAll(const char *data, size_t size);

  int fd_ = -1;
  std::vector<char> buf_;
  size_t used_ = 0;
  int error_ = 0;
};
