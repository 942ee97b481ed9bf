/*
 * Tests the two search engines and the expansion of replacement references on single lines of
 * text. An engine is given a pattern with setPattern and then fills a list of column and length
 * pairs with findAll; RegexSearch can also work out the replacement for a match. The option value
 * 0 means a caseless search.
 */
#include "core/search/literalsearch.h"
#include "core/search/regexsearch.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(ExpandReplacement, References) {
  // Groups of the match "abc" of "(a)(b)(c)?(x)?": 1 a, 2 b, 3 c, 4 took no part.
  const std::array<std::string_view, 5> groups = {"abc", "a", "b", "c", ""};
  auto group = [&](int n) -> std::string_view {
    return n < static_cast<int>(groups.size()) ? groups[n] : std::string_view{};
  };
  // A reference takes up to two digits, so $10 is group 10, empty here, and not group 1 followed
  // by 0, while $01 is group 1. A backslash makes the next character plain, one at the end stays,
  // and an unfinished ${2 is kept as text.
  const struct {
    const char *replace;
    const char *expected;
  } cases[] = {
      {"$2$1", "ba"},         {"[$&]", "[abc]"},      {"[$0]", "[abc]"},
      {"${2}x", "bx"},        {"$4.", "."},           {"$14|$15|$99|", "|||"},
      {"${15}", ""},          {"$", "$"},             {"a$b", "a$b"},
      {"${x}", "${x}"},       {"${2", "${2"},         {"\\$1", "$1"},
      {"\\\\$1", "\\a"},      {"\\n", "n"},           {"end\\", "end\\"},
      {"$01", "a"},           {"$10", ""},            {"", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(expandReplacement(c.replace, group), c.expected) << c.replace;
}

TEST(RegexSearch, ReplacementAppliesTheExpressionToTheMatchAlone) {
  RegexSearch engine;
  engine.setPattern("(\\w)(\\d)", 0);
  EXPECT_EQ(engine.replacement("a1b2", "$2$1"), "1a2b");
  engine.setPattern("a*", 0);
  // Each match in the text, an empty one at its end included, gets the replacement.
  EXPECT_EQ(engine.replacement("aa", "R"), "RR");
}

TEST(RegexSearch, AnEmptyViewIsAnEmptyLine) {
  RegexSearch engine;
  std::vector<SearchMatch> matches;
  for (const char *pattern : {"(?=k)\\K|x*", "x*", "^$"}) {
    engine.setPattern(pattern, 0);
    engine.findAll(std::string_view{}, matches);  // no data pointer at all
    EXPECT_EQ(matches, (std::vector<SearchMatch>{{0, 0}})) << pattern;
    EXPECT_EQ(engine.replacement(std::string_view{}, "#"), "#") << pattern;
  }
}

TEST(RegexSearch, InvalidExpressionNamesThePlace) {
  RegexSearch engine;
  std::vector<SearchMatch> matches;
  const struct {
    const char *pattern;
    const char *message;
  } cases[] = {
      {"a(b", "Invalid regular expression at offset 3: missing closing parenthesis"},
      {"ab)", "Invalid regular expression at offset 2: unmatched closing parenthesis"},
      {"x{2,1}", "Invalid regular expression at offset 5: numbers out of order in {} quantifier"},
  };
  for (const auto &c : cases) {
    engine.setPattern(c.pattern, 0);
    try {
      // A bad pattern is reported here and not by setPattern, which is outside the try, so an
      // error thrown there would fail the test.
      engine.findAll("text", matches);
      ADD_FAILURE() << c.pattern << ": no error";
    } catch (const SearchPatternError &e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(CodePageTables, CaselessClassesAndRangesFoldTheCodePage) {
  RegexSearch engine;
  std::vector<SearchMatch> matches;
  engine.setPattern("[\xE0-\xFE]+", 0);  // à-þ, caseless: À-Þ too
  engine.findAll("x\xC0\xE9\xDEy", matches);
  EXPECT_EQ(matches, (std::vector<SearchMatch>{{1, 3}}));
  engine.setPattern("[[:upper:]]", SearchOption::sfMatchCase);
  engine.findAll("\xE9\x8A\xDF", matches);  // é Š ß
  EXPECT_EQ(matches, (std::vector<SearchMatch>{{1, 1}}));
  engine.setPattern("\\bx\\b", SearchOption::sfMatchCase);
  engine.findAll("\xE9x x", matches);
  // é is a letter of the code page, so there is no word boundary before the x at column 1; the x
  // at column 3 matches.
  EXPECT_EQ(matches, (std::vector<SearchMatch>{{3, 1}}));
}

TEST(LiteralSearch, LongLinesAndRepeatedPrefixes) {
  LiteralSearch engine;
  std::vector<SearchMatch> matches;
  engine.setPattern("abab", 0);
  engine.findAll("ababab abab", matches);
  // The abab at column 2 overlaps the first match and is passed over, so the second match is the
  // one at column 7.
  EXPECT_EQ(matches, (std::vector<SearchMatch>{{0, 4}, {7, 4}}));
  engine.setPattern("ABC", 0);
  engine.findAll(std::string(1000, 'x') + "abc", matches);
  EXPECT_EQ(matches, (std::vector<SearchMatch>{{1000, 3}}));
  // The line is shorter than the pattern, and the list still holds the match at 1000, so findAll
  // has to clear it.
  engine.findAll("ab", matches);
  EXPECT_TRUE(matches.empty());
}

}  // namespace
