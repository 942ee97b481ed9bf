#include "core/fileerror.h"
#include "core/codepage.h"
#include "core/programfile.h"
#include "core/textlines.h"
#include "tests/core/savedisk.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::put;
using testsupport::slurp;

namespace {

struct RoundTrip {
  const char *name;
  std::string file;           // bytes on disk
  std::string pane;           // the pane's lines joined with LF
  LineBreakStyle style;
  std::string written;        // what a save writes back
};

std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

class ProgramFileFormat : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ProgramFileFormat, ReadsAndWritesBack) {
  const RoundTrip &c = GetParam();
  LineBreakStyle style{};
  const std::string pane = lfLineBreaks(c.file, &style);
  EXPECT_EQ(pane, c.pane);
  EXPECT_EQ(style, c.style);
  EXPECT_EQ(withLineBreaks(pane, style), c.written);
}

const std::string high = bytes({0x80, 0x81, 0xA9, 0xE9, 0xFF, 0x00, 'x'});

INSTANTIATE_TEST_SUITE_P(
    Styles, ProgramFileFormat,
    ::testing::Values(
        RoundTrip{"CrLf", "a\r\nb", "a\nb", LineBreakStyle::CrLf, "a\r\nb"},
        RoundTrip{"CrLfFinal", "a\r\nb\r\n", "a\nb\n", LineBreakStyle::CrLf, "a\r\nb\r\n"},
        RoundTrip{"Lf", "a\nb\n", "a\nb\n", LineBreakStyle::Lf, "a\nb\n"},
        RoundTrip{"Cr", "a\rb", "a\nb", LineBreakStyle::Cr, "a\rb"},
        RoundTrip{"CrFinal", "a\rb\r", "a\nb\n", LineBreakStyle::Cr, "a\rb\r"},
        // Mixed breaks come back as CR LF throughout; LF CR is two breaks.
        RoundTrip{"Mixed", "a\r\nb\nc", "a\nb\nc", LineBreakStyle::CrLf, "a\r\nb\r\nc"},
        RoundTrip{"LfCr", "a\n\rb", "a\n\nb", LineBreakStyle::CrLf, "a\r\n\r\nb"},
        RoundTrip{"NoBreak", "one line", "one line", LineBreakStyle::CrLf, "one line"},
        RoundTrip{"Empty", "", "", LineBreakStyle::CrLf, ""},
        RoundTrip{"OnlyBreak", "\n", "\n", LineBreakStyle::Lf, "\n"},
        // Every byte is an ordinary character: high bytes, NUL, a byte-order mark.
        RoundTrip{"HighBytesAndNul", high + "\n" + high, high + "\n" + high, LineBreakStyle::Lf,
                  high + "\n" + high},
        RoundTrip{"Bom", "\xEF\xBB\xBFx\r\n", "\xEF\xBB\xBFx\n", LineBreakStyle::CrLf,
                  "\xEF\xBB\xBFx\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

class ProgramFileOnDisk : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("ixoed-pf-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(ProgramFileOnDisk, SavesByteForByteAndKeepsPermissions) {
  const fs::path f = dir / "p.ixo";
  const std::string original = "x\r\n" + bytes({0, 0xE9, 0x9D}) + "\r\n";
  put(f, original);
  ::chmod(f.c_str(), 0640);
  LineBreakStyle style{};
  const std::string pane = paneUtf8FromFile(readWholeFile(f), &style);
  EXPECT_EQ(saveOnDisk(f, fileFromPaneUtf8(pane, style)), "saved");
  EXPECT_EQ(slurp(f), original);
  struct stat st {};
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ProgramFileOnDisk, MissingFileIsFileNotFound) {
  try {
    readWholeFile(dir / "none.ixo");
    FAIL();
  } catch (const FileError &e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
}

TEST_F(ProgramFileOnDisk, SaveThroughSymlinkReplacesTheTarget) {
  const fs::path target = dir / "real.ixo";
  const fs::path link = dir / "link.ixo";
  put(target, "old");
  fs::create_symlink(target, link);
  EXPECT_EQ(saveOnDisk(link, "new"), "saved");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(slurp(target), "new");
}

} // namespace

namespace {

// The one-pass conversions give exactly what the two-step ones give: the file format and
// the code page, for every byte and every line break mix.
TEST(ProgramFileFusedConversion, MatchesTheStepwiseConversion) {
  std::vector<std::string> files = {"", "\r", "\n", "\r\n", "a\n\rb", "x\r\ny\nz\r", high + "\r\n"};
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  files.push_back(all);
  files.push_back(all + all + "\r\n" + all);
  // Long runs of ASCII (taken a block at a time) with one other byte at every place.
  for (const std::string &other : std::vector<std::string>{"\r", "\n", "\r\n", "\xe9", "\x80", "\xff", std::string(1, '\0')})
    for (size_t at = 0; at <= 40; ++at) files.push_back(std::string(40, 'a').insert(at, other));
  unsigned seed = 12345;
  for (int k = 0; k < 200; ++k) {
    std::string f;
    const int len = static_cast<int>(seed % 90);
    for (int i = 0; i < len; ++i) {
      seed = seed * 1103515245u + 12345u;
      const unsigned r = (seed >> 16) % 10;
      f += r < 5 ? static_cast<char>('a' + r) : r == 5 ? '\r' : r == 6 ? '\n' : static_cast<char>((seed >> 8) & 0xFF);
    }
    files.push_back(f);
  }
  for (const std::string &f : files) {
    LineBreakStyle stepStyle{}, fusedStyle{};
    const std::string text = lfLineBreaks(f, &stepStyle);
    const std::string utf8 = paneUtf8FromFile(f, &fusedStyle);
    ASSERT_EQ(fusedStyle, stepStyle);
    ASSERT_EQ(utf8, cp1252::toUtf8(text));
    for (const auto style : {LineBreakStyle::CrLf, LineBreakStyle::Lf, LineBreakStyle::Cr})
      ASSERT_EQ(fileFromPaneUtf8(utf8, style), withLineBreaks(text, style));
  }
}

// A file read in pieces converts as the whole does, wherever the pieces end: between CR and
// LF, after a lone CR at the very end, inside a run of high bytes, with NUL bytes about.
TEST(ProgramFileFusedConversion, PiecesConvertAsTheWhole) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::vector<std::string> files = {
      "", "\r", "\r\n", "\n\r", "a\r\r\nb\r", "ab\r\ncd\re\nf\r", "\x80\xff\x9d\0\r\n\0",
      all + "\r" + all + "\r\n", "line one\r\nline two\r\n" + all};
  for (const std::string &f : files) {
    LineBreakStyle wholeStyle{};
    const std::string whole = paneUtf8FromFile(f, &wholeStyle);
    for (size_t pieceSize : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{9}, size_t{64}}) {
      PaneUtf8Decoder decoder;
      std::string out(PaneUtf8Decoder::room(f.size()) + 1, '\0');
      size_t length = 0;
      for (size_t at = 0; at < f.size(); at += pieceSize)
        length += decoder.convert(std::string_view(f).substr(at, pieceSize), out.data() + length);
      length += decoder.finish(out.data() + length);
      out.resize(length);
      ASSERT_EQ(out, whole) << "pieces of " << pieceSize;
      ASSERT_EQ(decoder.style(), wholeStyle);
    }
  }
}

// The pane's size judged from the pieces read so far: the file's own before any, the text
// itself at the end, and in between the rest taken to grow as the part read did.
TEST(ProgramFileFusedConversion, ExpectedPaneSizeFromThePiecesSoFar) {
  EXPECT_EQ(expectedPaneBytes(1000, 0, 0), 1000u);
  EXPECT_EQ(expectedPaneBytes(1000, 1000, 1500), 1500u);
  EXPECT_EQ(expectedPaneBytes(0, 0, 0), 0u);
  for (const double perByte : {0.5, 1.0, 1.5, 3.0}) {
    const std::size_t file = 50u << 20, read = 1u << 20;
    const auto converted = static_cast<std::size_t>(static_cast<double>(read) * perByte);
    const std::size_t expected = expectedPaneBytes(file, read, converted);
    const double exact = static_cast<double>(file) * perByte;
    EXPECT_NEAR(static_cast<double>(expected), exact, 1.0) << perByte;
  }
  // Near 2 GB the sum stays exact.
  EXPECT_EQ(expectedPaneBytes(std::size_t{1900} << 20, std::size_t{1900} << 20, std::size_t{3800} << 20),
            std::size_t{3800} << 20);
}

TEST(ProgramFileFusedConversion, UnrepresentableAndMalformedBecomeQuestionMarks) {
  // U+2192 arrow, an emoji, a lone continuation byte, a cut sequence at the end.
  const std::string pane = "a\xe2\x86\x92" "b\xf0\x9f\x98\x80\n\x80z\xe2\x82";
  EXPECT_EQ(fileFromPaneUtf8(pane, LineBreakStyle::CrLf), cp1252::fromUtf8("a\xe2\x86\x92" "b\xf0\x9f\x98\x80") + "\r\n" + cp1252::fromUtf8("\x80z\xe2\x82"));
  EXPECT_EQ(fileFromPaneUtf8("\xe2\x82\xac\n", LineBreakStyle::Lf), "\x80\n");
}

} // namespace
