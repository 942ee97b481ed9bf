/*
 * Hands the run page commands' messages and questions to message boxes and their choice of page to
 * a file dialog, converting UTF-8 text to QString.
 */
#include "editor/settingsportadapter.h"

#include "core/settingsfile.h"
#include "editor/filedialog.h"
#include "editor/messagebox.h"

void WindowSettingsPort::show(const std::string &text) {
  msgbox::show(window_, QString::fromStdString(text));
}

bool WindowSettingsPort::ask(const std::string &text) {
  return msgbox::askYesNo(window_, QString::fromStdString(text));
}

std::optional<std::string> WindowSettingsPort::chooseRunPage(const std::string &currentRunPage) {
  // The dialog outlives each call, so a name left from an earlier choice is cleared first.
  runPageDialog_.setFileName(QString());
  // It starts where the configured page lies (the sample page beside the editor at first).
  runPageDialog_.setStartFolderOf(currentRunPage);
  const std::string_view title = settings::kChooseTitle;
  runPageDialog_.setTitle(
      QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size())));
  return runPageDialog_.chooseFileSystemPath(window_);
}
