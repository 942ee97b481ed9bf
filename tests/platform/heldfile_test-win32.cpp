// The save while another program holds the file open with share mode 0 (holdfile.exe): a
// short hold is waited out, a long one fails with the system's explanation and leaves no
// file behind, and once it is let go the save succeeds.
#include "core/safesave.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::wstring besideThisProgram(const wchar_t *name) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return (fs::path(self).parent_path() / name).wstring();
}

// Runs holdfile.exe on a file for the life of the object. The constructor returns once the file
// can't be opened, or records a failure when its tries run out; the destructor waits for the
// process to end, so the hold is over when the scope closes.
struct Holder {
  PROCESS_INFORMATION process{};
  Holder(const fs::path &file, int milliseconds) {
    // Both paths are quoted so that spaces don't split them. CreateProcessW may write into its
    // command line, hence a mutable string.
    std::wstring line = L"\"" + besideThisProgram(L"holdfile.exe") + L"\" \"" + file.wstring() +
                        L"\" " + std::to_wstring(milliseconds);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    EXPECT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &start, &process));
    // Held once nobody else may open it.
    for (int i = 0; i < 500; ++i) {
      // The probe itself shares everything, so a refusal points to the other side's share mode.
      // 500 tries with 10 ms pauses give holdfile at least 5 s to start.
      const HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
      if (h == INVALID_HANDLE_VALUE) return;
      // Closed before the pause: holdfile asks for share mode 0, which it can't get while this
      // handle is open.
      CloseHandle(h);
      Sleep(10);
    }
    ADD_FAILURE() << "holdfile never held the file";
  }
  void wait() { WaitForSingleObject(process.hProcess, INFINITE); }
  ~Holder() {
    wait();
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
};

std::vector<std::string> namesIn(const fs::path &dir) {
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // directory_iterator promises no order, and the callers compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(HeldFile, AShortHoldIsWaitedOutALongOneFailsWithTheSystemsReason) {
  const fs::path dir = fs::temp_directory_path() / ("ixoed-held-" + std::to_string(GetCurrentProcessId()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "p.ixo";
  ASSERT_EQ(writeFileBytes(file.string(), "old", BinaryFile::Mode::Write), 0);
  const auto save = [&](const std::string &bytes) {
    return saveSafely(realFileSystem(), file.string(), bytes, (dir / "backups").string());
  };
  {
    // The file is already held when the save starts, so a success means the save kept trying until
    // the 300 ms were over.
    Holder holder(file, 300);
    const SaveResult r = save("after a short hold");
    EXPECT_TRUE(r.ok()) << saveFailureText(r, file.string());
  }
  std::string bytes;
  ASSERT_EQ(readFileBytes(file.string(), &bytes), 0);
  EXPECT_EQ(bytes, "after a short hold");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"p.ixo"});
  {
    Holder holder(file, 5000);
    const SaveResult r = save("during a long hold");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.busy);
    EXPECT_EQ(saveFailureText(r, file.string()),
              "I/O error 32\n" + systemErrorText(ERROR_SHARING_VIOLATION) + ".");
    // Neither the save's own temporary file nor one that ReplaceFileW made is left.
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"p.ixo"});
    // Share mode 0 shuts out readers too, so the old content can be checked only after holdfile
    // has exited. The destructor's second wait returns at once, because the handle of an ended
    // process stays signaled.
    holder.wait();
    ASSERT_EQ(readFileBytes(file.string(), &bytes), 0);
    EXPECT_EQ(bytes, "after a short hold");
    EXPECT_TRUE(save("once let go").ok());
  }
  ASSERT_EQ(readFileBytes(file.string(), &bytes), 0);
  EXPECT_EQ(bytes, "once let go");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"p.ixo"});
  fs::remove_all(dir);
}

} // namespace
