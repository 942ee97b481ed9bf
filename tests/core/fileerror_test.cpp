// The messages of the system's file errors, byte for byte (the POSIX system's errno values).
#include "core/fileerror.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

struct ErrorCase {
  int error;
  const char *text;
};

TEST(FileErrorText, EachErrnoGivesItsMessage) {
  const ErrorCase cases[] = {
      {ENOENT, "File not found"},
      {ENOTDIR, "Invalid filename"},
      {EMFILE, "Too many open files"},
      {ENFILE, "Too many open files"},
      {EACCES, "File access denied"},
      {EPERM, "File access denied"},
      {EROFS, "File access denied"},
      {EISDIR, "File access denied"},
      {ENOSPC, "Disk full"},
      {EDQUOT, "Disk full"},
      {EFBIG, "Disk full"},  // past the file-size limit
      {ELOOP, "I/O error 40"},
      {EXDEV, "I/O error 18"},
  };
  for (const ErrorCase &c : cases) {
    try {
      throwIoFailure(c.error);
    } catch (const FileError &e) {
      EXPECT_STREQ(e.what(), c.text) << "errno " << c.error;
    }
  }
}

} // namespace
