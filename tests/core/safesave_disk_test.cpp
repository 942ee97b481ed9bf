// The save on a real file system, under its faults: each case saves in a child process
// (which may get a file-size limit or another user's identity) and then looks at the bytes
// on disk and at the folder, which must hold no temporary file afterwards.
#include "tests/core/savedisk.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <grp.h>
#include <thread>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kOtherUser = 65534;  // nobody
constexpr gid_t kOtherGroup = 65534;

using testsupport::put;
using testsupport::slurp;

struct stat statOf(const fs::path &p) {
  struct stat st {};
  ::lstat(p.c_str(), &st);
  return st;
}

std::vector<std::string> namesIn(const fs::path &dir) {
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The size limit used below lies between the old text and the new: the backup of the old
// text is made, and the write in place is cut off after it.
const std::string kOld = [] {
  std::string s;
  while (s.size() < 6000) s += "old line " + std::to_string(s.size()) + "\r\n";
  return s;
}();
const std::string kNew(100000, 'n');
constexpr rlim_t kSizeLimit = 8192;

struct Folder {
  fs::path dir;
  fs::path file() const { return dir / "p.ixo"; }
  // The saver's per-user folder, where backups go when the program's folder takes no file.
  fs::path config() const { return dir.string() + "-config"; }
  fs::path backups() const { return config() / "ixoed" / "backup"; }
};

struct SaveFault {
  const char *name;
  std::function<void(Folder &)> prepare;  // after p.ixo holds kOld
  rlim_t sizeLimit;                       // 0: none
  bool asOtherUser;                       // the child runs as nobody (only where we are root)
  bool needsRoot;
  const char *failure;                    // the error text, or nullptr when the save succeeds
  std::vector<std::string> namesAfter;    // the folder afterwards
  std::function<void(const Folder &)> check;
};

// Saves kNew to `path` in a child, whose per-user folder is `config`; returns "saved", the
// FileError's text, or how it died.
std::string saveInChild(const fs::path &path, rlim_t sizeLimit, bool asOtherUser,
                        const fs::path &config = {}) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    if (!config.empty()) ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    if (sizeLimit) {
      struct rlimit limit {};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = sizeLimit;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (asOtherUser &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0))
      ::_exit(3);
    const std::string result = saveOnDisk(path, kNew);
    const ssize_t n = ::write(out[1], result.data(), result.size());
    ::_exit(n == static_cast<ssize_t>(result.size()) ? 0 : 4);
  }
  ::close(out[1]);
  std::string result;
  char buf[256];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  if (WEXITSTATUS(status) != 0) return "child exit " + std::to_string(WEXITSTATUS(status));
  return result;
}

class SafeSave : public ::testing::TestWithParam<SaveFault> {
protected:
  void SetUp() override {
    folder.dir = fs::temp_directory_path() /
                 ("ixoed-save-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(folder.dir);
    fs::create_directories(folder.dir);
    fs::remove_all(folder.config());
    fs::create_directories(folder.config());
    // Another user may work in them (the cases that change user).
    ::chmod(folder.dir.c_str(), 0777);
    ::chmod(folder.config().c_str(), 0777);
  }
  void TearDown() override {
    ::chmod(folder.dir.c_str(), 0777);
    fs::remove_all(folder.dir);
    fs::remove_all(folder.config());
  }
  Folder folder;
};

TEST_P(SafeSave, KeepsTheFileWhole) {
  const SaveFault &c = GetParam();
  const bool root = ::geteuid() == 0;
  if (c.needsRoot && !root) GTEST_SKIP() << "needs root";
  put(folder.file(), kOld);
  ::chmod(folder.file().c_str(), 0666);
  if (c.prepare) c.prepare(folder);
  // An hour ago, so that any write shows in the time.
  const struct timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ::utimensat(AT_FDCWD, folder.file().c_str(), hourAgo, 0);
  const struct timespec before = statOf(folder.file()).st_mtim;

  const std::string result =
      saveInChild(folder.file(), c.sizeLimit, c.asOtherUser && root, folder.config());

  EXPECT_EQ(result, c.failure ? c.failure : "saved");
  EXPECT_EQ(slurp(folder.file()), c.failure ? kOld : kNew);
  // A failed save leaves the file as it was, its time included: else the editor would take
  // its own failed attempt for another program's change.
  if (c.failure) {
    EXPECT_EQ(statOf(folder.file()).st_mtim.tv_sec, before.tv_sec);
    EXPECT_EQ(statOf(folder.file()).st_mtim.tv_nsec, before.tv_nsec);
  }
  EXPECT_TRUE(S_ISREG(statOf(folder.file()).st_mode));
  ::chmod(folder.dir.c_str(), 0777);
  EXPECT_EQ(namesIn(folder.dir), c.namesAfter);
  // A backup made in the per-user folder is gone again.
  if (fs::exists(folder.backups())) {
    EXPECT_EQ(namesIn(folder.backups()), std::vector<std::string>{});
  }
  if (c.check) c.check(folder);
}

void link(const Folder &f) { fs::create_hard_link(f.file(), f.dir / "q.ixo"); }

void sameFileUnderBothNames(const Folder &f) {
  EXPECT_EQ(statOf(f.file()).st_ino, statOf(f.dir / "q.ixo").st_ino);
  EXPECT_EQ(statOf(f.file()).st_nlink, 2u);
  EXPECT_EQ(slurp(f.dir / "q.ixo"), slurp(f.file()));
}

const std::string kOldTemp = "p.ixo.ixoed-save~";

INSTANTIATE_TEST_SUITE_P(
    Faults, SafeSave,
    ::testing::Values(
        // The write stops at the limit (as on a full disk): the process lives on, the old file
        // stays and the new one is removed.
        SaveFault{"FileSizeLimit", nullptr, kSizeLimit, false, false, "Disk full", {"p.ixo"}, nullptr},
        // Written in place (a linked file), the cut-off write is undone.
        SaveFault{"FileSizeLimitInPlace", link, kSizeLimit, false, false, "Disk full",
                  {"p.ixo", "q.ixo"}, sameFileUnderBothNames},
        // A link planted at the name the save once used is neither followed nor replaced.
        SaveFault{"LinkAtOldTemporaryName",
                  [](Folder &f) {
                    put(f.dir / "victim", "victim");
                    fs::create_symlink(f.dir / "victim", f.dir / kOldTemp);
                  },
                  0, false, false, nullptr, {"p.ixo", kOldTemp, "victim"},
                  [](const Folder &f) {
                    EXPECT_EQ(slurp(f.dir / "victim"), "victim");
                    EXPECT_EQ(fs::read_symlink(f.dir / kOldTemp), f.dir / "victim");
                  }},
        // A dangling link: creating through it would make its target.
        SaveFault{"DanglingLinkAtOldTemporaryName",
                  [](Folder &f) { fs::create_symlink(f.dir / "made", f.dir / kOldTemp); },
                  0, false, false, nullptr, {"p.ixo", kOldTemp}, nullptr},
        // A read-only leftover of that name does not stop the save.
        SaveFault{"StaleReadOnlyLeftover",
                  [](Folder &f) {
                    put(f.dir / kOldTemp, "stale");
                    ::chmod((f.dir / kOldTemp).c_str(), 0444);
                  },
                  0, false, false, nullptr, {"p.ixo", kOldTemp},
                  [](const Folder &f) { EXPECT_EQ(slurp(f.dir / kOldTemp), "stale"); }},
        // No write bit for anyone: refused for every user, root included.
        SaveFault{"ReadOnlyFile", [](Folder &f) { ::chmod(f.file().c_str(), 0444); }, 0, false,
                  false, "File access denied", {"p.ixo"},
                  [](const Folder &f) { EXPECT_EQ(statOf(f.file()).st_mode & 07777, 0444u); }},
        SaveFault{"HardLinkKept", link, 0, false, false, nullptr, {"p.ixo", "q.ixo"},
                  sameFileUnderBothNames},
        // Root replaces the file and gives the new one the old owner, group and mode.
        SaveFault{"OwnerGroupAndModeKept",
                  [](Folder &f) {
                    EXPECT_EQ(::chown(f.file().c_str(), 12345, 23456), 0);
                    ::chmod(f.file().c_str(), 0640);
                  },
                  0, false, true, nullptr, {"p.ixo"},
                  [](const Folder &f) {
                    const struct stat st = statOf(f.file());
                    EXPECT_EQ(st.st_uid, 12345u);
                    EXPECT_EQ(st.st_gid, 23456u);
                    EXPECT_EQ(st.st_mode & 07777, 0640u);
                  }},
        // Another user may write the file but cannot give a new one its owner: written in place.
        SaveFault{"OwnerKeptWhenTheSaverCannotGiveIt",
                  [](Folder &f) { EXPECT_EQ(::chown(f.file().c_str(), 0, 0), 0); }, 0, true, true, nullptr,
                  {"p.ixo"},
                  [](const Folder &f) {
                    EXPECT_EQ(statOf(f.file()).st_uid, 0u);
                    EXPECT_EQ(statOf(f.file()).st_gid, 0u);
                  }},
        // A writable file in a folder that takes no new file is written in place, its
        // backup kept meanwhile in the per-user folder.
        SaveFault{"ReadOnlyFolderWritableFile",
                  [](Folder &f) { ::chmod(f.dir.c_str(), 0555); }, 0, true, false, nullptr,
                  {"p.ixo"},
                  [](const Folder &f) { EXPECT_TRUE(fs::exists(f.backups())); }},
        // What a save cut off by a crash left is removed by the next one: this user's files of
        // the temporary name, never another's, a link, a name of another pattern, or one
        // written within the last minute (a second editor's save under way).
        SaveFault{"LeftoverTemporariesOfThisUserRemoved",
                  [](Folder &f) {
                    put(f.dir / "p.ixo.k3xq9z0a.ixoed-save~", "cut off");
                    put(f.dir / "p.ixo.others00.ixoed-save~", "another user's");
                    EXPECT_EQ(::chown((f.dir / "p.ixo.others00.ixoed-save~").c_str(), kOtherUser, kOtherGroup), 0);
                    put(f.dir / "victim", "victim");
                    fs::create_symlink(f.dir / "victim", f.dir / "p.ixo.link0000.ixoed-save~");
                    put(f.dir / "q.ixo.k3xq9z0a.ixoed-save~", "q's");
                    put(f.dir / "p.ixo.k3xq9z0a.ixoed-backup~", "old bytes");
                    // All left two minutes ago, but for one save still under way.
                    const struct timespec before[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
                    for (const auto &e : fs::directory_iterator(f.dir))
                      ::utimensat(AT_FDCWD, e.path().c_str(), before, AT_SYMLINK_NOFOLLOW);
                    put(f.dir / "p.ixo.justnow0.ixoed-save~", "another save under way");
                  },
                  0, false, true, nullptr,
                  {"p.ixo", "p.ixo.justnow0.ixoed-save~", "p.ixo.k3xq9z0a.ixoed-backup~",
                   "p.ixo.link0000.ixoed-save~", "p.ixo.others00.ixoed-save~",
                   "q.ixo.k3xq9z0a.ixoed-save~", "victim"},
                  [](const Folder &f) { EXPECT_EQ(slurp(f.dir / "victim"), "victim"); }}),
    [](const auto &info) { return std::string(info.param.name); });

// A new file gets the process's default mode; a folder that takes none refuses it.
TEST(SafeSaveNewFile, GetsTheDefaultModeOrIsRefused) {
  const fs::path dir = fs::temp_directory_path() / ("ixoed-save-new-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ::chmod(dir.c_str(), 0777);
  const mode_t mask = ::umask(022);
  ::umask(mask);
  EXPECT_EQ(saveInChild(dir / "x.ixo", 0, false), "saved");
  EXPECT_EQ(slurp(dir / "x.ixo"), kNew);
  EXPECT_EQ(statOf(dir / "x.ixo").st_mode & 07777, 0666u & ~mask);
  ::chmod(dir.c_str(), 0555);
  EXPECT_EQ(saveInChild(dir / "y.ixo", 0, ::geteuid() == 0), "File access denied");
  ::chmod(dir.c_str(), 0777);
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"x.ixo"});
  fs::remove_all(dir);
}

// A name as long as the file system takes (255 bytes): its temporary file and its backup get
// shortened names beside it, so it saves when new, replaced, and written in place.
TEST(SafeSaveLongName, ANameOfTheLongestLengthSavesEveryWay) {
  Folder f{fs::temp_directory_path() / ("ixoed-save-long-" + std::to_string(::getpid()))};
  fs::remove_all(f.dir);
  fs::remove_all(f.config());
  fs::create_directories(f.dir);
  const fs::path file = f.dir / (std::string(251, 'n') + ".ixo");
  EXPECT_EQ(saveInChild(file, 0, false, f.config()), "saved");
  EXPECT_EQ(slurp(file), kNew);
  put(file, kOld);
  const ino_t inode = statOf(file).st_ino;
  EXPECT_EQ(saveInChild(file, 0, false, f.config()), "saved");
  EXPECT_EQ(slurp(file), kNew);
  EXPECT_NE(statOf(file).st_ino, inode);
  // With a second hard link it is written in place, its backup beside it meanwhile.
  fs::create_hard_link(file, f.dir / "q.ixo");
  put(file, kOld);
  EXPECT_EQ(saveInChild(file, 0, false, f.config()), "saved");
  EXPECT_EQ(slurp(f.dir / "q.ixo"), kNew);
  EXPECT_EQ(namesIn(f.dir), (std::vector<std::string>{file.filename(), "q.ixo"}));
  EXPECT_FALSE(fs::exists(f.backups()));
  fs::remove_all(f.dir);
  fs::remove_all(f.config());
}

// In a folder that takes no new file, a long name's backup goes to the per-user folder under
// a shortened name, and is gone afterwards.
TEST(SafeSaveLongName, InAFolderThatTakesNoNewFileTheBackupGoesToThePerUserFolder) {
    Folder f{fs::temp_directory_path() / ("ixoed-save-longro-" + std::to_string(::getpid()))};
  fs::remove_all(f.dir);
  fs::remove_all(f.config());
  fs::create_directories(f.dir);
  fs::create_directories(f.config());
  ::chmod(f.config().c_str(), 0777);
  const fs::path file = f.dir / (std::string(251, 'n') + ".ixo");
  put(file, kOld);
  ::chmod(file.c_str(), 0666);
  ::chmod(f.dir.c_str(), 0555);
  EXPECT_EQ(saveInChild(file, 0, ::geteuid() == 0, f.config()), "saved");
  EXPECT_EQ(slurp(file), kNew);
  ::chmod(f.dir.c_str(), 0777);
  EXPECT_EQ(namesIn(f.dir), std::vector<std::string>{file.filename()});
  ASSERT_TRUE(fs::exists(f.backups()));
  EXPECT_EQ(namesIn(f.backups()), std::vector<std::string>{});
  fs::remove_all(f.dir);
  fs::remove_all(f.config());
}

// Whether `dir` holds a backup with exactly `text` in it.
bool backupOf(const fs::path &dir, const std::string &text) {
  for (const auto &e : fs::directory_iterator(dir))
    if (e.path().string().ends_with(".ixoed-backup~") && fs::file_size(e.path()) == text.size() &&
        slurp(e.path()) == text)
      return true;
  return false;
}

// A save in place (here: of a file with two hard links) killed at any moment leaves the old
// text or the new text whole: in the file, or the old text in the backup beside it.
TEST(SafeSaveCrash, KilledInPlaceSavesLeaveTheOldOrTheNewTextWhole) {
  const fs::path dir = fs::temp_directory_path() / ("ixoed-save-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "p.ixo";
  std::string oldText, newText;
  while (oldText.size() < (1u << 20)) oldText += "old line " + std::to_string(oldText.size()) + "\r\n";
  while (newText.size() < (700u << 10)) newText += "new line " + std::to_string(newText.size()) + "\r\n";
  const auto restore = [&] {
    for (const auto &e : fs::directory_iterator(dir))
      if (e.path() != file && e.path().filename() != "q.ixo") fs::remove(e.path());
    std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc) << oldText;
  };
  restore();
  fs::create_hard_link(file, dir / "q.ixo");
  const auto save = [&] {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::_exit(saveOnDisk(file, newText) == "saved" ? 0 : 1);
    }
    return pid;
  };
  // How long one save takes here: the kills fall anywhere within it.
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  ::waitpid(save(), &status, 0);
  ASSERT_EQ(status, 0);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  ASSERT_EQ(slurp(file), newText);

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long> at(0, took.count() * 5 / 4);
  constexpr int kRounds = 30;
  int mixed = 0;
  for (int round = 0; round < kRounds; ++round) {
    restore();
    const pid_t pid = save();
    if (round % 2 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(at(random)));
    } else {
      // Every other kill falls once the file's first bytes are new: while it is written.
      const auto giveUp = std::chrono::steady_clock::now() + 2 * took;
      const int fd = ::open(file.c_str(), O_RDONLY);
      char first[3] = {'o'};
      while (::pread(fd, first, 3, 0) == 3 && first[0] == 'o' &&
             std::chrono::steady_clock::now() < giveUp) {
      }
      ::close(fd);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    const std::string text = slurp(file);
    EXPECT_EQ(slurp(dir / "q.ixo"), text) << "round " << round;
    if (text == oldText || text == newText) continue;
    ++mixed;
    EXPECT_TRUE(backupOf(dir, oldText)) << "round " << round << ": a mix of old and new text, and no backup";
  }
  std::cout << "cut off in the middle of the write: " << mixed << " of " << kRounds << "\n";
  fs::remove_all(dir);
}

// The temporary file of a save is never readable by another user, not even for a moment: a
// watcher of another user tries to open each one the moment it appears.
TEST(SafeSaveTemporary, NoOtherUserReadsTheTemporaryFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "the watcher must run as another user, which needs root";
  const fs::path dir = fs::temp_directory_path() / ("ixoed-save-watch-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ::chmod(dir.c_str(), 0777);
  const fs::path file = dir / "p.ixo";
  put(file, "secret");
  ::chmod(file.c_str(), 0600);
  int ready[2], report[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(report), 0);
  const pid_t watcher = ::fork();
  if (watcher == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0)
      ::_exit(3);
    const int watch = ::inotify_init1(0);
    if (watch < 0 || ::inotify_add_watch(watch, dir.c_str(), IN_CREATE) < 0) ::_exit(4);
    (void)!::write(ready[1], "r", 1);
    int seen = 0, opened = 0;
    alignas(inotify_event) char events[4096];
    for (bool done = false; !done;) {
      const ssize_t n = ::read(watch, events, sizeof events);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto *e = reinterpret_cast<const inotify_event *>(events + at);
        const std::string name = e->len ? e->name : "";
        if (name == "done") done = true;
        if (name.ends_with(".ixoed-save~")) {
          ++seen;
          const int fd = ::open((dir / name).c_str(), O_RDONLY);
          if (fd >= 0) {
            ++opened;
            ::close(fd);
          }
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    const std::string counts = std::to_string(seen) + " " + std::to_string(opened);
    (void)!::write(report[1], counts.data(), counts.size());
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(report[1]);
  char r;
  ASSERT_EQ(::read(ready[0], &r, 1), 1);
  for (int i = 0; i < 30; ++i) ASSERT_EQ(saveOnDisk(file, "secret " + std::to_string(i)), "saved");
  put(dir / "done", "");
  char counts[64] = {};
  ASSERT_GT(::read(report[0], counts, sizeof counts - 1), 0);
  int status = 0;
  ::waitpid(watcher, &status, 0);
  int seen = 0, opened = 0;
  std::istringstream(counts) >> seen >> opened;
  EXPECT_EQ(seen, 30);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(slurp(file), "secret 29");
  EXPECT_EQ(statOf(file).st_mode & 07777, 0600u);
  ::close(ready[0]);
  ::close(report[0]);
  fs::remove_all(dir);
}

} // namespace
