/*
 * Keeps the configured run page in memory and in step with the settings file, with each message
 * and question going through the port.
 */
#include "core/settingscommands.h"

#include "core/settingsfile.h"

void SettingsCommands::read() {
  // Cleared first, so that a throw from the read leaves no run page instead of the earlier one.
  runPagePath_.clear();
  runPagePath_ = settings::readRunPagePath(settingsFile_);
}

void SettingsCommands::showCurrent() { port_.show(settings::currentSystemText(runPagePath_)); }

void SettingsCommands::configure() {
  if (!port_.ask(settings::configureQuestion())) return;
  const std::optional<std::string> chosen = port_.chooseRunPage(runPagePath_);
  if (!chosen) return;
  // Set ahead of the write, which may throw: the choice then still holds in memory.
  runPagePath_ = *chosen;
  port_.show(settings::configureConfirmation(runPagePath_));
  settings::writeRunPagePath(settingsFile_, runPagePath_);
}
