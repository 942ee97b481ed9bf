// The run page commands, Current IXO System and Configure, over the settings file. No widgets:
// the boxes and the file dialog come through SettingsPort, so the flow is tested with a fake.
// Paths are the file system's bytes with the system's separators; texts are UTF-8.
#pragma once

#include <optional>
#include <string>

// The boxes and the dialog the run page commands need from their window.
class SettingsPort {
public:
  virtual ~SettingsPort() = default;
  // A plain message box.
  virtual void show(const std::string &text) = 0;
  // A question box with Yes and No: true for Yes.
  virtual bool ask(const std::string &text) = 0;
  // The dialog that chooses a run page, with no name filled in, starting in the folder of
  // `currentRunPage` (empty: none configured): the chosen full path, or nothing when cancelled.
  virtual std::optional<std::string> chooseRunPage(const std::string &currentRunPage) = 0;
};

class SettingsCommands {
public:
  // `settingsFile` is where ixoed.ini lies: in the folder the editor was started in.
  SettingsCommands(SettingsPort &port, std::string settingsFile)
      : port_(port), settingsFile_(std::move(settingsFile)) {}

  const std::string &settingsFile() const { return settingsFile_; }
  // The configured run page's full path, empty while none is configured.
  const std::string &runPagePath() const { return runPagePath_; }
  void setRunPagePath(const std::string &path) { runPagePath_ = path; }

  // Takes the run page from the settings file (none when there is no file). Throws FileError
  // when the file exists but cannot be read; the run page is then none.
  void read();
  // Current IXO System: says which run page is configured.
  void showCurrent();
  // Configure: asks first, lets the person choose the run page, confirms it and writes it into
  // the settings file. A No or a cancelled dialog changes nothing. Throws FileError when the
  // file cannot be written; the chosen page is still the run page until the editor ends.
  void configure();

private:
  SettingsPort &port_;
  std::string settingsFile_;
  std::string runPagePath_;
};
