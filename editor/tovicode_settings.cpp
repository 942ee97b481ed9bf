#include "editor/tovicode.h"

// The settings file and the run page commands of the main window; their flow is
// SettingsCommands' (core/settingscommands.h).

#include "editor/errordisplay.h"
#include "platform/filenames.h"

QString TMainForm::settingsFilePath() const { return qtFileName(settings_->settingsFile()); }

QString TMainForm::runPagePath() const { return qtFileName(settings_->runPagePath()); }

void TMainForm::setRunPagePath(const QString &path) {
  settings_->setRunPagePath(fileSystemPath(path));
}

void TMainForm::ReadSettings() { settings_->read(); }

void TMainForm::CurrentjavaSystem1Click() {
  runCommand(this, [this] { settings_->showCurrent(); });
}

void TMainForm::ConfigureIXOsystem1Click() {
  runCommand(this, [this] { settings_->configure(); });
}
