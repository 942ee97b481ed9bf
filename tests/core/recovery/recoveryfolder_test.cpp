/*
 * Runs the recovery folder and its writer against real files in a temporary folder. Tests leave
 * copies under several owners and then look as one editor, passing in the time and a predicate
 * that says which owners still run. That look both returns the copies to offer and removes files
 * that hold nothing unsaved, so the tests check the folder's entries as well as the result. The
 * writer's tests share the same set-up; a posted snapshot may be written later, so they wait until
 * the writer is idle before reading the file.
 */
#include "core/recovery/recoveryfolder.h"
#include "core/recovery/recoverywriter.h"
#include "platform/files.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

namespace {

// These owners are plain numbers and no real process is looked up. Which of them count as running
// is decided by the predicate in left().
constexpr CopyOwner kSelf{100, 1};
constexpr CopyOwner kLive{200, 2};
constexpr CopyOwner kDead{300, 3};
// In seconds, while a copy's writtenAt is in nanoseconds, hence the factor of 1000000000 wherever
// the two meet.
constexpr std::int64_t kNow = 1797702300;

// A missing folder counts as empty, since iterating over it would throw. The set makes comparisons
// independent of the order in which the directory lists its files.
std::set<std::string> entries(const std::string &folder) {
  std::set<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto &e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

mode_t modeOf(const std::string &path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  // Drops the file type but keeps the set-id and sticky bits, so a comparison with 0700 also fails
  // if one of those is set.
  return st.st_mode & 07777;
}

// The members are initialised in order, so tmp has to stay first: the paths below are built from
// it. They are only names at this point; neither the folder nor the program file exists until a
// test makes it.
struct RecoveryFolderTest : ::testing::Test {
  TemporaryFolder tmp;
  std::string state = tmp.path("state");
  std::string folder = recoveryFolderPath(state);
  std::string program = tmp.path("prog.ixo");

  // A copy as the editor `owner` wrote it, of `text` for `program`, `age` seconds ago.
  void leave(CopyOwner owner, const std::string &text, std::int64_t age = 60) {
    RecoveryCopy copy;
    copy.programPath = program;
    copy.text = text;
    // With the default age of 60 this is 1797702240 seconds, stored as 1797702240000000000.
    copy.writtenAt = (kNow - age) * 1000000000;
    FileIdentity file;
    // Records the program file as it is at this moment, so a test that wants the copy to know the
    // file has to put it before calling leave().
    fileIdentity(program, &file);
    copy.fileExisted = file.exists;
    copy.fileSize = file.size;
    copy.fileModified = file.modified;
    std::string failed;
    // A failed assertion here returns from leave() only; the calling test goes on.
    ASSERT_EQ(RecoveryFolder(folder, owner).writeOwn(copy, &failed), 0) << failed;
  }
  // Not a mere look: leftCopies also tidies the folder, so a call can change what entries()
  // reports next.
  std::vector<LeftCopy> left() {
    return RecoveryFolder(folder, kSelf).leftCopies(kNow, [](const CopyOwner &o) {
      return o == kLive || o == kSelf;
    });
  }
};

TEST_F(RecoveryFolderTest, MadeForItsOwnerAloneWhenFirstWritten) {
  EXPECT_FALSE(fs::exists(state));
  leave(kSelf, "int x;\r\n");
  EXPECT_EQ(modeOf(state), 0700u);
  EXPECT_EQ(modeOf(state + "/ixoed"), 0700u);
  EXPECT_EQ(modeOf(folder), 0700u);
  const std::string own = RecoveryFolder(folder, kSelf).ownCopyPath();
  EXPECT_EQ(modeOf(own), 0600u);
  leave(kSelf, "int y;\r\n");
  // One file, replaced whole; nothing left of the new file it was written to.
  EXPECT_EQ(entries(folder), std::set<std::string>{"ixoed-100-1.recovery"});
  EXPECT_EQ(decodeRecoveryCopy(slurp(own))->text, "int y;\r\n");
  RecoveryFolder(folder, kSelf).removeOwn();
  EXPECT_TRUE(entries(folder).empty());
}

TEST_F(RecoveryFolderTest, AFolderThatCannotBeMadeIsNamedWithTheReason) {
  // With a plain file in its place, the state folder cannot be made. The name reported is that of
  // the blocking path, not of the deeper folder that was asked for.
  put(state, "a file where the folder should be");
  RecoveryCopy copy;
  std::string failed;
  EXPECT_EQ(RecoveryFolder(folder, kSelf).writeOwn(copy, &failed), ENOTDIR);
  EXPECT_EQ(failed, state);
}

TEST_F(RecoveryFolderTest, OffersOnlyTheCopiesOfEditorsThatEnded) {
  put(program, "saved\r\n");
  leave(kSelf, "mine\r\n");
  leave(kLive, "another editor's, still running\r\n");
  leave(kDead, "unsaved\r\n", 30);
  // Written last but dated earliest, so finding it first shows that the copies are ordered by age,
  // oldest first, and not by file name or order of writing.
  leave({301, 3}, "older unsaved\r\n", 90);
  const std::vector<LeftCopy> found = left();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].copy.text, "older unsaved\r\n");
  EXPECT_EQ(found[1].copy.text, "unsaved\r\n");
  EXPECT_EQ(found[1].entry, "ixoed-300-3.recovery");
  // Nothing was removed.
  EXPECT_EQ(entries(folder).size(), 4u);
}

TEST_F(RecoveryFolderTest, TellsWhetherTheFileChangedAfterTheCopy) {
  put(program, "saved\r\n");
  leave(kDead, "unsaved\r\n");
  ASSERT_EQ(left().size(), 1u);
  EXPECT_FALSE(left()[0].fileChangedSince);
  // The new text also differs in length, 28 bytes against 7, so the change shows even if both
  // writes fall within one step of the file clock.
  put(program, "changed by another program\r\n");
  EXPECT_TRUE(left()[0].fileChangedSince);
  fs::remove(program);
  EXPECT_TRUE(left()[0].fileChangedSince);
}

TEST_F(RecoveryFolderTest, TidiesWhatHoldsNothingUnsaved) {
  put(program, "same\r\n");
  leave(kDead, "same\r\n");
  leave({301, 3}, "other\r\n");
  // The two declined copies lie a minute on either side of the keeping time, so only the older one
  // goes.
  const std::string declinedNew = copyFileName({{302, 3}, kNow - kKeepDeclinedSeconds + 60});
  const std::string declinedOld = copyFileName({{303, 3}, kNow - kKeepDeclinedSeconds - 60});
  put(folder + "/" + declinedNew, "x");
  put(folder + "/" + declinedOld, "x");
  put(folder + "/ixoed-300-3.recovery.abcdefgh.ixoed-new~", "cut off");
  put(folder + "/ixoed-200-2.recovery.abcdefgh.ixoed-new~", "being written");
  put(folder + "/ixoed-304-3.recovery", "not a copy");
  put(folder + "/notes.txt", "someone else's");
  const std::vector<LeftCopy> found = left();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].copy.text, "other\r\n");
  // Gone are the copy whose text equals the file, the expired declined copy and the unfinished
  // file of an ended editor. A running editor's unfinished file stays, as it may still be in use,
  // and so do a copy that cannot be decoded and a file with a foreign name.
  EXPECT_EQ(entries(folder),
            (std::set<std::string>{"ixoed-301-3.recovery", declinedNew,
                                   "ixoed-200-2.recovery.abcdefgh.ixoed-new~",
                                   "ixoed-304-3.recovery", "notes.txt"}));
}

TEST_F(RecoveryFolderTest, ADeclinedCopyIsKeptAWeekAndNotOfferedAgain) {
  leave(kDead, "unsaved\r\n");
  RecoveryFolder(folder, kSelf).declineLeft("ixoed-300-3.recovery", kNow);
  EXPECT_TRUE(left().empty());
  const std::string kept = copyFileName({kDead, kNow});
  EXPECT_EQ(entries(folder), std::set<std::string>{kept});
  EXPECT_EQ(decodeRecoveryCopy(slurp(folder + "/" + kept))->text, "unsaved\r\n");
  RecoveryFolder later(folder, kSelf);
  // The limit is inclusive: at exactly kKeepDeclinedSeconds the copy is still there, and one
  // second later it is removed. The predicate says that no editor runs, so that is not what keeps
  // it.
  later.leftCopies(kNow + kKeepDeclinedSeconds, [](const CopyOwner &) { return false; });
  EXPECT_EQ(entries(folder).size(), 1u);
  later.leftCopies(kNow + kKeepDeclinedSeconds + 1, [](const CopyOwner &) { return false; });
  EXPECT_TRUE(entries(folder).empty());
}

// The writer is declared last because it is built from own and its callback fills failures. Being
// destroyed first, it cannot report into a vector that is already gone.
struct RecoveryWriterTest : RecoveryFolderTest {
  RecoveryFolder own{folder, kSelf};
  std::vector<std::pair<int, std::string>> failures;
  RecoveryWriter writer{own, [this](int e, const std::string &f) { failures.emplace_back(e, f); },
                        [] { return kNow * 1000000000; }};
  std::string written() { return decodeRecoveryCopy(slurp(own.ownCopyPath()))->text; }
};

TEST_F(RecoveryWriterTest, WritesTheNewestTextAsSaveWould) {
  put(program, "old\r\n");
  // Only the last of the fifty texts has to be on disk once the writer is idle; the test does not
  // ask whether earlier ones were written.
  for (int i = 0; i < 50; ++i)
    writer.post(RecoverySnapshot::of(program, "line " + std::to_string(i) + "\n\xe2\x82\xac", LineBreakStyle::CrLf));
  writer.waitUntilIdle();
  // The text is converted as for a save: LF becomes CR LF, and the euro sign's three UTF-8 bytes
  // become the single byte 0x80.
  EXPECT_EQ(written(), "line 49\r\n\x80");
  const RecoveryCopy copy = *decodeRecoveryCopy(slurp(own.ownCopyPath()));
  EXPECT_EQ(copy.programPath, program);
  EXPECT_EQ(copy.writtenAt, kNow * 1000000000);
  EXPECT_TRUE(copy.fileExisted);
  // The size of the program file, "old\r\n", and not that of the copy's text.
  EXPECT_EQ(copy.fileSize, 5u);
  // Unlike post(), writeNow() returns its result with the copy already in place, so no wait is
  // needed.
  EXPECT_EQ(writer.writeNow(RecoverySnapshot::of(program, "a\nb", LineBreakStyle::Lf)), 0);
  EXPECT_EQ(written(), "a\nb");
  EXPECT_TRUE(failures.empty());
}

TEST_F(RecoveryWriterTest, ARemovedCopyStaysRemoved) {
  for (int round = 0; round < 20; ++round) {
    // The large text makes a write last longer, so that remove() may arrive before, during or
    // after it. Twenty rounds vary the timing; a write that finishes late must not bring the file
    // back.
    writer.post(RecoverySnapshot::of(program, std::string(100000, 'x'), LineBreakStyle::Lf));
    writer.remove();
    writer.waitUntilIdle();
    EXPECT_FALSE(fs::exists(own.ownCopyPath())) << round;
  }
}

TEST_F(RecoveryWriterTest, AFailureIsReportedWithTheFolder) {
  put(state, "a file where the folder should be");
  EXPECT_EQ(writer.writeNow(RecoverySnapshot::of(program, "x", LineBreakStyle::Lf)), ENOTDIR);
  writer.post(RecoverySnapshot::of(program, "y", LineBreakStyle::Lf));
  writer.waitUntilIdle();
  // One failure comes from each call: writeNow() reports through the callback as well as by its
  // return value, while post() has only the callback.
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0], std::make_pair(ENOTDIR, state));
}

} // namespace
