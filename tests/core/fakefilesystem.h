// An in-memory file system for the safe save's tests: files, hard links, symbolic links,
// FIFOs, folders that take no new file, a limit on names and on a file's size, owners, and a
// hook that makes any primitive fail. Paths use "/" ("\" is taken for it, as the Windows
// build's backup folder joins with it). Its errors are its own codes (FakeFileSystem::Error).
#pragma once

#include "platform/filesystem.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class FakeFileSystem : public FileSystem {
public:
  enum Error { Exists = 1, Denied, NameTooLong, NotRegular, Busy, NoSpace, NotFound, Broken };

  struct Node {
    std::string bytes;
    bool fifo = false;
    std::uint32_t owner = 1000, group = 1000, mode = 0644;
    std::uint64_t inode = 0;
    std::int64_t modified = 0;
    // Left by an earlier save more than a minute ago.
    bool stale = false;
  };
  struct Entry {
    std::shared_ptr<Node> node;  // null for a symbolic link
    std::string linkTarget;
  };

  // The primitive (its name, as in platform/filesystem.h) about to act on `path`: an error
  // code to fail with, or 0.
  std::function<int(const std::string &primitive, const std::string &path)> fault;
  std::set<std::string> foldersTakingNoNewFile;
  std::size_t maxFileSize = SIZE_MAX;
  std::uint32_t user = 1000;
  bool deniedMeansBusy = false;
  std::vector<int> pauses;

  // Set-up and looks.
  void put(const std::string &path, const std::string &bytes, std::uint32_t mode = 0644);
  void hardLink(const std::string &existing, const std::string &path);
  void symlink(const std::string &target, const std::string &path);
  void fifo(const std::string &path);
  Node *node(const std::string &path);  // through links; null when nothing is there
  std::string bytes(const std::string &path) { return node(path) ? node(path)->bytes : "(none)"; }
  // The names under `folder`, sorted.
  std::vector<std::string> names(const std::string &folder) const;

  int facts(const std::string &path, FileFacts *facts) override;
  int identity(const std::string &path, FileIdentity *identity) override;
  std::string realPath(const std::string &path) override;
  int createNew(const std::string &path, std::unique_ptr<OpenedFile> *file) override;
  int openToRewrite(const std::string &path, std::unique_ptr<OpenedFile> *file) override;
  int replace(const std::string &from, const std::string &to, bool toExists) override;
  int remove(const std::string &path) override;
  void flushFolder(const std::string &) override {}
  void makePrivateFolder(const std::string &folder) override { madeFolders.push_back(normal(folder)); }
  std::vector<std::string> entries(const std::string &folder) override;
  void removeLeftover(const std::string &path) override;
  SaveErrorKind kindOf(int error) const override;
  bool deniedMayBeBusy() const override { return deniedMeansBusy; }
  void pause(int milliseconds) override { pauses.push_back(milliseconds); }

  std::vector<std::string> madeFolders;
  std::int64_t clock = 1000;
  std::map<std::string, Entry> entries_;

  static std::string normal(const std::string &path);
  int failure(const std::string &primitive, const std::string &path) {
    return fault ? fault(primitive, normal(path)) : 0;
  }

private:
  std::uint64_t nextInode_ = 1;
};
