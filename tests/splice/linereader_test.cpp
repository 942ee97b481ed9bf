// The page read as splice reads it, where the system's reads cut it: runs of plain lines
// from peek(), any other line from next(), and together every line of the page.
#include "splice/linereader.h"
#include "splice/pagescan.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The cases below measure their filler from this, so that a chosen byte of a line falls where the
// first read ends.
constexpr size_t kRead = LineReader::kReadSize;

// CR LF lines of `size` bytes in all (at least 2).
std::string filler(size_t size) {
  // The loop stops with at most 66 bytes to go, and at least 3 if it ran, so the last line has
  // room for its CR LF: filler(100) is one line of 64 bytes, then 34 h and CR LF. A size below 2
  // would wrap the subtraction.
  std::string bytes;
  while (size - bytes.size() > 66) bytes += std::string(62, 'f') + "\r\n";
  return bytes + std::string(size - bytes.size() - 2, 'h') + "\r\n";
}

// The lines of `bytes` by the rule, read plainly.
std::vector<std::string> linesOf(const std::string &bytes) {
  std::vector<std::string> lines;
  // Ctrl-Z (26) ends the page only where a line starts; further in it is kept as an ordinary byte.
  for (size_t p = 0; p < bytes.size() && bytes[p] != 26;) {
    size_t lf = bytes.find('\n', p);
    // A last line without LF runs to the end of the bytes; p then lands past the size and the loop
    // ends.
    if (lf == std::string::npos) lf = bytes.size();
    std::string line;
    for (size_t i = p; i < lf; ++i)
      if (bytes[i] != '\r') line += bytes[i];
    lines.push_back(line);
    p = lf + 1;
  }
  return lines;
}

struct Read {
  std::vector<std::string> lines;
  std::set<std::string> fromNext; // lines that peek() did not give whole
};

Read readAsThePage(const fs::path &path) {
  LineReader reader;
  Read read;
  EXPECT_TRUE(reader.open(path.string()));
  for (;;) {
    std::string_view ahead;
    EXPECT_TRUE(reader.peek(ahead));
    // Zero means that no whole plain line starts here, so next() has to take the line or find the
    // end.
    if (const size_t n = plainLines(ahead).size; n > 0) {
      for (const auto &line : linesOf(std::string(ahead.substr(0, n)))) read.lines.push_back(line);
      reader.skip(n);
      continue;
    }
    std::string_view line;
    const auto got = reader.next(line);
    EXPECT_NE(got, LineReader::Result::Failure);
    // The end of the page and a failure both stop the loop, so a failing reader cannot keep the
    // test running.
    if (got != LineReader::Result::Line) break;
    read.lines.emplace_back(line);
    read.fromNext.emplace(line);
  }
  EXPECT_TRUE(reader.close());
  return read;
}

} // namespace

TEST(LineReader, PageCutByReadsKeepsEveryLineAndShortOnesWhole) {
  const std::string cut = "<p>" + std::string(90, 'c') + "</p>";
  constexpr size_t kCarry = LineReader::kCarry;
  const std::string carried(kCarry, 'k'), tooLong(kCarry + 20, 'l');
  struct Case {
    const char *what;
    std::string page;
    std::vector<std::string> notWhole; // lines that come through next()
  };
  // With full reads, `cut` has 30 of its 97 bytes before the first read's end, and the 39 r put
  // the CR last in one read and the LF first in the next.
  const std::vector<Case> cases = {
      {"a short line cut by the read", filler(kRead - 30) + cut + "\r\n" + filler(500), {}},
      {"nearly the carry's length of a line before the cut", filler(kRead - (kCarry - 10)) + carried + "\r\n" + filler(500), {}},
      {"CR LF cut between two reads", filler(kRead - 40) + std::string(39, 'r') + "\r\n" + filler(500), {}},
      {"more than the carry's length before the cut", filler(kRead - (kCarry + 10)) + tooLong + "\r\n" + filler(500),
       {tooLong}},
      {"a line longer than a read", filler(100) + std::string(kRead + 10, 'L') + "\r\n" + filler(500),
       {std::string(kRead + 10, 'L')}},
      {"a textarea line cut by the read", filler(kRead - 5) + "<textarea>\r\n" + filler(500), {"<textarea>"}},
      {"a line ending LF alone cut by the read", filler(kRead - 5) + "abcdefgh\n" + filler(500), {}},
      {"a line with a lone CR cut by the read", filler(kRead - 5) + "abcd\refgh\r\n" + filler(500), {"abcdefgh"}},
      {"Ctrl-Z starting the first line of a read", filler(kRead) + "\x1a" "after\r\n", {}},
      {"a last line without its end, cut by the read", filler(kRead - 3) + "last", {"last"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = fs::path(SPLICE_SCRATCH) / "linereader-page.htm";
    fs::create_directories(path.parent_path());
    testsupport::put(path, c.page);
    const Read read = readAsThePage(path);
    // Compared inside EXPECT_TRUE, so a mismatch prints a count and not whole pages of lines.
    EXPECT_TRUE(read.lines == linesOf(c.page)) << read.lines.size() << " lines read";
    EXPECT_EQ(read.fromNext, std::set<std::string>(c.notWhole.begin(), c.notWhole.end()));
  }
}
