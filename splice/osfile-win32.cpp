// The tool's files on Windows: the share modes refuse writers beside the tool, so the
// system itself answers "I/O error 32"; codes are GetLastError's. Paths are the command
// line's bytes in the ANSI code page, so the ANSI calls take them as they are.
#include "splice/osfile.h"

#include <windows.h>

namespace {

HANDLE asHandle(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

std::optional<FileId> idOf(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h, &info)) return std::nullopt;
  return FileId{info.dwVolumeSerialNumber,
                (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// A handle for asking about the file only: no data access, so no share mode is in the way.
HANDLE openForQuery(const std::string &path) {
  return CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

} // namespace

bool isRegularFile(const std::string &path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return false;
  // Device names such as NUL or CON can pass the attributes; the handle tells.
  const HANDLE h = openForQuery(path);
  if (h == INVALID_HANDLE_VALUE) return true;
  const bool disk = GetFileType(h) == FILE_TYPE_DISK;
  CloseHandle(h);
  return disk;
}

std::optional<FileId> fileIdOf(const std::string &path) {
  const HANDLE h = openForQuery(path);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  const auto id = idOf(h);
  CloseHandle(h);
  return id;
}

int outOfMemoryCode() { return ERROR_NOT_ENOUGH_MEMORY; }

OsFile::~OsFile() {
  if (isOpen()) CloseHandle(asHandle(handle_));
}

bool OsFile::fail() {
  error_ = static_cast<int>(GetLastError());
  return false;
}

bool OsFile::openForReading(const std::string &path) {
  path_ = path;
  const HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail();
  handle_ = reinterpret_cast<std::intptr_t>(h);
  if (GetFileType(h) != FILE_TYPE_DISK) {
    error_ = ERROR_FILE_NOT_FOUND;
    return false;
  }
  return true;
}

bool OsFile::openForWriting(const std::string &path) {
  path_ = path;
  const HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail();
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

std::ptrdiff_t OsFile::read(char *buf, std::size_t size) {
  DWORD got = 0;
  const DWORD ask = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
  if (!ReadFile(asHandle(handle_), buf, ask, &got, nullptr)) {
    fail();
    return -1;
  }
  return static_cast<std::ptrdiff_t>(got);
}

bool OsFile::writeAll(const char *data, std::size_t size) {
  while (size > 0) {
    DWORD put = 0;
    const DWORD ask = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    if (!WriteFile(asHandle(handle_), data, ask, &put, nullptr)) return fail();
    if (put == 0) {
      SetLastError(ERROR_DISK_FULL);
      return fail();
    }
    data += put;
    size -= put;
  }
  return true;
}

bool OsFile::truncate() {
  const HANDLE h = asHandle(handle_);
  if (GetFileType(h) != FILE_TYPE_DISK) return true;
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(h, start, nullptr, FILE_BEGIN) || !SetEndOfFile(h)) return fail();
  return true;
}

bool OsFile::close() {
  const HANDLE h = asHandle(handle_);
  handle_ = kClosed;
  if (h != INVALID_HANDLE_VALUE && !CloseHandle(h)) return fail();
  return true;
}

std::optional<FileId> OsFile::id() const { return idOf(asHandle(handle_)); }
