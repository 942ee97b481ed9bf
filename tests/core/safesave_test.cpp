// The safe save's algorithm on an in-memory file system: which way a file is saved, what a
// failure at each step leaves, the names it makes, and the retries while another program
// holds the file. (safesave_disk_test.cpp saves on the real file system.)
#include "core/safesave.h"
#include "tests/core/fakefilesystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

namespace {

const std::string kFile = "/d/p.ixo";
const std::string kBackups = "/cfg/backup";
const std::string kOld = "old text, longer than the new";
const std::string kNew = "new text";

using Names = std::vector<std::string>;

struct Save : ::testing::Test {
  FakeFileSystem files;
  void SetUp() override { files.put(kFile, kOld); }
  SaveResult save(const std::string &path = kFile, const std::string &bytes = kNew) {
    return saveSafely(files, path, bytes, kBackups);
  }
  // Fails `primitive` on `path` (any path when empty) `times` times (every time: -1).
  void failOn(const std::string &primitive, int error, int times = -1, const std::string &path = {}) {
    files.fault = [=, left = times](const std::string &p, const std::string &at) mutable {
      if (p != primitive || (!path.empty() && at != path) || left == 0) return 0;
      if (left > 0) --left;
      return error;
    };
  }
};

TEST_F(Save, ReplacesTheFileWithANewOneThatKeepsItsModeAndOwner) {
  files.node(kFile)->mode = 0640;
  files.node(kFile)->owner = 77;
  files.user = 0;
  const std::uint64_t oldInode = files.node(kFile)->inode;
  const SaveResult r = save();
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(files.bytes(kFile), kNew);
  EXPECT_NE(files.node(kFile)->inode, oldInode);
  EXPECT_EQ(files.node(kFile)->mode, 0640u);
  EXPECT_EQ(files.node(kFile)->owner, 77u);
  EXPECT_EQ(files.names("/d"), Names{"p.ixo"});
  // What the save says it wrote is what a look finds: its own write is no change later.
  FileIdentity now;
  files.identity(kFile, &now);
  EXPECT_EQ(r.written.inode, now.inode);
  EXPECT_EQ(r.written.modified, now.modified);
  EXPECT_EQ(r.written.size, kNew.size());
}

TEST_F(Save, ANewFileGetsTheDefaultMode) {
  ASSERT_TRUE(save("/d/new.ixo").ok());
  EXPECT_EQ(files.bytes("/d/new.ixo"), kNew);
  EXPECT_EQ(files.node("/d/new.ixo")->mode, 0644u);
}

// When a new file cannot stand for the old one, the old file is written in place, after a
// backup that is gone again afterwards.
TEST_F(Save, WritesInPlaceWhereAReplacementWouldNotKeepTheFile) {
  const struct {
    const char *intent;
    std::function<void(FakeFileSystem &)> prepare;
    Names backupFolder;  // made for the backup
  } rows[] = {
      {"a second hard link", [](FakeFileSystem &f) { f.hardLink(kFile, "/d/q.ixo"); }, {}},
      {"an owner the new file cannot get", [](FakeFileSystem &f) { f.node(kFile)->owner = 77; }, {}},
      {"a folder that takes no new file",
       [](FakeFileSystem &f) { f.foldersTakingNoNewFile.insert("/d"); }, {kBackups}},
  };
  for (const auto &row : rows) {
    FakeFileSystem f;
    f.put(kFile, kOld);
    row.prepare(f);
    const std::uint64_t inode = f.node(kFile)->inode;
    std::vector<std::string> created;
    f.fault = [&](const std::string &p, const std::string &at) {
      if (p == "createNew") created.push_back(at);
      return 0;
    };
    ASSERT_TRUE(saveSafely(f, kFile, kNew, kBackups).ok()) << row.intent;
    EXPECT_EQ(f.bytes(kFile), kNew) << row.intent;
    EXPECT_EQ(f.node(kFile)->inode, inode) << row.intent;
    EXPECT_EQ(f.madeFolders, row.backupFolder) << row.intent;
    // A backup was made (beside the file, or in the backup folder) and is gone again.
    EXPECT_TRUE(std::any_of(created.begin(), created.end(),
                            [](const std::string &n) { return n.ends_with(".ixoed-backup~"); }))
        << row.intent;
    EXPECT_TRUE(f.names(kBackups).empty()) << row.intent;
    for (const std::string &name : f.names("/d"))
      EXPECT_TRUE(name == "p.ixo" || name == "q.ixo") << row.intent << ": " << name;
  }
  FakeFileSystem f;
  f.put(kFile, kOld);
  f.hardLink(kFile, "/d/q.ixo");
  ASSERT_TRUE(saveSafely(f, kFile, kNew, kBackups).ok());
  EXPECT_EQ(f.bytes("/d/q.ixo"), kNew);
}

TEST_F(Save, ReadOnlyFilesAndWhatIsNoRegularFileAreRefusedUnwritten) {
  files.put("/d/ro.ixo", kOld, 0444);
  EXPECT_EQ(save("/d/ro.ixo").failure, SaveFailure::ReadOnly);
  EXPECT_EQ(files.bytes("/d/ro.ixo"), kOld);
  files.fifo("/d/fifo");
  EXPECT_EQ(save("/d/fifo").failure, SaveFailure::NotRegular);
  // Turned into one between the look and the write in place.
  files.hardLink(kFile, "/d/q.ixo");
  failOn("openToRewrite", FakeFileSystem::NotRegular);
  EXPECT_EQ(save().failure, SaveFailure::NotRegular);
  EXPECT_EQ(files.bytes(kFile), kOld);
  EXPECT_EQ(files.names("/d"), (Names{"fifo", "p.ixo", "q.ixo", "ro.ixo"}));
}

// A failure at any step of the replacement leaves the old file and no new one.
TEST_F(Save, AFailedReplacementLeavesTheOldFileAndNoTemporary) {
  for (const char *step : {"writeAt", "takeModeOf", "flush", "close", "replace"}) {
    FakeFileSystem f;
    f.put(kFile, kOld);
    f.fault = [&](const std::string &p, const std::string &) { return p == step ? FakeFileSystem::NoSpace : 0; };
    const SaveResult r = saveSafely(f, kFile, kNew, kBackups);
    EXPECT_EQ(r.failure, SaveFailure::System) << step;
    EXPECT_EQ(r.error, FakeFileSystem::NoSpace) << step;
    EXPECT_FALSE(r.busy) << step;
    EXPECT_EQ(f.bytes(kFile), kOld) << step;
    EXPECT_EQ(f.names("/d"), Names{"p.ixo"}) << step;
  }
}

// A replace that removed the old file and then failed (as ReplaceFileW may): the new text is
// the only copy left, and stays under its temporary name.
TEST_F(Save, AReplaceThatLostTheOldFileKeepsTheNewOne) {
  files.fault = [&](const std::string &p, const std::string &at) {
    if (p != "replace") return 0;
    files.entries_.erase(at);
    return int(FakeFileSystem::Broken);
  };
  EXPECT_EQ(save().error, FakeFileSystem::Broken);
  const Names left = files.names("/d");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left[0].ends_with(".ixoed-save~"));
  EXPECT_EQ(files.bytes("/d/" + left[0]), kNew);
}

// Written in place, a write cut off (a full disk, a size limit) or a failed flush puts the old
// bytes, length and time back and removes the backup; where even that fails the backup stays.
TEST_F(Save, AFailedWriteInPlacePutsTheOldFileBack) {
  const std::string longer(100, 'n');
  const struct {
    const char *intent;
    std::string bytes;
    std::size_t sizeLimit;
    const char *failing;
  } rows[] = {
      {"cut off at the size limit", longer, 40, nullptr},
      {"a shorter text whose cut fails", kNew, SIZE_MAX, "resize"},
      {"a flush that fails", longer, SIZE_MAX, "flush"},
  };
  for (const auto &row : rows) {
    FakeFileSystem f;
    f.put(kFile, kOld);
    f.hardLink(kFile, "/d/q.ixo");
    const std::int64_t time = f.node(kFile)->modified;
    f.maxFileSize = row.sizeLimit;
    bool failed = false;
    f.fault = [&](const std::string &p, const std::string &at) {
      // Only the write in place fails, once; the backup and the restore go through.
      if (!row.failing || p != row.failing || at != kFile || failed) return 0;
      failed = true;
      return int(FakeFileSystem::NoSpace);
    };
    const SaveResult r = saveSafely(f, kFile, row.bytes, kBackups);
    EXPECT_EQ(r.error, FakeFileSystem::NoSpace) << row.intent;
    EXPECT_EQ(f.bytes(kFile), kOld) << row.intent;
    EXPECT_EQ(f.node(kFile)->modified, time) << row.intent;
    EXPECT_EQ(f.names("/d"), (Names{"p.ixo", "q.ixo"})) << row.intent;
  }
  // Cut off, and the old bytes cannot go back: the backup holds them.
  files.hardLink(kFile, "/d/q.ixo");
  files.maxFileSize = 40;
  int writes = 0;
  files.fault = [&](const std::string &p, const std::string &at) {
    return p == "writeAt" && at == kFile && ++writes >= 2 ? int(FakeFileSystem::NoSpace) : 0;
  };
  EXPECT_EQ(save(kFile, std::string(100, 'n')).error, FakeFileSystem::NoSpace);
  const Names left = files.names("/d");
  ASSERT_EQ(left.size(), 3u);
  EXPECT_TRUE(left[1].ends_with(".ixoed-backup~"));
  EXPECT_EQ(files.bytes("/d/" + left[1]), kOld);
}

TEST_F(Save, NothingIsWrittenInPlaceWithoutABackup) {
  files.hardLink(kFile, "/d/q.ixo");
  files.fault = [](const std::string &p, const std::string &at) {
    return p == "writeAt" && at.ends_with(".ixoed-backup~") ? int(FakeFileSystem::NoSpace) : 0;
  };
  EXPECT_EQ(save().error, FakeFileSystem::NoSpace);
  EXPECT_EQ(files.bytes(kFile), kOld);
  EXPECT_EQ(files.names("/d"), (Names{"p.ixo", "q.ixo"}));
}

// Whatever stands at a fresh name (a planted link, a leftover) is never used: another name is.
TEST_F(Save, ANameThatIsTakenIsPassedOver) {
  failOn("createNew", FakeFileSystem::Exists, 3);
  ASSERT_TRUE(save().ok());
  EXPECT_EQ(files.bytes(kFile), kNew);
}

// The temporary file's and the backup's names fit wherever the file's own name fits, however
// long it is, on both ways of saving.
TEST_F(Save, NamesUpToTheLimitSaveBothWays) {
  for (const std::size_t length : {230u, 235u, 254u, 255u}) {
    for (const bool inPlace : {false, true}) {
      FakeFileSystem f;
      const std::string path = "/d/" + std::string(length - 4, 'n') + ".ixo";
      f.put(path, kOld);
      if (inPlace) f.hardLink(path, "/d/q.ixo");
      const SaveResult r = saveSafely(f, path, kNew, kBackups);
      EXPECT_TRUE(r.ok()) << length << (inPlace ? " in place" : " replaced");
      EXPECT_EQ(f.bytes(path), kNew) << length;
      EXPECT_EQ(f.names("/d").size(), inPlace ? 2u : 1u) << length;
      // The backup went beside the file, not to the backup folder.
      EXPECT_TRUE(f.madeFolders.empty()) << length;
    }
  }
  // A name cut where a character of several bytes starts, never within it.
  const std::string e = "\xC3\xA9";
  FakeFileSystem f;
  const std::string accented = "/d/" + std::string(1, 'a') + [&] {
    std::string s;
    while (s.size() < 250) s += e;
    return s;
  }() + ".ixo";
  f.put(accented, kOld);
  std::string temporary;
  f.fault = [&](const std::string &p, const std::string &at) {
    if (p == "createNew") temporary = at.substr(3);
    return 0;
  };
  ASSERT_TRUE(saveSafely(f, accented, kNew, kBackups).ok());
  EXPECT_LE(temporary.size(), 255u);
  EXPECT_EQ(temporary.substr(temporary.size() - 21, 1), ".");
  EXPECT_EQ(temporary[temporary.size() - 22], e[1]);
}

// Another program holding the file for a moment (a scanner, a preview): the save is tried
// again, pausing about a second in all, and a failure says that the file was held.
TEST_F(Save, AFileHeldByAnotherProgramIsTriedAgainForAboutASecond) {
  const int allPauses = std::accumulate(std::begin(kBusyPausesMs), std::end(kBusyPausesMs), 0);
  EXPECT_GE(allPauses, 800);
  EXPECT_LE(allPauses, 1200);

  failOn("replace", FakeFileSystem::Busy, 2);
  ASSERT_TRUE(save().ok());
  EXPECT_EQ(files.bytes(kFile), kNew);
  EXPECT_EQ(files.pauses, (std::vector<int>{kBusyPausesMs[0], kBusyPausesMs[1]}));

  // Held throughout: every try, then the failure, with nothing left behind.
  files.pauses.clear();
  files.put(kFile, kOld);
  int tries = 0;
  files.fault = [&](const std::string &p, const std::string &) {
    return p == "replace" ? (++tries, int(FakeFileSystem::Busy)) : 0;
  };
  const SaveResult held = save();
  EXPECT_EQ(held.failure, SaveFailure::System);
  EXPECT_TRUE(held.busy);
  EXPECT_EQ(tries, int(std::size(kBusyPausesMs)) + 1);
  EXPECT_EQ(files.pauses.size(), std::size(kBusyPausesMs));
  EXPECT_EQ(files.bytes(kFile), kOld);
  EXPECT_EQ(files.names("/d"), Names{"p.ixo"});

  // Written in place, held at the opening.
  files.pauses.clear();
  files.hardLink(kFile, "/d/q.ixo");
  failOn("openToRewrite", FakeFileSystem::Busy, 1);
  ASSERT_TRUE(save().ok());
  EXPECT_EQ(files.pauses.size(), 1u);
}

// "Access denied" counts as a hold only where the system says it may be one, and for a file
// that is there (a read-only one was refused before).
TEST_F(Save, AccessDeniedIsTriedAgainOnlyWhereItMayBeAHold) {
  for (const bool mayBeHold : {false, true}) {
    FakeFileSystem f;
    f.put(kFile, kOld);
    f.deniedMeansBusy = mayBeHold;
    int left = 1;
    f.fault = [&](const std::string &p, const std::string &) {
      return p == "replace" && left-- > 0 ? int(FakeFileSystem::Denied) : 0;
    };
    const SaveResult r = saveSafely(f, kFile, kNew, kBackups);
    EXPECT_EQ(r.ok(), mayBeHold);
    EXPECT_EQ(f.pauses.size(), mayBeHold ? 1u : 0u);
    EXPECT_EQ(f.bytes(kFile), mayBeHold ? kNew : kOld);
  }
}

TEST_F(Save, ThroughASymbolicLinkTheFileItNamesIsSaved) {
  files.symlink(kFile, "/d/link.ixo");
  const SaveResult r = save("/d/link.ixo");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(files.bytes(kFile), kNew);
  EXPECT_EQ(r.savedPath, kFile);
  EXPECT_TRUE(r.written.isLink);
  EXPECT_EQ(r.written.resolved, kFile);
  EXPECT_EQ(r.written.inode, files.node(kFile)->inode);
}

// After a save, what this user's earlier saves of the same file left is removed: only stale
// files of its temporary name.
TEST_F(Save, LeftoversOfEarlierSavesOfTheFileAreRemoved) {
  const auto leave = [&](const std::string &name, bool stale, std::uint32_t owner = 1000) {
    files.put("/d/" + name, "left");
    files.node("/d/" + name)->stale = stale;
    files.node("/d/" + name)->owner = owner;
  };
  leave("p.ixo.k3xq9z0a.ixoed-save~", true);
  leave("p.ixo.justnow0.ixoed-save~", false);
  leave("p.ixo.others00.ixoed-save~", true, 77);
  leave("q.ixo.k3xq9z0a.ixoed-save~", true);
  leave("p.ixo.k3xq9z0a.ixoed-backup~", true);
  leave("p.ixo.K3XQ9Z0A.ixoed-save~", true);
  ASSERT_TRUE(save().ok());
  EXPECT_EQ(files.names("/d"), (Names{"p.ixo", "p.ixo.K3XQ9Z0A.ixoed-save~",
                                      "p.ixo.justnow0.ixoed-save~", "p.ixo.k3xq9z0a.ixoed-backup~",
                                      "p.ixo.others00.ixoed-save~", "q.ixo.k3xq9z0a.ixoed-save~"}));
}

} // namespace
