// A folder of a test's own under the temporary one, and whole files written and read in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>

namespace fs = std::filesystem;

inline void put(const fs::path &p, const std::string &bytes) { std::ofstream(p, std::ios::binary) << bytes; }

inline std::string slurp(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh folder under the temporary one, removed with what it holds.
struct TemporaryFolder {
  fs::path dir;
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "ixoed-test-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
  }
  ~TemporaryFolder() { fs::remove_all(dir); }
  TemporaryFolder(const TemporaryFolder &) = delete;
  TemporaryFolder &operator=(const TemporaryFolder &) = delete;
  std::string path(const char *name) const { return (dir / name).string(); }
};

