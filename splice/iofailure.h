// Input/output failures as the tool reports them: a code, its text and the report.
#pragma once

#include <cstdint>
#include <string>

namespace iofailure {
constexpr int FileNotFound = 2;
constexpr int InvalidFilename = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
constexpr int SharingViolation = 32;
constexpr int DiskFull = 101;
} // namespace iofailure

// The failure code for an errno value met on `path`: ENOENT 2, or 3 when the folder that
// should hold `path` is missing; EMFILE/ENFILE 4; EACCES/EPERM/EROFS/EISDIR 5;
// ENOSPC/EDQUOT 101; any other errno is its own code.
int ioFailureCode(int errnoValue, const std::string &path);

// "File not found", "Invalid filename", ..., or "I/O error N".
std::string ioFailureText(int code);

// "Exception EInOutError in module MODULE at XXXXXXXX." LF, the failure text with a full
// stop, CR LF.
std::string ioFailureReport(const std::string &module, int code, std::uintptr_t where);
