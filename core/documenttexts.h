// The program document's texts: caption, questions and messages, and the template of a
// new program.
#pragma once

#include <string>
#include <string_view>

namespace doctext {

inline constexpr std::string_view kSaveChanges = "Save changes to %s?";
inline constexpr std::string_view kOverwrite = "%s already exists. OK to overwrite?";
inline constexpr std::string_view kCannotOpen = "Cannot open! %s not found.";
// A name that is there but names a folder, a FIFO or a device, in the help viewers' words.
inline constexpr std::string_view kNotRegularFile = "Cannot open file %s: it is not a regular file.";
inline constexpr std::string_view kChangeGuard =
    "You must either open an existing ixo file, or use New...\r\nto create a program of the "
    "required type.";
inline constexpr std::string_view kNewProgram = "//IXO Program\r\n";

// "ixoed : [name]" with the file name part of the path; empty brackets for an empty path.
std::string windowCaption(std::string_view programFileName);

// The format with its "%s" filled with the file name part of the path.
std::string withFileName(std::string_view format, std::string_view path);

// A file named exactly "Untitled" (case counts, no extension) is always saved through
// Save As.
bool isUntitled(std::string_view programFileName);

// Text given as a whole (lines ending in CR LF, LF or CR) as the pane's lines joined with
// LF: a final line break ends the last line and adds no empty one.
std::string paneLines(std::string_view text);

} // namespace doctext
