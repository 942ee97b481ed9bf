// A folder of a test's own under the temporary one (POSIX: mkdtemp), and whole files written
// and read in it.
#pragma once

#include "tests/support/files.h"

#include <filesystem>
#include <stdlib.h>
#include <string>

namespace fs = std::filesystem;

using testsupport::put;
using testsupport::slurp;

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

