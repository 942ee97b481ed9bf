/*
 * Builds the two refusal messages around kMaxPaneBytes. Shifting right by 20 turns bytes into
 * whole MB, so 1900 << 20 prints as 1900.
 */
#include "core/panelimit.h"

#include "core/pathparts.h"

std::string tooLargeToOpenText(std::string_view path) {
  return "Cannot open file " + fileNamePart(path) + ": it is larger than " +
         std::to_string(kMaxPaneBytes >> 20) + " MB, the most the editor can hold.";
}

std::string tooLargeToEditText() {
  return "The text would grow larger than " + std::to_string(kMaxPaneBytes >> 20) +
         " MB, the most the editor can hold: nothing was changed.";
}
