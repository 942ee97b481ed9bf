/*
 * Reads the file whole before splitting it, and replaces a FileError's text with one naming the
 * path.
 */
#include "editor/tools/programlines.h"

#include "core/fileerror.h"
#include "core/textlines.h"

std::vector<std::string> ReadProgramLines(const std::string &path) {
  std::string bytes;
  try {
    bytes = readWholeFile(path);
  } catch (const FileError &) {
    throw FileError("Cannot open file " + path);
  }
  return splitWholeFileLines(bytes);
}
