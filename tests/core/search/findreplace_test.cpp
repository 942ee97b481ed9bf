/*
 * Checks findAndReplace, the walk over a text that finds or replaces matches, and goToLine. A
 * table of cases gives the text before and after, with | for the caret and ^ for the selection's
 * other end, and each case runs on two kinds of buffer: one edited match by match and one that
 * collects the replacements and makes them when the batch ends. Both must end alike. The tests
 * after the table cover undo, batches, errors, runs stopped through SearchProgress, a text emptied
 * during the run, and scrolling.
 */
#include "core/search/findreplace.h"
#include "core/search/literalsearch.h"
#include "core/search/regexsearch.h"
#include "tests/core/search/marked.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <tuple>
#include <utility>
#include <memory>

using namespace SearchOption;

namespace {

enum class Engine { Literal, Regex };

struct WalkCase {
  const char *name;
  const char *before;  // text with selection marks
  Engine engine;
  const char *search;
  const char *replace;
  SearchOptions options;
  const char *after;
  int result;
  SelectionMode mode = SelectionMode::Stream;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its
// messages; without it the bytes of the struct would be shown.
void PrintTo(const WalkCase &c, std::ostream *os) { *os << c.name; }

std::unique_ptr<SearchEngine> makeEngine(Engine e) {
  if (e == Engine::Regex) return std::make_unique<RegexSearch>();
  return std::make_unique<LiteralSearch>();
}

// Has no sfEntireScope, so a replace run with kAll alone starts at the caret: "foo |foo\nfoo"
// keeps its first foo.
constexpr SearchOptions kAll = sfReplace | sfReplaceAll | sfPrompt;
constexpr Engine L = Engine::Literal;
constexpr Engine R = Engine::Regex;

// A few rows worked out: x* on "abc" matches empty at columns 0, 1, 2 and 3, hence four
// replacements. In "^aXa| aX" each a grows by one byte, so the range's end goes from column 3 to 5
// and the last a stays outside. With (?<=x)a the match is found in the line, but its replacement
// is worked out on "a" alone, where nothing precedes it, so the text stays and the count is 1.
// "\xE9" and "foo" are separate literals because the f would otherwise be read as a hex digit.
const WalkCase kCases[] = {
    // Where a find starts and what it selects.
    {"whole text forward ignores the caret", "x foo\nfoo|", L, "foo", "", sfEntireScope,
     "x ^foo|\nfoo", 1},
    {"whole text backward takes the last match", "|foo x foo\nbar", L, "foo", "",
     sfEntireScope | sfBackwards, "foo x |foo^\nbar", 1},
    {"forward from the caret", "foo x|foo foo", L, "foo", "", 0, "foo x^foo| foo", 1},
    {"a match starting at the caret is taken", "foo |foo", L, "foo", "", 0, "foo ^foo|", 1},
    {"a match the caret cuts is passed over", "fo|o foo", L, "foo", "", 0, "foo ^foo|", 1},
    {"backward from the caret", "foo foo| x foo", L, "foo", "", sfBackwards,
     "foo |foo^ x foo", 1},
    {"Find Previous after a find selects the same match", "foo ^foo| foo", L, "foo", "",
     sfBackwards, "foo |foo^ foo", 1},
    {"a second Find Previous moves on", "foo |foo^ foo", L, "foo", "", sfBackwards,
     "|foo^ foo foo", 1},
    {"Find Next after a backward find selects the same match", "foo |foo^ foo", L, "foo", "",
     0, "foo ^foo| foo", 1},
    {"forward walk goes on to later lines", "a|b\nccc\nxab", L, "ab", "", 0, "ab\nccc\nx^ab|",
     1},
    {"backward walk goes up", "ab\nccc\nx|ab", L, "ab", "", sfBackwards, "|ab^\nccc\nxab", 1},
    {"nothing found leaves the selection", "^fo|o", L, "zz", "", sfEntireScope, "^fo|o", 0},
    {"an empty search text finds nothing", "^fo|o", L, "", "", sfEntireScope, "^fo|o", 0},
    {"matches do not overlap", "|aaaa", L, "aa", "", 0, "^aa|aa", 1},
    {"the next one after an overlap", "^aa|aa", L, "aa", "", 0, "aa^aa|", 1},

    // Letter case through the code page.
    {"caseless folds accented capitals", "|x \xC9T\xC9", L, "\xE9t\xE9", "", 0,
     "x ^\xC9T\xC9|", 1},
    {"caseless folds the letters of 0x80-0x9F", "|\x8A\x9F", L, "\x9A\xFF", "", 0,
     "^\x8A\x9F|", 1},
    {"case sensitive keeps them apart", "|x \xC9T\xC9", L, "\xE9t\xE9", "", sfMatchCase,
     "|x \xC9T\xC9", 0},
    {"regex caseless folds accented capitals", "|x \xC9T\xC9", R, "\xE9t+\xE9", "", 0,
     "x ^\xC9T\xC9|", 1},
    {"regex case sensitive", "|x \xC9t\xC9", R, "\xE9t", "", sfMatchCase, "|x \xC9t\xC9", 0},
    {"regex \\w knows the code page's letters", "|-- \xE9l\xE8ve --", R, "\\w+", "", 0,
     "-- ^\xE9l\xE8ve| --", 1},

    // Whole words (literal engine only).
    {"whole word before a dot", "|foo.bar", L, "foo", "", sfWholeWord, "^foo|.bar", 1},
    {"whole word in brackets", "|(foo)", L, "foo", "", sfWholeWord, "(^foo|)", 1},
    {"whole word at the line's end", "|x foo", L, "foo", "", sfWholeWord, "x ^foo|", 1},
    {"not before an underscore", "|foo_bar", L, "foo", "", sfWholeWord, "|foo_bar", 0},
    {"not before a digit", "|foo2", L, "foo", "", sfWholeWord, "|foo2", 0},
    {"not after an accented letter", "|\xE9" "foo", L, "foo", "", sfWholeWord,
     "|\xE9" "foo", 0},
    {"a failed candidate is not the end", "|foofoo foo", L, "foo", "", sfWholeWord,
     "foofoo ^foo|", 1},
    {"whole words mean nothing to a regex", "|foo2", R, "foo", "", sfWholeWord, "^foo|2", 1},

    // Replace runs.
    {"replace every match", "|a foo b foo", L, "foo", "X", kAll | sfEntireScope,
     "a X b X|", 2},
    {"put-in text is not searched again", "|aaa", L, "a", "aa", kAll | sfEntireScope,
     "aaaaaa|", 3},
    {"overlapping candidates replaced once", "|aaaa", L, "aa", "b", kAll | sfEntireScope,
     "bb|", 2},
    {"an empty replacement deletes", "|a-b-c", L, "-", "", kAll | sfEntireScope, "ab|c", 2},
    {"replace from the caret leaves earlier matches", "foo |foo\nfoo", L, "foo", "X", kAll,
     "foo X\nX|", 2},
    {"replace backward", "a a a", L, "a", "bb", kAll | sfEntireScope | sfBackwards,
     "bb| bb bb", 3},
    {"regex groups", "|xabyab", R, "(a)(b)", "$2$1", kAll | sfEntireScope, "xbayba|", 2},
    {"regex whole match in the replacement", "|baab", R, "a+", "<$&>", kAll | sfEntireScope,
     "b<aa>|b", 1},
    {"regex empty matches step on by one", "|abc", R, "x*", "-", kAll | sfEntireScope,
     "-a-b-c-|", 4},
    {"regex empty match is found", "ab|c", R, "x*", "", 0, "ab|c", 1},
    {"regex matches one line at a time", "|ab\ncd", R, "b\\s*c", "", sfEntireScope,
     "|ab\ncd", 0},
    {"regex sees the whole line, not the part after the caret", "foo |foo", R, "^foo", "", 0,
     "foo |foo", 0},
    {"regex replacement is the expression applied to the match alone", "|xa", R,
     "(?<=x)a", "Z", kAll | sfEntireScope, "xa|", 1},

    // Selected text only.
    {"stream selection is the range, the caret plays no part", "foo ^foo foo| foo", L, "foo",
     "X", kAll | sfSelectionOnly, "foo X X| foo", 2},
    {"matches across the selection's edges are passed over", "fo^o foo fo|o", L, "foo", "X",
     kAll | sfSelectionOnly | sfEntireScope, "foo X| foo", 1},
    {"backward in a selection", "foo ^foo foo| foo", L, "foo", "",
     sfSelectionOnly | sfBackwards, "foo foo |foo^ foo", 1},
    {"the range's end moves with the replacements on its line", "^aXa| aX", L, "a", "bb",
     kAll | sfSelectionOnly, "bbXbb| aX", 2},
    {"selection only with nothing selected searches the whole range", "|foo", L, "foo", "",
     sfSelectionOnly, "^foo|", 1},
    {"a line selection covers its whole lines", "a f^oo\nfo|o b\nc foo", L, "foo", "X",
     kAll | sfSelectionOnly, "a X\nX| b\nc foo", 2, SelectionMode::Line},
    {"a column selection counts matches inside its columns", "foo ^foo\nfoo foo|\nfoo foo", L,
     "foo", "X", kAll | sfSelectionOnly, "foo X\nfoo X|\nfoo foo", 2, SelectionMode::Column},
    {"a column block's columns come in either order", "foo |foo\nfoo foo^\nfoo foo", L, "foo",
     "X", kAll | sfSelectionOnly, "foo X\nfoo X|\nfoo foo", 2, SelectionMode::Column},
    {"a column block of no width restricts no column", "fo^o foo\nfo|o foo\nfoo", L, "foo",
     "X", kAll | sfSelectionOnly, "X X\nX X|\nfoo", 4, SelectionMode::Column},
};

// A buffer that takes a Replace All run as a list and makes the replacements when the batch
// ends, as the editor pane does: each line's from right to left, so that the columns given
// in the line as it was stay right; the caret after the text put in last.
class CollectingBuffer : public LineBuffer {
public:
  explicit CollectingBuffer(LineBuffer buffer) : LineBuffer(std::move(buffer)) {}
  bool collectsReplacements() const override { return true; }
  void collectReplacement(int line, int column, int length, std::string_view bytes) override {
    EXPECT_TRUE(inBatch());
    // The bytes are copied, because they are used after this call has returned, when the caller's
    // string may be gone.
    collected_.push_back({line, column, length, std::string(bytes)});
  }
  // Makes them in the order collected, the progress told after each (one that stops it
  // leaves the rest unmade); the caret after the last one made.
  int makeCollectedReplacements(SearchProgress *progress) override {
    // The progress is asked before each one is counted, so a refusal at made = 1 leaves one to
    // make, and the resize below drops the rest. Without a progress all are made.
    int made = 0;
    const int total = static_cast<int>(collected_.size());
    while (made < total && (!progress || progress->advance(made, total))) ++made;
    collected_.resize(static_cast<size_t>(made));
    if (!collected_.empty()) {
      // A copy, since the sort below reorders the list and the caret belongs after the replacement
      // collected last.
      const Collected last = collected_.back();
      // The columns are those of the unchanged line, so the changes in length to the left are
      // added. Deleting both dashes of "a-b-c" collects columns 1 and 3: 3 + 0 - 1 = 2, the caret
      // in "ab|c".
      int caretColumn = last.column + static_cast<int>(last.bytes.size());
      for (const Collected &c : collected_)
        if (c.line == last.line && c.column < last.column)
          caretColumn += static_cast<int>(c.bytes.size()) - c.length;
      // Lines and columns descend: an edit moves only the columns to its right, so the entries
      // still to come keep theirs.
      std::sort(collected_.begin(), collected_.end(), [](const Collected &a, const Collected &b) {
        return std::tie(a.line, a.column) > std::tie(b.line, b.column);
      });
      for (const Collected &c : collected_)
        replaceRange({c.line, c.column}, {c.line, c.column + c.length}, c.bytes);
      setCaret({last.line, caretColumn});
      // Empties the list, so that endBatch finds nothing to make a second time.
      collected_.clear();
    }
    return made;
  }
  void endBatch() override {
    // Makes what the walk collected, if that has not been done yet, before the batch closes, so
    // that the edits still belong to it.
    makeCollectedReplacements(nullptr);
    LineBuffer::endBatch();
  }

private:
  struct Collected {
    int line, column, length;
    std::string bytes;
  };
  std::vector<Collected> collected_;
};

class Walk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(Walk, SelectionCaretTextAndCount) {
  const WalkCase &c = GetParam();
  LineBuffer plain = markedBuffer(c.before, c.mode);
  CollectingBuffer collecting(markedBuffer(c.before, c.mode));
  // The cast gives both pointers one type, which the braced list needs.
  for (LineBuffer *buffer : {&plain, static_cast<LineBuffer *>(&collecting)}) {
    SCOPED_TRACE(buffer == &plain ? "edit by edit" : "collected");
    auto engine = makeEngine(c.engine);
    const int result = findAndReplace(*buffer, *engine, c.search, c.replace, c.options);
    EXPECT_EQ(marked(*buffer), c.after);
    EXPECT_EQ(result, c.result);
  }
}

std::string caseName(const ::testing::TestParamInfo<WalkCase> &info) {
  std::string name;
  // GoogleTest allows only letters, digits and underscores in these names and wants them unique,
  // so two cases may not differ in punctuation alone. The cast is needed because isalnum is
  // undefined for negative values, which bytes from 0x80 have where char is signed.
  for (const char *p = info.param.name; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Walk, ::testing::ValuesIn(kCases), caseName);

TEST(WalkTest, EmptyTextFindsNothingAndCompilesNothing) {
  LineBuffer buffer;
  RegexSearch engine;
  // The pattern is invalid, so a result of 0 instead of an error shows that it was not compiled.
  EXPECT_EQ(findAndReplace(buffer, engine, "(", "", sfEntireScope), 0);
}

TEST(WalkTest, InvalidExpressionFailsBeforeAnyReplacement) {
  LineBuffer buffer = markedBuffer("|ab\nab");
  RegexSearch engine;
  try {
    findAndReplace(buffer, engine, "a(b", "x", kAll | sfEntireScope);
    FAIL() << "no error";
  } catch (const SearchPatternError &e) {
    EXPECT_STREQ(e.what(), "Invalid regular expression at offset 3: missing closing parenthesis");
  }
  EXPECT_EQ(buffer.text(), "ab\nab");
  EXPECT_EQ(buffer.undoCount(), 0u);
  EXPECT_FALSE(buffer.inBatch()) << "the batch must close when an error leaves the run";
}

TEST(WalkTest, EachReplacementIsItsOwnUndoableEditInOneBatch) {
  LineBuffer buffer = markedBuffer("|a.a\na");
  LiteralSearch engine;
  ASSERT_EQ(findAndReplace(buffer, engine, "a", "bcd", kAll | sfEntireScope), 3);
  EXPECT_EQ(buffer.undoCount(), 3u);
  EXPECT_EQ(buffer.batchesOpened(), 1);
  EXPECT_FALSE(buffer.inBatch());
  ASSERT_TRUE(buffer.undo());
  // Undo takes back the last replacement alone, the one on the second line; the first line's two
  // stay.
  EXPECT_EQ(buffer.text(), "bcd.bcd\na");

  LineBuffer finding = markedBuffer("|a");
  findAndReplace(finding, engine, "a", "", sfEntireScope);
  EXPECT_EQ(finding.batchesOpened(), 0) << "a find needs no batch";
}

// A buffer whose owner empties it when the first edit arrives, as the change guard does
// while no program file is named.
class GuardedBuffer : public LineBuffer {
public:
  using LineBuffer::LineBuffer;
  bool replaceRange(TextPos from, TextPos to, std::string_view bytes) override {
    LineBuffer::replaceRange(from, to, bytes);
    // The assignment through the base replaces the lines and the rest of the base's state, so
    // after the first edit the walk is in a buffer without lines.
    static_cast<LineBuffer &>(*this) = LineBuffer();
    return false;
  }
};

TEST(WalkTest, ARunEndsWhenTheTextIsResetUnderIt) {
  GuardedBuffer buffer(std::vector<std::string>{"a a", "a"});
  LiteralSearch engine;
  // Two more matches follow in the original text, one of them on the same line, but the run has to
  // stop without them. The first replacement is still counted.
  EXPECT_EQ(findAndReplace(buffer, engine, "a", "b", kAll | sfEntireScope), 1);
  EXPECT_EQ(buffer.lineCount(), 0);
}

// Stops the run at its `stopAt`-th report, remembering what it was told.
struct StopAfter : SearchProgress {
  int stopAt;
  int calls = 0;
  int lastDone = -1, lastTotal = -1;
  explicit StopAfter(int n) : stopAt(n) {}
  bool advance(int done, int total) override {
    lastDone = done;
    lastTotal = total;
    return ++calls < stopAt;
  }
};

TEST(WalkTest, AStoppedRunKeepsItsReplacementsEachUndoable) {
  LineBuffer buffer = markedBuffer("|aaa\naaa\naaa");
  LiteralSearch engine;
  // Reports: line 0, then one after each replacement; the fifth report stops the run.
  StopAfter progress(5);
  EXPECT_EQ(findAndReplace(buffer, engine, "a", "b", kAll | sfEntireScope, &progress), 3);
  EXPECT_EQ(buffer.text(), "bbb\naaa\naaa");
  EXPECT_EQ(progress.lastDone, 1);
  EXPECT_EQ(progress.lastTotal, 3);
  EXPECT_EQ(buffer.undoCount(), 3u);
  EXPECT_FALSE(buffer.inBatch());
  ASSERT_TRUE(buffer.undo());
  EXPECT_EQ(buffer.text(), "bba\naaa\naaa");

  StopAfter atOnce(1);
  LineBuffer finding = markedBuffer("|x\na");
  EXPECT_EQ(findAndReplace(finding, engine, "a", "", sfEntireScope, &atOnce), 0);
  EXPECT_EQ(marked(finding), "|x\na") << "a find stopped before its match selects nothing";
}

// A buffer that makes its collected replacements after the walk tells the progress of them
// too, and one stopped there keeps those made; one stopped in the walk makes what it found.
TEST(WalkTest, CollectedReplacementsAreMadeWithTheProgressTold) {
  LiteralSearch engine;
  CollectingBuffer buffer(markedBuffer("|aaa\naaa"));
  // Reports: 1 for line 0, 3 for its matches, 1 for line 1, 3 for its matches, then the
  // making of the six: the second of those stops it.
  StopAfter progress(10);
  // The walk uses reports 1 to 8. Report 9 lets the first replacement be made, and report 10, with
  // 1 of 6, refuses the second. The total now counts replacements, not lines.
  EXPECT_EQ(findAndReplace(buffer, engine, "a", "b", kAll | sfEntireScope, &progress), 1);
  EXPECT_EQ(buffer.text(), "baa\naaa");
  EXPECT_EQ(progress.lastDone, 1);
  EXPECT_EQ(progress.lastTotal, 6);
  EXPECT_FALSE(buffer.inBatch());

  CollectingBuffer walkStopped(markedBuffer("|aaa\naaa"));
  StopAfter inTheWalk(3);
  // The third report follows the second match. Those two are made when the batch ends, and calls
  // stays at 3, so the making asked no further.
  EXPECT_EQ(findAndReplace(walkStopped, engine, "a", "b", kAll | sfEntireScope, &inTheWalk), 2);
  EXPECT_EQ(walkStopped.text(), "bba\naaa");
  EXPECT_EQ(inTheWalk.calls, 3);
}

TEST(WalkTest, BacktrackingOnEveryLineEndsWithTheLimitMessage) {
  // Each line stays under PCRE2's limit for one attempt; the run as a whole must not.
  std::vector<std::string> lines(2000, std::string(20, 'a') + "b");
  LineBuffer buffer(lines);
  RegexSearch engine;
  try {
    findAndReplace(buffer, engine, "(a+)+$", "", sfEntireScope);
    FAIL() << "no error";
  } catch (const SearchPatternError &e) {
    EXPECT_STREQ(e.what(), "Regular expression failed: match limit exceeded");
  }
}

TEST(WalkTest, MatchOutsideTheViewIsPlacedBelowTheTop) {
  std::vector<std::string> lines(100, "x");
  lines[50] = "hit";
  lines[98] = "hit";
  lines[5] = "hit";
  LineBuffer buffer(lines);
  buffer.setVisibleRows(10);
  LiteralSearch engine;

  findAndReplace(buffer, engine, "hit", "", sfEntireScope);  // line 5: in view
  EXPECT_EQ(buffer.topLine(), 0);
  buffer.setCaret({6, 0});
  findAndReplace(buffer, engine, "hit", "", 0);  // line 50
  EXPECT_EQ(buffer.topLine(), 46);
  findAndReplace(buffer, engine, "hit", "", 0);  // line 98: as far as the text allows
  EXPECT_EQ(buffer.topLine(), 90);
  buffer.setTopLine(92);
  findAndReplace(buffer, engine, "hit", "", sfBackwards);  // same match, visible
  EXPECT_EQ(buffer.topLine(), 92);
}

}  // namespace

// Go to Line: the caret at the line's start, the line placed as a match is, the number kept
// within the text.
TEST(GoToLine, CaretAndView) {
  std::vector<std::string> lines(100, "some text");
  LineBuffer buffer(lines);
  buffer.setVisibleRows(21);
  buffer.setCaret({3, 4});
  struct Case { int line; TextPos caret; int top; };
  for (const Case &c : {Case{50, {50, 0}, 40}, Case{55, {55, 0}, 40},  // in view: no scroll
                        Case{0, {0, 0}, 0}, Case{99, {99, 0}, 79}, Case{150, {99, 0}, 79},
                        Case{-3, {0, 0}, 0}}) {
    goToLine(buffer, c.line);
    EXPECT_EQ(buffer.caret(), c.caret) << c.line;
    EXPECT_EQ(buffer.topLine(), c.top) << c.line;
    EXPECT_FALSE(buffer.hasSelection());
  }
}
