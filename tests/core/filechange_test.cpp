// What counts as a change behind the editor, from two looks at the same name.
#include "core/filechange.h"

#include <gtest/gtest.h>

namespace {

FileIdentity file() {
  FileIdentity id;
  id.exists = true;
  id.resolved = "/d/p.ixo";
  id.device = 3;
  id.inode = 41;
  id.size = 120;
  id.modified = 1'700'000'000'000'000'000;
  return id;
}

TEST(FileChange, EachDifferenceBetweenTwoLooksCounts) {
  const struct {
    const char *intent;
    void (*change)(FileIdentity &);
    FileChange expected;
  } rows[] = {
      {"the same file, untouched", [](FileIdentity &) {}, FileChange::None},
      // A program that writes in place within the clock's step keeps the time; the size shows it.
      {"only its size", [](FileIdentity &n) { n.size = 121; }, FileChange::Changed},
      {"only its time", [](FileIdentity &n) { n.modified += 1; }, FileChange::Changed},
      {"another file renamed over it", [](FileIdentity &n) { n.inode = 42; }, FileChange::Changed},
      {"another file system's file", [](FileIdentity &n) { n.device = 4; }, FileChange::Changed},
      {"removed", [](FileIdentity &n) { n = FileIdentity{}; n.resolved = "/d/p.ixo"; }, FileChange::Removed},
      {"a folder on the way leads elsewhere", [](FileIdentity &n) { n.resolved = "/e/p.ixo"; }, FileChange::Replaced},
      {"now a symbolic link", [](FileIdentity &n) { n.isLink = true; n.resolved = "/e/q.ixo"; }, FileChange::Relinked},
  };
  for (const auto &row : rows) {
    FileIdentity now = file();
    row.change(now);
    EXPECT_EQ(fileChangeSince(file(), now), row.expected) << row.intent;
  }
}

} // namespace
