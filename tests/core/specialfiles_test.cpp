// Files that must be regular, given something else by another program or user: a FIFO (which
// would block a reader or a writer until its other end comes), a device (which never ends), a
// folder, or a file far too large. Each role says so, or takes it as missing, at once; nothing
// is written into the thing and it stays what it was.
#include "core/fileerror.h"
#include "core/run/runbatch.h"
#include "core/settingsfile.h"
#include "platform/files.h"
#include "tests/core/savedisk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

enum class Kind { Fifo, Device, Folder, Huge };

const char *nameOf(Kind k) {
  switch (k) {
  case Kind::Fifo: return "a FIFO";
  case Kind::Device: return "a link to /dev/zero";
  case Kind::Folder: return "a folder";
  case Kind::Huge: return "a 100 MB file";
  }
  return "";
}

void make(const fs::path &p, Kind k) {
  switch (k) {
  case Kind::Fifo: ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); break;
  case Kind::Device: fs::create_symlink("/dev/zero", p); break;
  case Kind::Folder: fs::create_directory(p); break;
  case Kind::Huge:
    // Sparse: takes no room, yet reads as 100 MB of zeros.
    std::ofstream(p, std::ios::binary) << "x";
    fs::resize_file(p, 100u << 20);
    break;
  }
}

// What a role makes of the thing at `path`: its result or its message.
using Role = std::function<std::string(const std::string &path)>;

std::string failureOf(const std::function<void()> &act) {
  try {
    act();
  } catch (const FileError &e) {
    return e.what();
  }
  return "no failure";
}

TEST(SpecialFiles, EachRoleRefusesOrIgnoresWhatIsNoRegularFile) {
  const fs::path dir = fs::temp_directory_path() / ("ixoed-special-" + std::to_string(::getpid()));
  const Role settingsFile = [](const std::string &p) {
    return "run page \"" + settings::readRunPagePath(p) + "\"";
  };
  const Role saveTarget = [](const std::string &p) {
    const std::string saved = saveOnDisk(p, "program");
    return saved == "saved" ? "no failure" : saved;
  };
  const Role runBatch = [](const std::string &p) {
    std::string refusal = "no refusal";
    runFilesAreNotLinks((fs::path(p).parent_path() / "a.ixo").string(), &refusal);
    return refusal + " | " + failureOf([&] { writeRunBatchFile(p, "batch"); });
  };
  const Role helpDocument = [](const std::string &p) {
    std::string bytes;
    int error = 0;
    switch (readRegularFile(p, 16u << 20, &bytes, &error)) {
    case RegularRead::Read: return std::string("read");
    case RegularRead::NotRegular: return std::string("not regular");
    case RegularRead::TooLarge: return std::string("too large");
    case RegularRead::Failed: return "failed " + std::to_string(error);
    }
    return std::string();
  };
  const auto notRegularSave = [&](const char *name) {
    return "Cannot save to\n" + (dir / name).string() +
           "\nbecause it is not a regular file (it is a folder, a FIFO or a device).";
  };
  const std::string batch = (dir / "runixo.bat").string();
  const std::string batchRefusal = notRegularRefusal(batch);
  const std::string linkRefusal = symbolicLinkRefusal(batch);
  const struct {
    const char *role;
    const char *name;
    Role act;
    Kind kind;
    std::string outcome;
  } rows[] = {
      {"settings file", "ixoed.ini", settingsFile, Kind::Fifo, "run page \"\""},
      {"settings file", "ixoed.ini", settingsFile, Kind::Device, "run page \"\""},
      {"settings file", "ixoed.ini", settingsFile, Kind::Folder, "run page \"\""},
      {"settings file", "ixoed.ini", settingsFile, Kind::Huge, "run page \"\""},
      {"save target", "p.ixo", saveTarget, Kind::Fifo, notRegularSave("p.ixo")},
      {"save target", "p.ixo", saveTarget, Kind::Device, notRegularSave("p.ixo")},
      {"save target", "p.ixo", saveTarget, Kind::Folder, notRegularSave("p.ixo")},
      {"run batch", "runixo.bat", runBatch, Kind::Fifo, batchRefusal + " | " + batchRefusal},
      {"run batch", "runixo.bat", runBatch, Kind::Device, linkRefusal + " | " + linkRefusal},
      // A folder cannot be opened for writing at all.
      {"run batch", "runixo.bat", runBatch, Kind::Folder, batchRefusal + " | File access denied"},
      {"help document", "helpfile.rtf", helpDocument, Kind::Fifo, "not regular"},
      {"help document", "helpfile.rtf", helpDocument, Kind::Device, "not regular"},
      {"help document", "helpfile.rtf", helpDocument, Kind::Folder, "not regular"},
      {"help document", "helpfile.rtf", helpDocument, Kind::Huge, "too large"},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(std::string(r.role) + " is " + nameOf(r.kind));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path p = dir / r.name;
    make(p, r.kind);
    const auto kind = fs::symlink_status(p).type();
    EXPECT_EQ(r.act(p.string()), r.outcome);
    // Still what it was, and nothing new beside it.
    EXPECT_EQ(fs::symlink_status(p).type(), kind);
    if (r.kind == Kind::Huge) {
      EXPECT_EQ(fs::file_size(p), 100u << 20);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  }
  fs::remove_all(dir);
}

} // namespace
