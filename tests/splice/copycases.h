// The copy cases of splice: page and source bytes and the page it must write. Shared by
// the test on this system and the driver that runs splice.exe on Windows.
#pragma once

#include "splice/linereader.h"

#include <optional>
#include <string>
#include <vector>

// Pairs input bytes with the exact page splice must write, in a table that spliceCopyCases()
// builds anew on each call. The cases fix how line ends are rewritten, how the program is escaped
// and placed after a textarea line, and where Ctrl-Z ends a file. The inputs for long lines and
// large pages are sized from LineReader::kReadSize, so they go on crossing read boundaries if that
// size changes.
struct SpliceCopyCase {
  const char *what;
  std::string page;
  std::optional<std::string> source; // nullopt: no such file
  std::string expected;
};

inline std::vector<SpliceCopyCase> spliceCopyCases() {
  // longA alone exceeds one read. Joined to longB by a lone CR, which vanishes, it must come out
  // as one line.
  const std::string longA(LineReader::kReadSize + 100, 'a'), longB(LineReader::kReadSize / 2, 'b');
  // Lines spanning several reads, a textarea among them: with CR LF, and with LF alone
  // (every tenth line empty).
  std::string bigPage, bigExpected, bigLfPage;
  // Both pages share one expected result, as LF ends are written as CR LF.
  for (int i = 0; bigPage.size() < 2 * LineReader::kReadSize + 1000; ++i) {
    const std::string line = i % 10 == 9 ? "" : "<p>row " + std::to_string(i) + "</p>";
    bigPage += line + "\r\n";
    bigLfPage += line + "\n";
    bigExpected += line + "\r\n";
    // The textarea comes in only if the loop gets this far, which depends on kReadSize.
    if (i == 100000) {
      bigPage += "<textarea>\r\n";
      bigLfPage += "<textarea>\n";
      // The source "x" has no line end but is written with one.
      bigExpected += "<textarea>\r\nx\r\n</textarea>\r\n";
    }
  }
  // Closing tags are removed in a single pass: taking the inner one out of
  // "</text</textarea>area>" leaves a new "</textarea>", which stays.
  return {
      {"no textarea: CR LF copy, capitals not matched, missing source never examined",
       "<html>\n<TEXTAREA>\r\nend", std::nullopt, "<html>\r\n<TEXTAREA>\r\nend\r\n"},
      {"program escaped; a later closing tag is copied as it is",
       "<body>\r\n<textarea id=\"program\">\r\n</textarea>\r\n</body>\r\n",
       "if a < b && c\r\n&lt; &copy </textarea>\r\n",
       "<body>\r\n<textarea id=\"program\">\r\nif a &lt; b &amp;&amp; c\r\n"
       "&amp;lt; &amp;copy &lt;/textarea>\r\n</textarea>\r\n</textarea>\r\n</body>\r\n"},
      {"own closing tag removed, text after it stays inside",
       "<textarea rows=9></textarea><br>\n", "x\n", "<textarea rows=9><br>\r\nx\r\n</textarea>\r\n"},
      {"every closing tag removed; one made by joining stays",
       "<textarea></textarea>a</textarea>b\n<textarea></text</textarea>area>\n", "",
       "<textarea>ab\r\n</textarea>\r\n<textarea></textarea>\r\n</textarea>\r\n"},
      {"two textareas each get the program", "<textarea>\n-\n<textarea>\n", "p\n",
       "<textarea>\r\np\r\n</textarea>\r\n-\r\n<textarea>\r\np\r\n</textarea>\r\n"},
      {"empty source", "<textarea>\n", "", "<textarea>\r\n</textarea>\r\n"},
      {"empty page", "", "p\n", ""},
      {"CR, LF and CR LF mixed; lone CRs vanish", "a\rb\r\n<textarea>\r\n\nc\r", "1\r2\n\n3",
       "ab\r\n<textarea>\r\n12\r\n\r\n3\r\n</textarea>\r\n\r\nc\r\n"},
      {"Ctrl-Z at a line start ends that file; inside a line it is a character",
       "a\n<textarea>\nb\x1a c\n\x1a\nlost\n", "s\x1a\n\x1ahidden\n",
       "a\r\n<textarea>\r\ns\x1a\r\n</textarea>\r\nb\x1a c\r\n"},
      {"CR LF lines as they are, up to a textarea line or a Ctrl-Z; CR CR LF is one line end",
       "a\r\nb\r\r\n<p><textarea>\r\nc\r\n\x1a\r\nd\r\n", "s\r\n",
       "a\r\nb\r\n<p><textarea>\r\ns\r\n</textarea>\r\nc\r\n"},
      {"a page of CR LF lines larger than a read", bigPage, "x", bigExpected},
      {"a page of LF lines larger than a read", bigLfPage, "x", bigExpected},
      {"lines longer than a read, a CR among them", longA + "\r" + longB + "\n<textarea>\n",
       longB + "<\r\n", longA + longB + "\r\n<textarea>\r\n" + longB + "&lt;\r\n</textarea>\r\n"},
  };
}
