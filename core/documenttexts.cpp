/*
 * Builds the caption and question texts around a path's file name part, and prepares whole text as
 * pane lines.
 */
#include "core/documenttexts.h"

#include "core/pathparts.h"
#include "core/plaintext.h"

namespace doctext {

std::string windowCaption(std::string_view programFileName) {
  return "ixoed : [" + fileNamePart(programFileName) + "]";
}

std::string withFileName(std::string_view format, std::string_view path) {
  std::string out(format);
  const auto at = out.find("%s");
  // Only the first "%s" is filled, so one inside the file name stays as it is.
  if (at != std::string::npos) out.replace(at, 2, fileNamePart(path));
  return out;
}

bool isUntitled(std::string_view programFileName) {
  return fileNamePart(programFileName) == "Untitled";
}

std::string paneLines(std::string_view text) {
  std::string out = lfLineBreaks(text);
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

} // namespace doctext
