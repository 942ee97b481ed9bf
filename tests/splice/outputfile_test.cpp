// The produced page's writer where its buffer is nearly full or a line is larger than it:
// every byte arrives once, in order, escaped or with its line end made CR LF.
#include "splice/outputfile.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr size_t kBuffer = OutputFile::kBufferSize;

// Fills the buffer with `size` bytes in small pieces (a large one would go out at once).
std::string fill(OutputFile &out, size_t size) {
  std::string written;
  while (written.size() < size) {
    const std::string piece(std::min<size_t>(1000, size - written.size()), 'f');
    EXPECT_TRUE(out.write(piece));
    written += piece;
  }
  return written;
}

} // namespace

TEST(OutputFile, EveryByteArrivesWhereverTheBufferStands) {
  const std::string longLine(kBuffer + 10, 'L');
  struct Case {
    const char *what;
    std::function<bool(OutputFile &)> write;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"an escaped line", [](OutputFile &o) { return o.writeEscapedLine("a<b&c"); }, "a&lt;b&amp;c\r\n"},
      {"an escaped line larger than the buffer",
       [&](OutputFile &o) { return o.writeEscapedLine("<" + longLine + "&"); }, "&lt;" + longLine + "&amp;\r\n"},
      {"lines ending with LF alone and with CR LF",
       [](OutputFile &o) { return o.writeEndingCrLf("\nab\ncd\r\n\r\nef\n"); }, "\r\nab\r\ncd\r\n\r\nef\r\n"},
      {"a line ending with LF alone larger than the buffer",
       [&](OutputFile &o) { return o.writeEndingCrLf("x\n" + longLine + "\ny\r\n"); },
       "x\r\n" + longLine + "\r\ny\r\n"},
      {"a large block as it stands", [&](OutputFile &o) { return o.write(longLine); }, longLine},
  };
  const fs::path path = fs::path(SPLICE_SCRATCH) / "outputfile-page.htm";
  fs::create_directories(path.parent_path());
  for (const auto &c : cases) {
    for (const size_t room : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{40}, kBuffer}) {
      SCOPED_TRACE(std::string(c.what) + ", room left in the buffer " + std::to_string(room));
      fs::remove(path);
      OutputFile out;
      ASSERT_TRUE(out.open(path.string()));
      const std::string before = fill(out, kBuffer - room);
      ASSERT_TRUE(c.write(out));
      ASSERT_TRUE(out.writeLine("end"));
      ASSERT_TRUE(out.close());
      EXPECT_TRUE(testsupport::slurp(path) == before + c.expected + "end\r\n");
    }
  }
}
