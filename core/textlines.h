// The two ways the editor reads text files into lines.
#pragma once

#include "platform/files.h"

#include <string>
#include <string_view>
#include <vector>

// Line-by-line text reading, streamed: a line ends at LF or at CR LF, and neither belongs
// to the line; a CR not directly followed by LF is dropped and does not end the line; a
// last line without a line end is a line, and a file ending with a line end has no empty
// line after it; a Ctrl-Z (26) at the start of a line ends the input. A Ctrl-Z inside a
// line is an ordinary character. Memory is bounded by the longest line.
class TextLineReader {
public:
  // Opens the file for reading; throws FileError when it cannot.
  explicit TextLineReader(const std::string &path);
  ~TextLineReader();
  TextLineReader(const TextLineReader &) = delete;
  TextLineReader &operator=(const TextLineReader &) = delete;

  // The next line into `line`; false at the end of the input. Throws FileError on a
  // read failure.
  bool next(std::string &line);

private:
  bool fill();
  BinaryFile file_;
  std::string path_;
  std::vector<char> buf_;
  size_t pos_ = 0;
  size_t len_ = 0;
  bool ended_ = false;
};

// The same rule over text already in memory.
std::vector<std::string> splitTextLines(std::string_view text);

// Whole-file line reading: split at CR LF, at a lone CR and at a lone LF; a NUL byte ends
// the text; a final line break adds no empty line.
std::vector<std::string> splitWholeFileLines(std::string_view text);

// Joins lines again with CR LF after each, the last included.
std::string joinLinesCrLf(const std::vector<std::string> &lines);

// Reads a whole file as bytes; throws FileError when it cannot.
std::string readWholeFile(const std::string &path);
