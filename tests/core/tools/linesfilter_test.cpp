#include "core/fileerror.h"
#include "core/tools/linesfilter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {
// A file in the test's working folder (inside the build).
class Fixture {
public:
  explicit Fixture(const std::string &bytes) : path_("linesfilter_fixture.ixo") { write(bytes); }
  ~Fixture() { std::remove(path_.c_str()); }
  void write(const std::string &bytes) const {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
  }
  const std::string &path() const { return path_; }

private:
  std::string path_;
};
} // namespace

TEST(LinesFilter, ContainingAndNotContaining) {
  const Fixture file("int a;\r\n\tINT b;  \r\nprint(x)\nlast int");
  struct Case { std::string text; bool containing; std::string result; };
  const std::vector<Case> cases = {
      {"int", true, "int a;\r\nprint(x)\r\nlast int\r\n"},  // inside words too; last line tested
      {"int", false, "\tINT b;  \r\n"},                     // case-sensitive; tabs and blanks kept
      {" b", true, "\tINT b;  \r\n"},                       // blanks of the text take part
      {"b; ", true, "\tINT b;  \r\n"},
      {"int ", true, "int a;\r\n"},
      {" int", true, "last int\r\n"},
      {"zzz", true, ""},
      {"", true, ""},                                      // an empty text is in no line
      {"", false, "int a;\r\n\tINT b;  \r\nprint(x)\r\nlast int\r\n"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FilterLines(file.path(), c.text, c.containing), c.result)
        << "'" << c.text << "' " << c.containing;
}

TEST(LinesFilter, LoneCarriageReturnsMakeOneLine) {
  const Fixture file("a\rb\rc\r");
  EXPECT_EQ(FilterLines(file.path(), "", false), "abc\r\n");
  EXPECT_EQ(FilterLines(file.path(), "bc", true), "abc\r\n");
}

TEST(LinesFilter, ReadsTheFileAfreshEachTime) {
  const Fixture file("one\n");
  EXPECT_EQ(FilterLines(file.path(), "o", true), "one\r\n");
  file.write("two\nzero\n");
  EXPECT_EQ(FilterLines(file.path(), "o", true), "two\r\nzero\r\n");
}

TEST(LinesFilter, MissingFile) {
  try {
    FilterLines("no-such-file.ixo", "x", true);
    FAIL() << "no failure";
  } catch (const FileError &e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
}

// Each line of the result keeps its number in the file, beside the text.
TEST(LinesFilter, NumbersOfTheLinesFound) {
  const Fixture file("int a;\r\nb\nint c\r\rx\nint d");
  const NumberedLines found = FilterNumberedLines(file.path(), "int", true);
  EXPECT_EQ(found.text, "int a;\r\nint cx\r\nint d\r\n");  // a lone CR is dropped
  EXPECT_EQ(found.numbers, (std::vector<long>{1, 3, 4}));
}
