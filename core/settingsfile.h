// The settings file ixoed.ini (one line: the run page's full path) and the texts of the
// run page commands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

inline constexpr std::string_view kFileName = "ixoed.ini";

// The longest settings file that is read: far more than one path needs.
inline constexpr std::uint64_t kMaxFileSize = 64 * 1024;

// The first line of the settings file with every character of code 0 to 32 removed from
// both ends; empty when no such file exists, and when what is there is no regular file (a
// folder, a FIFO, a device) or is longer than kMaxFileSize. Throws FileError when the file
// exists but cannot be read.
std::string readRunPagePath(const std::string &iniPath);

// Creates or empties the settings file and writes the path followed by CR LF.
// Throws FileError.
void writeRunPagePath(const std::string &iniPath, std::string_view runPagePath);

// Removes the characters of code 0 to 32 from both ends.
std::string trimControls(std::string_view text);

// The question before the run page is chosen.
std::string configureQuestion();
// The confirmation after it was chosen, naming its file and folder.
std::string configureConfirmation(std::string_view chosenPath);
// What Current IXO System shows for the configured path (empty: none configured).
std::string currentSystemText(std::string_view runPagePath);

inline constexpr std::string_view kChooseTitle = "Selecting HTML file ";

} // namespace settings
