/*
 * Reads and writes the one-line settings file and builds the message texts of the run page
 * commands. Reading goes from the raw bytes through splitTextLines to the first line, which is
 * then trimmed. Writing puts down the path as given, so blanks at its ends are lost only at the
 * next read.
 */
#include "core/settingsfile.h"

#include "core/fileerror.h"
#include "core/pathparts.h"
#include "core/textlines.h"
#include "platform/files.h"


namespace settings {

std::string trimControls(std::string_view text) {
  // Without the cast, where char is signed, bytes from 128 up would be negative and pass as
  // controls, and a path ending in a UTF-8 letter would lose its last bytes.
  const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isControl(text[begin])) ++begin;
  while (end > begin && isControl(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string readRunPagePath(const std::string &iniPath) {
  // A missing file is the normal state before the first Configure, so it gives an empty path and
  // no error.
  if (!pathExists(iniPath)) return {};
  std::string bytes;
  int error = 0;
  switch (readRegularFile(iniPath, kMaxFileSize, &bytes, &error)) {
  case RegularRead::Read: break;
  // A folder, a FIFO, a device or a file far too long to hold one path: none configured.
  case RegularRead::NotRegular:
  case RegularRead::TooLarge: return {};
  case RegularRead::Failed: throwIoFailure(error, iniPath);
  }
  const std::vector<std::string> lines = splitTextLines(bytes);
  // An empty file, or one that starts with Ctrl-Z, has no lines at all, so front() must not be
  // reached then. Lines after the first are ignored, and a blank first line gives an empty path,
  // which means none configured.
  return lines.empty() ? std::string() : trimControls(lines.front());
}

void writeRunPagePath(const std::string &iniPath, std::string_view runPagePath) {
  std::string bytes(runPagePath);
  bytes += "\r\n";
  if (const int e = writeFileBytes(iniPath, bytes, BinaryFile::Mode::Write)) throwIoFailure(e, iniPath);
}

std::string configureQuestion() {
  return std::string("Here you can set up the IXO page that will be used\r\nto run programs.\r\n") +
         "When the following window appears, you must browse to the html file" + "\r\n" +
         " that will be used to run your code (typically named:    empty-page.htm  )" + "\r\n" +
         "and click \"open\".  " + "\r\n" + "\r\n" + "Do you wish to continue?";
}

std::string configureConfirmation(std::string_view chosenPath) {
  return std::string("This program will now make use of the IXO page:\r\n\r\n") +
         std::string(9, ' ') + fileNamePart(chosenPath) + "\r\n\r\n" + "in the folder:" +
         "\r\n\r\n" + std::string(8, ' ') + folderPart(chosenPath) + "\r\n\r\n" +
         "Configuration completed." + "\r\n" +
         "Re-run this program for the change to take effect.";
}

std::string currentSystemText(std::string_view runPagePath) {
  if (runPagePath.empty()) return "This program has not been informed about a ixo html file.";
  return "This program will use the IXO file:\r\n" + std::string(runPagePath);
}

} // namespace settings
