// Failures of file input and output, as the editor shows them to the user.
// A command that meets one throws FileError; the window layer catches it at the command's
// edge and shows its text in a message box (the application's default error display).
#pragma once

#include <stdexcept>
#include <string>

// The failure codes of the run-time library's input/output errors.
namespace iocode {
constexpr int FileNotFound = 2;
constexpr int InvalidFilename = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
constexpr int ReadBeyondEnd = 100;
constexpr int DiskFull = 101;
constexpr int InvalidNumericInput = 106;
constexpr int SharingViolation = 32;
} // namespace iocode

// "File not found", "File access denied", ..., "I/O error 32" for a failure code.
std::string ioFailureText(int code);

// The failure code for a system error (errno on POSIX, GetLastError on Windows), from its
// kind (platform/files.h's fileErrorKind): a file not found 2, a path not found 3, too many
// open files 4, access denied 5, a full disk 101, anything else the error code itself (so on
// Windows the code itself, 101 for a full disk). "File not found" becomes 3 when the folder
// `path` names is missing.
int ioCodeFromSystemError(int error, const std::string &path = {});

class FileError : public std::runtime_error {
public:
  explicit FileError(const std::string &text) : std::runtime_error(text) {}
};

// Throws FileError with the failure text of a system error met on `path`.
[[noreturn]] void throwIoFailure(int error, const std::string &path = {});
