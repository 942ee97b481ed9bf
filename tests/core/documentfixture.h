// Fakes of the document's ports, and a document over them in a folder of its own: no window,
// no modal box.
#pragma once

#include "core/document.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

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

// Hands its text to the document's save, as the real pane does; `saves` counts the saves.
struct FakePane : DocumentPane {
  std::string text = "x\n";
  bool modified = false;
  mutable std::vector<std::string> saves;
  std::vector<std::string> loads;
  void clear() override { text.clear(); }
  void load(const std::string &path) override { loads.push_back(path); }
  std::string fileBytes() const override {
    saves.push_back(text);
    return text;
  }
  bool isModified() const override { return modified; }
  void setModified(bool m) override { modified = m; }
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

