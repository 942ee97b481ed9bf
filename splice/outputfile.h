// The produced page: bytes and lines (each followed by CR LF) written through a buffer.
#pragma once

#include "splice/osfile.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class OutputFile {
public:
  // Large: a page whose lines end with LF alone goes out through it, a line at a time.
  static constexpr size_t kBufferSize = 1024 * 1024;
  // A block at least this large goes out as it stands, not copied into the buffer first.
  static constexpr size_t kLargeBlock = 64 * 1024;

  OutputFile();
  OutputFile(const OutputFile &) = delete;
  OutputFile &operator=(const OutputFile &) = delete;

  // Opens `path` for writing, creating it when missing. An existing file keeps its bytes
  // until empty() is called, so the caller can check what it opened first.
  bool open(const std::string &path);
  bool isOpen() const { return file_.isOpen(); }
  std::optional<FileId> id() const { return file_.id(); }

  // Cuts the opened file to nothing (a no-op for what is not a regular file).
  bool empty();

  // `bytes` as they are; a large block goes out at once, without a copy.
  bool write(std::string_view bytes);
  // CR LF.
  bool endLine() { return write("\r\n"); }
  // `line` then CR LF.
  bool writeLine(std::string_view line) { return write(line) && endLine(); }
  // Whole lines, each ending with LF or CR LF, with every LF alone made CR LF.
  bool writeEndingCrLf(std::string_view lines);
  // `line` with "&" as "&amp;" and "<" as "&lt;", then CR LF: text that lands in a
  // textarea reads back exactly as it was.
  bool writeEscapedLine(std::string_view line);

  // Writes out what is buffered.
  bool flush();
  // Flushes and closes.
  bool close();

  // The failure code of the last failure.
  int error() const { return error_; }

private:
  bool writeOut(const char *data, size_t size);

  OsFile file_;
  std::unique_ptr<char[]> buf_; // kBufferSize bytes, not filled with zeros first
  size_t used_ = 0;
  int error_ = 0;
};
