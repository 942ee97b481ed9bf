// Opens a produced page in headless Chromium and reads the textarea's value back.
#include "runprocess.h"
#include "tests/support/files.h"

#include "platform/environment.h"
#include "platform/shellrun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;
using testsupport::put;
using testsupport::slurp;

namespace {

// Windows-1252 bytes to code points, for the bytes the program below holds.
std::u32string fromWindows1252(const std::string &bytes) {
  std::u32string text;
  for (unsigned char c : bytes) {
    switch (c) {
    case 0x80: text += U'\u20AC'; break;
    case 0x93: text += U'\u201C'; break;
    case 0x94: text += U'\u201D'; break;
    case 0x9F: text += U'\u0178'; break;
    default:
      // Outside 80 to 9F a Windows-1252 byte equals its code point, E9 being U+00E9. A byte inside
      // that range without a case above fails the test, so a new sign in the program needs its own
      // case.
      EXPECT_TRUE(c < 0x80 || c >= 0xA0) << "no table entry for " << int(c);
      text += char32_t(c);
    }
  }
  return text;
}

// Reads a list such as [97,10]: each number is followed by one separator, and after the "]" no
// further number can be read, which ends the loop. "[]" gives an empty text.
std::u32string parseCodePoints(const std::string &json) {
  std::u32string text;
  std::stringstream in(json);
  char sep;
  in >> sep; // [
  for (unsigned long cp; in >> cp; in >> sep) text += char32_t(cp);
  return text;
}

} // namespace

// Splices a program into a fixture page, lets the browser load it and compares the textarea's
// value, which the page writes out as code points. A missing browser skips the test, while a
// missing timeout command fails it.
TEST(SpliceInBrowser, TextareaValueIsExactlyTheProgram) {
  const std::string chromium = findOnPath("chromium", environmentVariable("PATH"));
  if (chromium.empty()) GTEST_SKIP() << "chromium is not installed; the browser check is skipped";
  const std::string timeout = findOnPath("timeout", environmentVariable("PATH"));
  ASSERT_FALSE(timeout.empty());

  const fs::path dir = fs::path(SPLICE_SCRATCH) / "browser";
  // Removes the page, dump and browser profile of an earlier run, so that none of them can pass
  // for this run's result.
  fs::remove_all(dir);
  fs::create_directories(dir / "profile");

  // A first empty line, entities, tags that would end the textarea or run a script,
  // Windows-1252 letters and signs, an empty line inside.
  const std::vector<std::string> lines = {
      "",
      "text = \"&lt;&amp; &copy; &copy &#65; &\";",
      "</textarea>",
      "<script>document.title = 'broken';</script>",
      "",
      "caf\xe9 \x80 \x93quoted\x94 \x9f \xfc\xdf",
      "  indented  ",
  };
  // The source has CR LF line ends, but a textarea's value holds LF alone by the HTML standard, so
  // the expected text is built separately.
  std::string program, expected;
  for (const auto &l : lines) {
    program += l + "\r\n";
    expected += l + "\n";
  }
  put(dir / "prog.ixo", program);

  // Runs in `dir`, where the relative names of the program and the page are resolved.
  const auto spliced = runProcess({SPLICE_BINARY, std::string(SPLICE_FIXTURES) + "/run-page.htm",
                                   "prog.ixo", "page.htm"},
                                  dir.string());
  ASSERT_EQ(spliced.exitCode, 0) << spliced.out;

  // timeout ends the whole process group, helpers included, should the browser hang.
  const std::string dump = (dir / "dump.html").string();
  // Ends the browser after 40 seconds and kills it 5 seconds later if it is still there; either
  // way the exit code is not 0.
  const int rc = runProcessToFile(
      {timeout, "-k", "5", "40", chromium, "--headless", "--no-sandbox", "--disable-gpu",
       "--no-first-run", "--disable-background-networking", "--disable-component-update",
       "--disable-sync", "--disable-quic", "--user-data-dir=" + (dir / "profile").string(),
       "--dump-dom", "file://" + (dir / "page.htm").string()},
      dump);
  ASSERT_EQ(rc, 0) << "chromium failed or timed out";

  const std::string dom = slurp(dump);
  const std::string open = "<pre id=\"out\">";
  const auto from = dom.find(open);
  ASSERT_NE(from, std::string::npos) << dom;
  const auto to = dom.find("</pre>", from);
  ASSERT_NE(to, std::string::npos) << dom;
  const auto value = parseCodePoints(dom.substr(from + open.size(), to - from - open.size()));

  EXPECT_EQ(value, fromWindows1252(expected));
  // The program's script line would change the title if it were parsed as markup.
  EXPECT_NE(dom.find("<title>Value read-back page</title>"), std::string::npos)
      << "the program's script ran";
}
