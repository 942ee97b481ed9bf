// Names for a temporary file beside another: "NAME.k3xq9z0a.ixoed-save~", with a fresh random
// part on every call. Lower-case letters and digits only, so that two names differ on a file
// system that ignores case too. Creating the file exclusively is the caller's part.
#pragma once

#include <random>
#include <string>
#include <utility>

class TemporaryNames {
public:
  explicit TemporaryNames(std::string path) : path_(std::move(path)), random_(std::random_device{}()) {}

  std::string next() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = path_ + ".";
    for (int i = 0; i < 8; ++i) name += kLetters[random_() % (sizeof kLetters - 1)];
    return name + ".ixoed-save~";
  }

private:
  std::string path_;
  std::mt19937_64 random_;
};
