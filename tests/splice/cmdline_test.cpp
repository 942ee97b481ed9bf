#include "splice/cmdline.h"

#include <gtest/gtest.h>

using Params = std::vector<std::string>;

TEST(SplitCommandLine, Table) {
  struct Case {
    std::string line;
    Params params;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"splice", {}},
      {"splice.exe a b c", {"a", "b", "c"}},
      {"\"C:\\Program Files\\splice.exe\" \"C:\\My Pages\\empty-page.htm\" x.ixo  \t out.htm ",
       {"C:\\My Pages\\empty-page.htm", "x.ixo", "out.htm"}},
      {"splice a\x01\x1f" "b\nc", {"a", "b", "c"}},   // every code 1 to 32 separates
      {"splice a\"b c\"d e", {"ab cd", "e"}},         // quoted and plain stretches join
      {"splice \"a b", {"a b"}},                      // a quote left open runs to the end
      {"splice \"\" a \"\"\"\" \"\"", {"a"}},         // "" at a parameter's start is skipped
      {"splice \"\"x", {"x"}},
      {"splice a\"\"b \"a\"\"b\"", {"ab", "ab"}},     // elsewhere "" is an empty stretch
      {"splice \"\"\"a b\"", {"a b"}},                // "" skipped, then a quoted stretch
      {"splice a\\\"b c\"", {"a\\b c"}},              // no escape for a double quote
      {"splice \xe9t\xe9 \x80", {"\xe9t\xe9", "\x80"}},
      {std::string("splice a\0b c", 12), {"a"}},      // a NUL ends the line
  };
  for (const auto &c : cases) EXPECT_EQ(splitCommandLine(c.line), c.params) << c.line;
}

TEST(SplitCommandLine, TwoByteCharactersAreSteppedOverWhole) {
  const auto lead = [](unsigned char c) { return c == 0x81; };
  EXPECT_EQ(splitCommandLine("splice a\x81 b", lead), Params({"a\x81 b"}));
  EXPECT_EQ(splitCommandLine("splice \x81\"b c", lead), Params({"\x81\"b", "c"}));
  EXPECT_EQ(splitCommandLine("splice \"a\x81\" b\" c", lead), Params({"a\x81\" b", "c"}));
  EXPECT_EQ(splitCommandLine("splice a\x81", lead), Params({"a\x81"}));
  // Without a two-byte code page the same bytes are plain characters.
  EXPECT_EQ(splitCommandLine("splice a\x81 b"), Params({"a\x81", "b"}));
}
