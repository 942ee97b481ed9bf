/*
 * Keeps a file system in memory, so that saving can be run against chosen failures, owners and
 * size limits. A path maps to an entry that holds either a shared node with the file's contents
 * or, for a link, the target's path. Opened files share the node with the entries, so what they
 * write shows under each hard link. Operations that can be made to fail ask failure() before they
 * change stored data and return its nonzero code. One counter, clock, stamps changes in place of
 * real time.
 */
#include "tests/core/fakefilesystem.h"

#include <algorithm>

namespace {

// "a/b/c" gives "a/b"; a path without a slash, or directly under the root, gives an empty folder.
std::string folderOf(const std::string &path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string nameOf(const std::string &path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

class FakeFile : public OpenedFile {
public:
  // The time is read through the member node_, since the parameter has been moved from by then.
  // This relies on node_ being declared before modifiedAtOpen_.
  FakeFile(FakeFileSystem &files, std::string path, std::shared_ptr<FakeFileSystem::Node> node)
      : files_(files), path_(std::move(path)), node_(std::move(node)), modifiedAtOpen_(node_->modified) {}
  int readAll(std::string *bytes) override {
    if (const int e = files_.failure("readAll", path_)) return e;
    *bytes = node_->bytes;
    return 0;
  }
  // Can write a part and still report an error. With a limit of 10, five bytes at 8 leave room for
  // 2: two are stored, done is 2 and the result is NoSpace.
  int writeAt(std::uint64_t at, std::string_view bytes, std::size_t *done) override {
    *done = 0;
    if (const int e = files_.failure("writeAt", path_)) return e;
    std::string &b = node_->bytes;
    // A write that would pass the size limit stops at it.
    const std::size_t room = at >= files_.maxFileSize ? 0 : files_.maxFileSize - at;
    const std::size_t n = std::min(bytes.size(), room);
    // A write that starts past the end fills the gap with zero bytes; replace() would throw if at
    // lay beyond the size.
    if (b.size() < at + n) b.resize(at + n, '\0');
    b.replace(at, n, bytes.substr(0, n));
    *done = n;
    node_->modified = ++files_.clock;
    return n < bytes.size() ? FakeFileSystem::NoSpace : 0;
  }
  int size(std::uint64_t *size) override {
    *size = node_->bytes.size();
    return 0;
  }
  int resize(std::uint64_t size) override {
    if (const int e = files_.failure("resize", path_)) return e;
    // Unlike writeAt, a size over the limit changes nothing at all.
    if (size > files_.maxFileSize) return FakeFileSystem::NoSpace;
    node_->bytes.resize(size, '\0');
    node_->modified = ++files_.clock;
    return 0;
  }
  int flush() override { return files_.failure("flush", path_); }
  int takeOwnerOf(const FileFacts &old) override {
    if (const int e = files_.failure("takeOwnerOf", path_)) return e;
    // Checked before the user is, so an ordinary user succeeds when owner and group already agree.
    if (node_->owner == old.owner && node_->group == old.group) return 0;
    // Only the superuser gives a file away.
    if (files_.user != 0) return FakeFileSystem::Denied;
    node_->owner = old.owner;
    node_->group = old.group;
    return 0;
  }
  int takeModeOf(const FileFacts *old) override {
    if (const int e = files_.failure("takeModeOf", path_)) return e;
    // Without an old file to copy from, the mode becomes 0644, in place of the 0600 that createNew
    // gives.
    node_->mode = old ? old->mode : 0644;
    return 0;
  }
  // Undoes the stamps of writes made since the open; the clock itself is not turned back.
  int putBackTimes() override {
    node_->modified = modifiedAtOpen_;
    return 0;
  }
  int identity(FileIdentity *id) override {
    id->exists = true;
    id->device = 1;
    id->inode = node_->inode;
    id->size = node_->bytes.size();
    id->modified = node_->modified;
    return 0;
  }
  // The file counts as closed even when the close fails, so a second call returns 0 and does not
  // ask for a failure again.
  int close() override { return closed_ ? 0 : (closed_ = true, files_.failure("close", path_)); }

private:
  // A reference, so the file system must outlive its opened files.
  FakeFileSystem &files_;
  std::string path_;
  // Shared ownership keeps the contents alive after the name is removed or replaced.
  std::shared_ptr<FakeFileSystem::Node> node_;
  std::int64_t modifiedAtOpen_;
  bool closed_ = false;
};

} // namespace

// Paths are stored with forward slashes, so both spellings of a path reach the same entry.
std::string FakeFileSystem::normal(const std::string &path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

// Putting onto an existing path makes a new node with a new inode. Other hard links and files
// already open keep the old one.
void FakeFileSystem::put(const std::string &path, const std::string &bytes, std::uint32_t mode) {
  auto node = std::make_shared<Node>();
  node->bytes = bytes;
  node->mode = mode;
  node->inode = nextInode_++;
  node->modified = ++clock;
  entries_[normal(path)] = Entry{node, {}};
}

void FakeFileSystem::hardLink(const std::string &existing, const std::string &path) {
  // Copying the entry shares its node, which is what makes the two names one file. at() throws if
  // the first name is not there.
  entries_[normal(path)] = entries_.at(normal(existing));
}

void FakeFileSystem::symlink(const std::string &target, const std::string &path) {
  // The null node marks a link. The target need not exist, and is looked up as a full path, not
  // relative to the link's folder.
  entries_[normal(path)] = Entry{nullptr, normal(target)};
}

void FakeFileSystem::fifo(const std::string &path) {
  put(path, "");
  entries_[normal(path)].node->fifo = true;
}

// Follows links; null when they lead nowhere or go in a ring.
FakeFileSystem::Node *FakeFileSystem::node(const std::string &path) {
  const auto it = entries_.find(realPath(path));
  return it == entries_.end() ? nullptr : it->second.node.get();
}

// Lists direct children only. The folder is compared as text, so it must come without a trailing
// slash.
std::vector<std::string> FakeFileSystem::names(const std::string &folder) const {
  std::vector<std::string> found;
  for (const auto &[path, entry] : entries_)
    if (folderOf(path) == normal(folder)) found.push_back(nameOf(path));
  return found;
}

std::string FakeFileSystem::realPath(const std::string &given) {
  std::string path = normal(given);
  // The bound ends a ring of links. The path returned may then still name a link, so callers check
  // for a missing entry and for a null node.
  for (int hops = 0; hops < 8; ++hops) {
    const auto it = entries_.find(path);
    if (it == entries_.end() || it->second.node) return path;
    path = it->second.linkTarget;
  }
  return path;
}

int FakeFileSystem::facts(const std::string &path, FileFacts *facts) {
  *facts = FileFacts{};
  if (const int e = failure("facts", path)) return e;
  const auto it = entries_.find(realPath(path));
  // A missing file is no error: the result is 0 with the facts just reset.
  if (it == entries_.end() || !it->second.node) return 0;
  const Node &n = *it->second.node;
  facts->exists = true;
  facts->regular = !n.fifo;
  facts->anyWriteBit = (n.mode & 0222) != 0;
  facts->writable = facts->anyWriteBit;
  // The file's own entry counts as one, so more than one means a hard link. Symbolic links have no
  // node and are not counted.
  facts->linked = std::count_if(entries_.begin(), entries_.end(), [&](const auto &e) {
                    return e.second.node == it->second.node;
                  }) > 1;
  facts->owner = n.owner;
  facts->group = n.group;
  facts->mode = n.mode;
  return 0;
}

int FakeFileSystem::identity(const std::string &given, FileIdentity *id) {
  *id = FileIdentity{};
  const std::string path = normal(given);
  const auto named = entries_.find(path);
  if (named == entries_.end()) return 0;
  // This describes the name itself, while the fields from exists on describe the file it leads to.
  // A link to nothing still reports isLink and its resolved path.
  id->isLink = !named->second.node;
  id->resolved = realPath(path);
  const Node *n = node(path);
  if (!n) return 0;
  id->exists = true;
  id->device = 1;
  id->inode = n->inode;
  id->size = n->bytes.size();
  id->modified = n->modified;
  return 0;
}

int FakeFileSystem::createNew(const std::string &given, std::unique_ptr<OpenedFile> *file) {
  const std::string path = normal(given);
  if (const int e = failure("createNew", path)) return e;
  if (nameOf(path).size() > 255) return NameTooLong;
  if (foldersTakingNoNewFile.count(folderOf(path))) return Denied;
  // Anything there, a link included, is never followed.
  if (entries_.count(path)) return Exists;
  // put() sets no owner, so the new file is given to the current user afterwards.
  put(path, "", 0600);
  Entry &made = entries_[path];
  made.node->owner = user;
  made.node->group = user;
  *file = std::make_unique<FakeFile>(*this, path, made.node);
  return 0;
}

// The old bytes stay until they are written over or resized away.
int FakeFileSystem::openToRewrite(const std::string &given, std::unique_ptr<OpenedFile> *file) {
  const std::string path = normal(given);
  if (const int e = failure("openToRewrite", path)) return e;
  const auto it = entries_.find(path);
  if (it == entries_.end()) return NotFound;
  if (!it->second.node) return Broken;  // never through a link
  if (it->second.node->fifo) return NotRegular;
  *file = std::make_unique<FakeFile>(*this, path, it->second.node);
  return 0;
}

// The failure is looked up by the destination. The node moves with its inode, so the destination
// then identifies as the file moved there.
int FakeFileSystem::replace(const std::string &from, const std::string &to, bool) {
  if (const int e = failure("replace", to)) return e;
  const auto it = entries_.find(normal(from));
  if (it == entries_.end()) return NotFound;
  entries_[normal(to)] = it->second;
  entries_.erase(it);
  return 0;
}

// Takes away the name alone: a link goes without its target, and other hard links remain.
int FakeFileSystem::remove(const std::string &path) {
  if (const int e = failure("remove", path)) return e;
  return entries_.erase(normal(path)) ? 0 : NotFound;
}

std::vector<std::string> FakeFileSystem::entries(const std::string &folder) { return names(folder); }

// Reports nothing. Only a regular file that is marked stale and belongs to the current user goes;
// links and FIFOs stay.
void FakeFileSystem::removeLeftover(const std::string &given) {
  const auto it = entries_.find(normal(given));
  if (it != entries_.end() && it->second.node && !it->second.node->fifo && it->second.node->stale &&
      it->second.node->owner == user)
    entries_.erase(it);
}

SaveErrorKind FakeFileSystem::kindOf(int error) const {
  switch (error) {
  case Exists: return SaveErrorKind::Exists;
  case Denied: return SaveErrorKind::Denied;
  case NameTooLong: return SaveErrorKind::NameTooLong;
  case NotRegular: return SaveErrorKind::NotRegular;
  case Busy: return SaveErrorKind::Busy;
  // Codes without a kind of their own end here, such as NoSpace and NotFound.
  default: return SaveErrorKind::Other;
  }
}
