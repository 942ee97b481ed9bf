// The main window's side of the run page commands: its message boxes and the run page's file
// dialog. The texts and paths turn into Qt's here.
#pragma once

#include "core/settingscommands.h"

class FileDialog;
class QWidget;

class WindowSettingsPort : public SettingsPort {
public:
  WindowSettingsPort(QWidget *window, FileDialog &runPageDialog)
      : window_(window), runPageDialog_(runPageDialog) {}
  void show(const std::string &text) override;
  bool ask(const std::string &text) override;
  std::optional<std::string> chooseRunPage(const std::string &currentRunPage) override;

private:
  QWidget *window_;
  FileDialog &runPageDialog_;
};
