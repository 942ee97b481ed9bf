// How the Brackets Check and Cross-Reference windows read the saved program: whole-file
// line reading (lines end at CR LF, at a lone CR or at a lone LF; a NUL byte ends the text).
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The file's lines joined with CR LF after each (see CrLfJoiner). Throws FileError
// "Cannot open file <path>" when the file cannot be opened or read.
std::string ReadProgramText(const std::string &path);

// Hands the file's bytes to `chunk` in pieces, in order. Throws FileError
// "Cannot open file <path>" when the file cannot be opened or read.
void ReadProgramBytes(const std::string &path, const std::function<void(std::string_view)> &chunk);

// The file's lines joined again with CR LF after each, the last included, built from the
// bytes in pieces of any size: what joinLinesCrLf(splitWholeFileLines(bytes)) gives,
// without holding the lines.
class CrLfJoiner {
public:
  // Appends to `out` the text that `bytes`, read after the earlier pieces, yields.
  void put(std::string_view bytes, std::string &out);
  // Appends what the end of the bytes yields (the break after a last line that has none).
  void finish(std::string &out);

private:
  bool ended_ = false;      // a NUL was met
  bool afterCr_ = false;    // the last byte was a CR (an LF right after it adds nothing)
  bool lineOpen_ = false;   // bytes of an unfinished line have been given out
};
