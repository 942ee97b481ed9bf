// Names for the files a save makes beside another: "NAME.k3xq9z0a.ixoed-save~" for the new
// text, "NAME.k3xq9z0a.ixoed-backup~" for a copy of the old one, with a fresh random part on
// every call. Lower-case letters and digits only, so that two names differ on a file system
// that ignores case too. Creating the file exclusively is the caller's part.
#pragma once

#include <random>
#include <string>
#include <string_view>
#include <utility>

class TemporaryNames {
public:
  static constexpr std::string_view kSaveSuffix = ".ixoed-save~";
  static constexpr std::string_view kBackupSuffix = ".ixoed-backup~";

  explicit TemporaryNames(std::string path, std::string_view suffix = kSaveSuffix)
      : path_(std::move(path)), suffix_(suffix), random_(std::random_device{}()) {}

  std::string next() {
    std::string name = path_ + ".";
    for (int i = 0; i < kRandomLength; ++i) name += kLetters[random_() % (sizeof kLetters - 1)];
    return name + std::string(suffix_);
  }

  // Whether `entry`, a name in a folder, is one that next() gives for the temporary file of
  // `fileName` in the same folder.
  static bool isTemporaryOf(std::string_view entry, std::string_view fileName) {
    const size_t length = fileName.size() + 1 + kRandomLength + kSaveSuffix.size();
    if (entry.size() != length || entry.substr(0, fileName.size()) != fileName ||
        entry[fileName.size()] != '.' || entry.substr(length - kSaveSuffix.size()) != kSaveSuffix)
      return false;
    for (const char c : entry.substr(fileName.size() + 1, kRandomLength))
      if (std::string_view(kLetters).find(c) == std::string_view::npos) return false;
    return true;
  }

private:
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr int kRandomLength = 8;
  std::string path_;
  std::string_view suffix_;
  std::mt19937_64 random_;
};
