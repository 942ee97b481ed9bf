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

// "File not found", "Invalid filename", ..., or "I/O error N".
std::string ioFailureText(int code);

// "Exception EInOutError in module MODULE at XXXXXXXX." LF, the failure text with a full
// stop, CR LF.
std::string ioFailureReport(const std::string &module, int code, std::uintptr_t where);
