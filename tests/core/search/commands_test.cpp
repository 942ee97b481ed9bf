/*
 * Checks the functions behind the search commands: the history list, the caseless check of a
 * selection, one search or replace run, and the handling of the search dialog. Buffers are written
 * and read back as strings in which | is the caret and ^ the other end of the selection. The three
 * flags given to doSearchReplaceText are from the caret, replace and backwards, in that order.
 * FakeUi and FakeDialog play the user: a test sets their answers first and afterwards reads what
 * they counted or received.
 */
#include "core/search/searchcommands.h"
#include "core/search/searchengine.h"
#include "tests/core/search/marked.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(History, TextAndEntries) {
  EXPECT_TRUE(historyEntries("").empty());
  EXPECT_EQ(historyEntries("b\r\na"), (std::vector<std::string>{"b", "a"}));
  std::vector<std::string> eleven;
  for (int i = 0; i < 11; ++i) eleven.push_back(std::to_string(i));
  // Eleven entries go in and ten come out: "10", the last, is dropped, and no line break follows
  // the 9.
  EXPECT_EQ(historyText(eleven), "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
  EXPECT_EQ(historyText({}), "");
}

TEST(History, RememberPutsTheTextFirstOnce) {
  std::vector<std::string> list = {"bar", "foo", "baz"};
  // An entry that differs only in case gives way to the new spelling, which goes to the front:
  // "Foo" takes "foo" out of the middle.
  rememberInHistory(list, "Foo");
  EXPECT_EQ(list, (std::vector<std::string>{"Foo", "bar", "baz"}));
  rememberInHistory(list, "\xC9t\xE9");
  rememberInHistory(list, "\xE9t\xC9");  // the code page's letters fold too
  EXPECT_EQ(list, (std::vector<std::string>{"\xE9t\xC9", "Foo", "bar", "baz"}));
  rememberInHistory(list, "");
  EXPECT_EQ(list.size(), 4u);
}

TEST(History, TheOldestEntryGoesWhenStored) {
  std::vector<std::string> list = historyEntries("9\r\n8\r\n7\r\n6\r\n5\r\n4\r\n3\r\n2\r\n1\r\n0");
  rememberInHistory(list, "new");
  EXPECT_EQ(historyText(list), "new\r\n9\r\n8\r\n7\r\n6\r\n5\r\n4\r\n3\r\n2\r\n1");
}

TEST(SelectionCheck, FoldsOnlyAsciiLetters) {
  EXPECT_TRUE(sameIgnoringAsciiCase("FoO", "foo"));
  EXPECT_FALSE(sameIgnoringAsciiCase("\xC9", "\xE9"));
  EXPECT_FALSE(sameIgnoringAsciiCase("foo", "foo "));
  // The two bytes differ by just 0x20, as a capital and its small letter do, so a fold that flips
  // that bit without a range check would call them equal.
  EXPECT_FALSE(sameIgnoringAsciiCase("[", "{"));  // 0x5B and 0x7B are no letters
}

struct FakeUi : SearchUi {
  bool answer = true;
  int asked = 0;
  int beeps = 0;
  bool confirmSearchWholeText() override {
    ++asked;
    return answer;
  }
  void beepNotFound() override { ++beeps; }
  int reportsBeforeCancel = -1;  // never cancels while negative
  // With 2 the first two reports return true and the third false. The refusal itself takes the
  // counter to -1, after which reports pass again, so a run has to stop at the first false.
  bool advance(int, int) override { return reportsBeforeCancel < 0 || reportsBeforeCancel-- > 0; }
};

TSearchSettings settingsFor(const char *search) {
  TSearchSettings s;
  s.SearchText = search;
  return s;
}

TEST(DoSearchReplaceText, NotFoundBeepsAndTakesTheSelectionAway) {
  FakeUi ui;
  TSearchSettings empty;  // Find Next before any search
  LineBuffer buffer = markedBuffer("a^bc|d");
  EXPECT_EQ(doSearchReplaceText(buffer, empty, true, false, false, ui), 0);
  EXPECT_EQ(marked(buffer), "abc|d");
  EXPECT_EQ(ui.beeps, 1);

  TSearchSettings settings = settingsFor("zz");
  buffer = markedBuffer("a^bc|d");
  EXPECT_EQ(doSearchReplaceText(buffer, settings, true, false, true, ui), 0);
  EXPECT_EQ(marked(buffer), "a|bcd") << "backward: the caret goes to where the selection began";

  LineBuffer none;
  EXPECT_EQ(doSearchReplaceText(none, settings, false, false, false, ui), 0);
  EXPECT_EQ(ui.beeps, 3);
  EXPECT_EQ(ui.asked, 0);
}

TEST(DoSearchReplaceText, ACancelledRunNeitherBeepsNorMovesTheSelection) {
  FakeUi ui;
  ui.reportsBeforeCancel = 0;
  TSearchSettings settings = settingsFor("zz");
  LineBuffer buffer = markedBuffer("a^bc|d\nzz");
  // The second line holds a match, so the 0 comes from the refused first report and not from a
  // failed search. Both give the same number, yet only the failed search may beep and drop the
  // selection.
  EXPECT_EQ(doSearchReplaceText(buffer, settings, false, false, false, ui), 0);
  EXPECT_EQ(marked(buffer), "a^bc|d\nzz");
  EXPECT_EQ(ui.beeps, 0);
}

TEST(DoSearchReplaceText, ContinueFromCaretDecidesTheScope) {
  FakeUi ui;
  TSearchSettings settings = settingsFor("foo");
  LineBuffer buffer = markedBuffer("foo x| foo");
  doSearchReplaceText(buffer, settings, false, false, false, ui);
  EXPECT_EQ(marked(buffer), "^foo| x foo");
  buffer = markedBuffer("foo x| foo");
  doSearchReplaceText(buffer, settings, true, false, false, ui);
  EXPECT_EQ(marked(buffer), "foo x ^foo|");
}

TEST(DoSearchReplaceText, SettingsChooseEngineCaseWordsAndReplace) {
  FakeUi ui;
  TSearchSettings settings = settingsFor("(o+)");
  settings.RegularExpression = true;
  settings.ReplaceText = "<$1>";
  LineBuffer buffer = markedBuffer("|foo boo");
  EXPECT_EQ(doSearchReplaceText(buffer, settings, false, true, false, ui), 2);
  EXPECT_EQ(buffer.text(), "f<oo> b<oo>");

  settings = settingsFor("Foo");
  settings.CaseSensitive = true;
  settings.WholeWords = true;
  buffer = markedBuffer("|foo Foox Foo");
  // Case rules out foo at column 0 and the whole-word rule Foox at column 4, which leaves Foo at
  // column 9.
  EXPECT_EQ(doSearchReplaceText(buffer, settings, false, false, false, ui), 1);
  EXPECT_EQ(marked(buffer), "foo Foox ^Foo|");
}

TEST(DoSearchReplaceText, InvalidExpressionLeavesTheTextAlone) {
  FakeUi ui;
  TSearchSettings settings = settingsFor("a[");
  settings.RegularExpression = true;
  LineBuffer buffer = markedBuffer("|a[");
  // Read literally, a[ would match the text, so the error also shows that the expression setting
  // reached the engine.
  EXPECT_THROW(doSearchReplaceText(buffer, settings, false, true, false, ui), SearchPatternError);
  EXPECT_EQ(buffer.text(), "a[");
  EXPECT_EQ(ui.beeps, 0);
}

TEST(SelectionOnly, ALargerSelectionIsTheRange) {
  FakeUi ui;
  TSearchSettings settings = settingsFor("foo");
  settings.SelectionOnly = true;
  LineBuffer buffer = markedBuffer("foo ^x foo foo| foo");
  // The selection is more than the search text, so it becomes the range without a question. The
  // search begins at its start, although the caret is at its end and the from-caret flag is on.
  EXPECT_EQ(doSearchReplaceText(buffer, settings, true, false, false, ui), 1);
  EXPECT_EQ(marked(buffer), "foo x ^foo| foo foo");
  EXPECT_EQ(ui.asked, 0);

  // Find Next now finds the search text selected: it asks, and Yes searches on from the
  // caret in the whole text and turns the option off.
  EXPECT_EQ(doSearchReplaceText(buffer, settings, true, false, false, ui), 1);
  EXPECT_EQ(ui.asked, 1);
  EXPECT_FALSE(settings.SelectionOnly);
  EXPECT_EQ(marked(buffer), "foo x foo ^foo| foo");
}

TEST(SelectionOnly, NoChangesNothingAndSoundsNothing) {
  FakeUi ui;
  ui.answer = false;
  TSearchSettings settings = settingsFor("foo");
  settings.SelectionOnly = true;
  settings.ReplaceText = "X";
  for (const char *text : {"foo ^FOO| foo", "foo |foo"}) {
    LineBuffer buffer = markedBuffer(text);
    // Both texts raise the question: one has the search text selected in other case, the other has
    // no selection at all. No gives nullopt, which keeps a refusal apart from the 0 of a search
    // that found nothing.
    EXPECT_EQ(doSearchReplaceText(buffer, settings, true, true, false, ui), std::nullopt);
    EXPECT_EQ(marked(buffer), text);
  }
  EXPECT_EQ(ui.asked, 2);
  EXPECT_EQ(ui.beeps, 0);
  EXPECT_TRUE(settings.SelectionOnly);
}

TEST(SelectionOnly, YesReplacesInTheWholeRange) {
  FakeUi ui;
  TSearchSettings settings = settingsFor("foo");
  settings.SelectionOnly = true;
  settings.ReplaceText = "X";
  LineBuffer buffer = markedBuffer("foo ^foo| foo");
  EXPECT_EQ(doSearchReplaceText(buffer, settings, false, true, false, ui), 3);
  EXPECT_EQ(buffer.text(), "X X X");
}

TEST(SelectionOnly, OnlyAsciiLettersFoldInTheCheck) {
  FakeUi ui;
  TSearchSettings settings = settingsFor("\xE9");
  settings.SelectionOnly = true;
  // "É" selected differs from "é" for the check, so the selection is the range; inside
  // it the caseless search then finds "É" itself.
  LineBuffer buffer = markedBuffer("\xE9 ^\xC9| \xE9");
  // The match covers what was selected before, so the count of 1 is what shows that a search ran.
  EXPECT_EQ(doSearchReplaceText(buffer, settings, true, false, false, ui), 1);
  EXPECT_EQ(ui.asked, 0);
  EXPECT_EQ(marked(buffer), "\xE9 ^\xC9| \xE9");
}

struct FakeDialog : SearchDialogPort {
  bool ok = true;
  TSearchSettings chosen;
  TSearchSettings filledWith;
  void fill(const TSearchSettings &s) override { filledWith = s; }
  bool execute() override { return ok; }
  void readBack(TSearchSettings &s) override { s = chosen; }
};

TEST(RunSearchDialog, AnyCloseButOkChangesNothing) {
  FakeDialog dialog;
  dialog.ok = false;
  dialog.chosen = settingsFor("new");
  TSearchSettings settings = settingsFor("old");
  settings.CaseSensitive = true;
  bool fromCaret = true;
  int searches = 0;
  runSearchDialog(dialog, settings, fromCaret, false, [&](bool, bool) { ++searches; });
  EXPECT_EQ(dialog.filledWith.SearchText, "old");
  EXPECT_EQ(settings.SearchText, "old");
  EXPECT_TRUE(fromCaret);
  EXPECT_EQ(searches, 0);
}

TEST(RunSearchDialog, OkStoresSearchesAndThenContinuesFromTheCaret) {
  FakeDialog dialog;
  dialog.chosen = settingsFor("x");
  dialog.chosen.Backwards = true;
  TSearchSettings settings;
  bool fromCaret = true;
  std::vector<std::pair<bool, bool>> calls;
  // fromCaret is captured by reference, so the callback sees its value during the search: the one
  // chosen in the dialog. It turns true after the callback has returned.
  runSearchDialog(dialog, settings, fromCaret, true, [&](bool replace, bool backwards) {
    EXPECT_FALSE(fromCaret) << "the dialog's search runs with its own 'from caret'";
    calls.emplace_back(replace, backwards);
  });
  EXPECT_EQ(settings.SearchText, "x");
  EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{true, true}}));
  EXPECT_TRUE(fromCaret);
}

TEST(RunSearchDialog, EmptySearchTextIsStoredButRunsNothing) {
  FakeDialog dialog;
  dialog.chosen.FromCaret = false;
  TSearchSettings settings = settingsFor("old");
  bool fromCaret = true;
  int searches = 0;
  runSearchDialog(dialog, settings, fromCaret, false, [&](bool, bool) { ++searches; });
  EXPECT_EQ(settings.SearchText, "");
  EXPECT_FALSE(fromCaret);
  EXPECT_EQ(searches, 0);
}

TEST(RunSearchDialog, AnErrorKeepsTheDialogsFromCaret) {
  FakeDialog dialog;
  dialog.chosen = settingsFor("(");
  TSearchSettings settings;
  bool fromCaret = true;
  // The settings are stored before the callback runs and so survive its error; the switch of
  // fromCaret to true comes after it and is skipped.
  EXPECT_THROW(runSearchDialog(dialog, settings, fromCaret, false,
                               [](bool, bool) { throw SearchPatternError("bad"); }),
               SearchPatternError);
  EXPECT_EQ(settings.SearchText, "(");
  EXPECT_FALSE(fromCaret);
}

}  // namespace
