/*
 * Moves whole files through binary streams, so that a \r\n in a test's data stays two bytes on
 * Windows too.
 */
#include "tests/support/files.h"

#include <fstream>
#include <sstream>

namespace testsupport {

std::string slurp(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void put(const std::filesystem::path &path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace testsupport
