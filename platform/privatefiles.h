// Files only their owner may read, in a folder only its owner may enter: the per-user state
// the editor keeps between starts. Paths are the file system's bytes (UTF-8 on Windows);
// failures come back as system error codes (0: none), as in platform/files.h.
#pragma once

#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

// Makes `folder` and the missing folders on the way to it, each new one for its owner alone
// (mode 0700; on Windows the user's profile already keeps others out). Returns 0, or the
// system error with `*failed` set to the folder that could not be made.
int makePrivateFolders(const std::string &folder, std::string *failed);

// Writes `parts`, one after the other, to a new file beside `path` (created exclusively, mode 0600, never through a
// link), flushes it to disk and renames it over `path`, so `path` always holds a whole
// earlier or a whole new text. The new file is removed when anything fails. Returns 0 or the
// system error.
int replacePrivateFile(const std::string &path, std::initializer_list<std::string_view> parts);

// The ending of the new file's name ("NAME.k3xq9z0a.ixoed-new~").
inline constexpr std::string_view kUnfinishedPrivateSuffix = ".ixoed-new~";

// A fresh name for the new file of `path`: the path, a random part of lower-case letters and
// digits, the ending above. Creating it exclusively is the caller's part.
inline std::string unfinishedPrivateName(const std::string &path) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::string name = path + ".";
  for (int i = 0; i < 8; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name.append(kUnfinishedPrivateSuffix);
}

// Whether `entry`, a name in a folder, is a new file of replacePrivateFile's that a cut-off
// write left behind.
inline bool isUnfinishedPrivateFile(std::string_view entry) {
  return entry.size() > kUnfinishedPrivateSuffix.size() &&
         entry.substr(entry.size() - kUnfinishedPrivateSuffix.size()) == kUnfinishedPrivateSuffix;
}

// Removes the file at `path` (never a folder). Returns 0 or the system error; a missing file
// gives the system's "not found" error.
int removeFile(const std::string &path);

// Renames the file at `from` to `to`, replacing what is there. Returns 0 or the system error.
int renameFile(const std::string &from, const std::string &to);
