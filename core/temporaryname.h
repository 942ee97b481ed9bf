// Names for the files a save makes beside another: "NAME.k3xq9z0a.ixoed-save~" for the new
// text, "NAME.k3xq9z0a.ixoed-backup~" for a copy of the old one, with a fresh random part on
// every call. Lower-case letters and digits only, so that two names differ on a file system
// that ignores case too. Where NAME is so long that the name would pass the file systems'
// 255 bytes, NAME is cut (at a character's start) so that it fits: a save may go wherever the
// file's own name fits. Creating the file exclusively is the caller's part.
#pragma once

#include <random>
#include <string>
#include <string_view>
#include <utility>

class TemporaryNames {
public:
  static constexpr std::string_view kSaveSuffix = ".ixoed-save~";
  static constexpr std::string_view kBackupSuffix = ".ixoed-backup~";
  // The longest name in a folder on the file systems in use (ext4, NTFS in UTF-16 units,
  // which are never more than the UTF-8 bytes).
  static constexpr std::size_t kNameLimit = 255;

  // `folder` ends with its separator (or is empty); `fileName` is the name in it.
  TemporaryNames(std::string folder, std::string_view fileName, std::string_view suffix = kSaveSuffix)
      : start_(std::move(folder) + std::string(stem(fileName, suffix))), suffix_(suffix),
        random_(std::random_device{}()) {}

  std::string next() {
    std::string name = start_ + ".";
    for (int i = 0; i < kRandomLength; ++i) name += kLetters[random_() % (sizeof kLetters - 1)];
    return name + std::string(suffix_);
  }

  // Whether `entry`, a name in a folder, is one that next() gives for the temporary file of
  // `fileName` in the same folder.
  static bool isTemporaryOf(std::string_view entry, std::string_view fileName) {
    const std::string_view start = stem(fileName, kSaveSuffix);
    const size_t length = start.size() + 1 + kRandomLength + kSaveSuffix.size();
    if (entry.size() != length || entry.substr(0, start.size()) != start ||
        entry[start.size()] != '.' || entry.substr(length - kSaveSuffix.size()) != kSaveSuffix)
      return false;
    for (const char c : entry.substr(start.size() + 1, kRandomLength))
      if (std::string_view(kLetters).find(c) == std::string_view::npos) return false;
    return true;
  }

  // The part of `fileName` the names begin with: all of it, or as much as leaves room for
  // the rest, ending before a UTF-8 continuation byte.
  static std::string_view stem(std::string_view fileName, std::string_view suffix) {
    const size_t room = kNameLimit - 1 - kRandomLength - suffix.size();
    if (fileName.size() <= room) return fileName;
    size_t end = room;
    while (end > 0 && (static_cast<unsigned char>(fileName[end]) & 0xC0) == 0x80) --end;
    return fileName.substr(0, end);
  }

private:
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr int kRandomLength = 8;
  std::string start_;
  std::string_view suffix_;
  std::mt19937_64 random_;
};
