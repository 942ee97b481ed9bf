// The main window's side of a run's RunPort: the current folder, runixo.bat, and the batch
// started through the command interpreter with the window kept working during the wait.
#pragma once

#include "core/run/programrun.h"

class QWidget;

class WindowRunPort : public RunPort {
public:
  explicit WindowRunPort(QWidget *window) : window_(window) {}
  void show(const std::string &text) override;
  void changeFolder(const std::string &folder) override;
  void writeBatch(const std::string &name, const std::string &bytes) override;
  bool startAndWait(const std::string &fileName, std::string *reason) override;

private:
  QWidget *window_;
};
