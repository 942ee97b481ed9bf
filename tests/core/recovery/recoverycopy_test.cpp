/*
 * Holds the recovery copy's stored form to a strict round trip: a copy is encoded to one string
 * and decoded back, and a copy's file name is built from its owner and parsed again. Both readers
 * answer with an empty optional when the input is cut short, padded or spelled differently, so a
 * stray file is not taken for a copy. The wording of the question put to the user is checked as
 * well.
 */
#include "core/recovery/recoverycopy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Only the path and the text vary between cases. The time has digits down to the nanosecond, which
// a trip through a double would lose, and the file's time is negative so that a reader of unsigned
// numbers fails.
RecoveryCopy sampleCopy(std::string path, std::string text) {
  RecoveryCopy copy;
  copy.programPath = std::move(path);
  copy.text = std::move(text);
  copy.writtenAt = 1797702300123456789;
  copy.fileExisted = true;
  copy.fileSize = 42;
  copy.fileModified = -5;
  return copy;
}

TEST(RecoveryCopyFormat, KeepsEveryByteOfPathAndText) {
  // The paths and texts hold line breaks and lines that look like the format's own, such as "end"
  // and "text 3", so the reader has to go by stated lengths and not search for a marker. The s
  // suffix keeps the NUL; without it the last text would stop after "a".
  const RecoveryCopy cases[] = {
      sampleCopy("/home/a/prog.ixo", ""),
      sampleCopy("/home/a/\xe9t\xe9\n/end 12\n.ixo", "line\r\nnext\r\n\x80\x81\x9f\xff"s),
      sampleCopy("C:\\Users\\a\\prog.ixo", "a\0b\nend\n0\ntext 3\n"s),
  };
  for (const RecoveryCopy &copy : cases) {
    const std::optional<RecoveryCopy> back = decodeRecoveryCopy(encodeRecoveryCopy(copy));
    ASSERT_TRUE(back) << copy.programPath;
    EXPECT_EQ(back->programPath, copy.programPath);
    EXPECT_EQ(back->text, copy.text);
    EXPECT_EQ(back->writtenAt, copy.writtenAt);
    EXPECT_EQ(back->fileExisted, copy.fileExisted);
    EXPECT_EQ(back->fileSize, copy.fileSize);
    EXPECT_EQ(back->fileModified, copy.fileModified);
  }
}

TEST(RecoveryCopyFormat, RefusesWhatIsNotAWholeCopy) {
  const std::string whole = encodeRecoveryCopy(sampleCopy("/p.ixo", "int x;\r\n"));
  // Tries every shorter beginning, from the empty string to all but the last byte.
  for (size_t n = 0; n < whole.size(); ++n)
    EXPECT_FALSE(decodeRecoveryCopy(std::string_view(whole).substr(0, n))) << n;
  EXPECT_FALSE(decodeRecoveryCopy(whole + "x"));
  std::string longer = whole;
  // "int x;\r\n" is 8 bytes long, so its length is stated as "text 8". Claiming 9 keeps the rest
  // of the bytes in place and leaves only the length wrong.
  longer.replace(longer.find("text 8"), 6, "text 9");
  EXPECT_FALSE(decodeRecoveryCopy(longer));
  EXPECT_FALSE(decodeRecoveryCopy("ixoed recovery copy 2\n" + whole.substr(whole.find('\n') + 1)));
}

TEST(RecoveryCopyNames, EachOwnerAndDeclineHasOneName) {
  const CopyName cases[] = {
      {{4242, 987654321}, std::nullopt},
      {{1, 0}, std::nullopt},
      {{4242, 987654321}, 1797702300},
  };
  for (const CopyName &name : cases) {
    const std::string entry = copyFileName(name);
    const std::optional<CopyName> back = parseCopyFileName(entry);
    ASSERT_TRUE(back) << entry;
    EXPECT_EQ(back->owner, name.owner);
    EXPECT_EQ(back->declinedAt, name.declinedAt);
  }
  // A round trip alone would still pass if the writer and the parser changed together. These
  // literals pin the names themselves, by which copies already on disk are found.
  EXPECT_EQ(copyFileName({{4242, 99}, std::nullopt}), "ixoed-4242-99.recovery");
  EXPECT_EQ(copyFileName({{4242, 99}, 7}), "ixoed-4242-99-declined-7.recovery");
  // A leading zero or a plus sign is refused, or two names could stand for one owner. The
  // unfinished new file beside a copy is refused too.
  for (const char *other : {"ixoed-4242.recovery", "ixoed-04242-99.recovery", "ixoed-+1-99.recovery",
                            "ixoed-1-2.recovery.abc.ixoed-new~", "ixoed-1-2-declined-.recovery",
                            "ixoed-1-2.recovery2", "prog.ixo", "ixoed-.recovery"})
    EXPECT_FALSE(parseCopyFileName(other)) << other;
}

TEST(RecoveryQuestion, NamesTheProgramAndTheTime) {
  const WallTime ended{2026, 12, 19, 17, 45};
  EXPECT_EQ(restoreQuestion("/home/a/prog.ixo", ended, false),
            "prog.ixo has changes that were not saved when ixoed ended at 17:45 on 19 Dec 2026. "
            "Restore them?");
  // Hours and minutes are padded to two digits and the day is not: 9, 5 and 3 give "09:05 on 3
  // Jan". The last argument adds the sentence about the file on disk.
  EXPECT_EQ(restoreQuestion("/home/a/prog.ixo", {2027, 1, 3, 9, 5}, true),
            "prog.ixo has changes that were not saved when ixoed ended at 09:05 on 3 Jan 2027. "
            "prog.ixo on disk was changed after that. Restore them?");
}

} // namespace
