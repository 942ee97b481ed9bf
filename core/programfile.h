// The program source file format (*.ixo) as the editor pane's line list reads and writes it.
// The pane holds lines separated by LF; a file keeps its own line-break style.
#pragma once

#include "core/plaintext.h"

#include <cstddef>
#include <string>
#include <string_view>

// The pane's lines joined with LF (core/plaintext.h's lfLineBreaks and withLineBreaks) and
// the code page's conversion, straight between the file's Windows-1252 bytes and the pane's
// UTF-8 text, in one pass each (the editor pane's load and save). A character of the pane
// that the code page cannot hold, or malformed UTF-8, is written as "?".
std::string paneUtf8FromFile(std::string_view fileBytes, LineBreakStyle *style);
std::string fileFromPaneUtf8(std::string_view paneUtf8, LineBreakStyle style);

// The load conversion piece by piece, for a file read in pieces: the pieces converted in
// turn, then finish(), give exactly what paneUtf8FromFile gives for the whole file. A CR at
// a piece's end is held back until the next piece shows whether an LF follows it.
// The size of the pane's text that a file of `fileBytes` comes to, judged when `read` bytes
// of it have come to `converted`: the rest taken to grow as those did.
std::size_t expectedPaneBytes(std::size_t fileBytes, std::size_t read, std::size_t converted);

class PaneUtf8Decoder {
public:
  // The room `out` must have for a piece of `pieceSize` bytes (a byte takes up to three,
  // plus the CR held back from the piece before).
  static constexpr std::size_t room(std::size_t pieceSize) { return 3 * pieceSize + 1; }
  // Converts the next piece into `out` and gives the number of bytes written.
  std::size_t convert(std::string_view piece, char *out);
  // After the last piece: writes what was held back (at most one byte) and gives its count.
  std::size_t finish(char *out);
  // The file's line-break style, as paneUtf8FromFile gives it, from the pieces seen so far.
  LineBreakStyle style() const;

private:
  bool heldCr_ = false;
  bool hasCr_ = false;
  bool hasLf_ = false;
};
