// The program source file format (*.ixo) as the editor pane's line list reads and writes it.
// The pane holds lines separated by LF; a file keeps its own line-break style.
#pragma once

#include "core/plaintext.h"
#include "platform/files.h"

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

// Writes ready file bytes so that a failed save leaves the old file as it was. The bytes go
// to a new, uniquely named file beside the target that is renamed over it; when that would
// change the file (more than one hard link, an owner or group the new file cannot get, a
// folder that takes no new file) they are written in place, after a backup of the old bytes
// (beside the file, or in backupFolder() where its folder takes no new file) that is removed
// once the new bytes are on disk. A file without any write permission bit is refused for
// every user, and so is anything there that is not a regular file. Through a symbolic link
// the file it names is saved. After a save, what earlier saves cut off by a crash left beside
// the file is removed. `*written` (when given) gets the identity of the file written.
// Throws FileError.
void writeFileSafely(const std::string &path, std::string_view bytes,
                     FileIdentity *written = nullptr);

// Where the old bytes of a file written in place are kept meanwhile when its own folder takes
// no new file: "backup" in the per-user folder (platform/environment.h's userConfigFolder()
// joined with "ixoed").
std::string backupFolder();

// The message that refuses a save to `path`, which is not a regular file.
std::string notRegularFileText(std::string_view path);

// Reads and writes a program file; writing as writeFileSafely does. Throw FileError.
std::string readProgramFile(const std::string &path, LineBreakStyle *style);
void writeProgramFile(const std::string &path, std::string_view paneText, LineBreakStyle style);
