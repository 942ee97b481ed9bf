#include "editor/settingsportadapter.h"

#include "core/settingsfile.h"
#include "platform/filedialog.h"
#include "platform/filenames.h"
#include "platform/messagebox.h"

#include <QFileInfo>

void WindowSettingsPort::show(const std::string &text) {
  msgbox::show(window_, QString::fromStdString(text));
}

bool WindowSettingsPort::ask(const std::string &text) {
  return msgbox::askYesNo(window_, QString::fromStdString(text));
}

std::optional<std::string> WindowSettingsPort::chooseRunPage(const std::string &currentRunPage) {
  runPageDialog_.setFileName(QString());
  // It starts where the configured page lies (the sample page beside the editor at first).
  runPageDialog_.setStartFolder(currentRunPage.empty()
                                    ? QString()
                                    : QFileInfo(qtFileName(currentRunPage)).absolutePath());
  const std::string_view title = settings::kChooseTitle;
  runPageDialog_.setTitle(
      QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size())));
  const std::optional<QString> chosen = runPageDialog_.execute(window_);
  if (!chosen) return std::nullopt;
  return fileSystemPath(*chosen);
}
