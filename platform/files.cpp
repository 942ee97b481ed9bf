// The parts of the file layer that are the same on every system: whole files through
// BinaryFile.
#include "platform/files.h"

int readFileBytes(const std::string &path, std::string *bytes) {
  bytes->clear();
  BinaryFile file;
  if (const int e = file.open(path, BinaryFile::Mode::Read)) return e;
  bytes->reserve(static_cast<std::size_t>(file.size()));
  char chunk[65536];
  for (;;) {
    std::size_t got = 0;
    if (const int e = file.read(chunk, sizeof chunk, &got)) return e;
    if (got == 0) return file.close();
    bytes->append(chunk, got);
  }
}

int writeFileBytes(const std::string &path, std::string_view bytes, BinaryFile::Mode mode) {
  BinaryFile file;
  if (const int e = file.open(path, mode)) return e;
  if (const int e = file.writeAll(bytes)) return e;
  return file.close();
}
