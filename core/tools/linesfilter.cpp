#include "core/tools/linesfilter.h"

#include "core/textlines.h"

std::string FilterLines(const std::string &path, std::string_view searchText, bool containing) {
  TextLineReader reader(path);
  std::string result;
  std::string line;
  while (reader.next(line)) {
    const bool occurs =
        !searchText.empty() && line.find(searchText) != std::string::npos;
    if (occurs == containing) {
      result += line;
      result += "\r\n";
    }
  }
  return result;
}
