// Fakes of the document's ports, and a document over them in a folder of its own: no window,
// no modal box.
#pragma once

#include "core/document.h"
#include "core/programfile.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

struct FakePort : DocumentPort {
  std::deque<FileAnswer> answers;          // to the questions, in turn
  std::deque<bool> confirmations;          // to the Yes/No warnings, in turn
  std::optional<std::string> openChoice, saveChoice;
  std::vector<std::string> asked, informed, warned;
  std::string caption;
  FileAnswer ask(const std::string &text) override {
    asked.push_back(text);
    const FileAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  void inform(const std::string &text) override { informed.push_back(text); }
  bool confirm(const std::string &text) override {
    warned.push_back(text);
    const bool yes = confirmations.front();
    confirmations.pop_front();
    return yes;
  }
  std::optional<std::string> chooseFileToOpen() override { return openChoice; }
  std::optional<std::string> chooseFileToSave() override { return saveChoice; }
  void showCaption(const std::string &c) override { caption = c; }
};

// Saves its text as the real pane does, through the safe save.
struct FakePane : DocumentPane {
  std::string text = "x\n";
  bool modified = false;
  std::vector<std::string> saves, loads;
  void clear() override { text.clear(); }
  void load(const std::string &path) override { loads.push_back(path); }
  FileIdentity save(const std::string &path) override {
    saves.push_back(path);
    FileIdentity written;
    writeFileSafely(path, text, &written);
    return written;
  }
  bool isModified() const override { return modified; }
  void setModified(bool m) override { modified = m; }
};

inline void put(const fs::path &p, const std::string &bytes) { std::ofstream(p, std::ios::binary) << bytes; }

inline std::string slurp(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh folder under the temporary one, removed with what it holds.
struct TemporaryFolder {
  fs::path dir;
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "ixoed-doc-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
  }
  ~TemporaryFolder() { fs::remove_all(dir); }
  TemporaryFolder(const TemporaryFolder &) = delete;
  TemporaryFolder &operator=(const TemporaryFolder &) = delete;
  std::string path(const char *name) const { return (dir / name).string(); }
};

// A document over the fakes, in a folder of its own.
struct DocumentTest : ::testing::Test {
  TemporaryFolder dir;
  FakePort port;
  FakePane pane;
  ProgramDocument doc{port, pane};
  std::string path(const char *name) const { return dir.path(name); }
  void touch(const char *name) { std::ofstream(path(name)) << "old"; }
};

