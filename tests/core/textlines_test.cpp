/*
 * Checks two ways of cutting text into lines, which differ in what ends one. TextLineReader and
 * splitTextLines end a line at LF, drop CRs and stop at a Ctrl-Z that starts a line;
 * splitWholeFileLines also breaks at a lone CR and stops at the first NUL. Reader cases go through
 * a temporary file, so the same bytes can be compared with the in-memory split.
 */
#include "core/fileerror.h"
#include "core/textlines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using Lines = std::vector<std::string>;

namespace {
std::string tempFile(const std::string &bytes) {
  // A writable array, since mkstemp replaces the X's with the name it made.
  char name[] = "/tmp/ixotextlinesXXXXXX";
  const int fd = mkstemp(name);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fd);
  return name;
}
Lines readAll(const std::string &bytes) {
  const auto path = tempFile(bytes);
  TextLineReader reader(path);
  Lines lines;
  std::string line;
  while (reader.next(line)) lines.push_back(line);
  std::remove(path.c_str());
  return lines;
}
} // namespace

TEST(TextLineReading, FileAndMemoryAgree) {
  struct Case { std::string text; Lines lines; };
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\nb\r\nc", {"a", "b", "c"}},
      {"a\r\rb\r\n", {"ab"}},             // lone CRs vanish and end nothing
      {"\n\n", {"", ""}},
      {"a\n\x1A" "b\n", {"a"}},            // Ctrl-Z at a line start ends the input
      {"a\x1A" "b\n", {"a\x1A" "b"}},      // inside a line it is a character
      {std::string("n\0l\n", 4), {std::string("n\0l", 3)}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(readAll(c.text), c.lines) << c.text;
    EXPECT_EQ(splitTextLines(c.text), c.lines) << c.text;
  }
}

TEST(TextLineReading, LongLinesCrossBufferBoundaries) {
  const std::string longLine(200000, 'x');
  EXPECT_EQ(readAll(longLine + "\r\n" + longLine), (Lines{longLine, longLine}));
}

// The message tells two cases apart: a missing folder gives "Invalid filename", a missing file in
// an existing folder "File not found".
TEST(TextLineReading, MissingFileIsFileNotFound) {
  try {
    TextLineReader reader("/nonexistent-ixo/file.txt");
    FAIL();
  } catch (const FileError &e) {
    EXPECT_STREQ(e.what(), "Invalid filename");
  }
  try {
    TextLineReader reader("/tmp/nonexistent-ixo-file.txt");
    FAIL();
  } catch (const FileError &e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
}

// CR LF is one break but LF CR is two, so "a\n\rb" has an empty line in the middle.
TEST(WholeFileLines, SplitsAtEveryBreakAndStopsAtNul) {
  struct Case { std::string text; Lines lines; };
  const std::vector<Case> cases = {
      {"", {}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n", {"a"}},
      {std::string("a\nb\0c\nd", 7), {"a", "b"}},
  };
  for (const auto &c : cases) EXPECT_EQ(splitWholeFileLines(c.text), c.lines) << c.text;
  EXPECT_EQ(joinLinesCrLf({"a", ""}), "a\r\n\r\n");
}
