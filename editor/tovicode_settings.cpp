#include "editor/tovicode.h"

// The settings file and the run page commands of the main window.

#include "core/pathparts.h"
#include "core/settingsfile.h"
#include "editor/errordisplay.h"
#include "platform/messagebox.h"
#include "platform/filenames.h"

#include <QFile>
#include <QFileInfo>

namespace {
QString text(const std::string &utf8) { return QString::fromStdString(utf8); }
} // namespace

QString TMainForm::settingsFilePath() const {
  // Joined as bytes: a start folder whose name is not UTF-8 keeps it (platform/filenames.h).
  return qtFileName(joinPath(fileSystemPath(startFolder_), settings::kFileName));
}

void TMainForm::ReadSettings() {
  runPagePath_.clear();
  runPagePath_ = qtFileName(settings::readRunPagePath(fileSystemPath(settingsFilePath())));
}

void TMainForm::CurrentjavaSystem1Click() {
  runCommand(this, [this] {
    msgbox::show(this, text(settings::currentSystemText(runPagePath_.toStdString())));
  });
}

void TMainForm::ConfigureIXOsystem1Click() {
  runCommand(this, [this] {
    if (!msgbox::askYesNo(this, text(settings::configureQuestion()))) return;
    OpenDialogExe.setFileName(QString());
    // It starts where the configured page lies (the sample page beside the editor at first).
    OpenDialogExe.setStartFolder(runPagePath_.isEmpty() ? QString()
                                                        : QFileInfo(runPagePath_).absolutePath());
    OpenDialogExe.setTitle(QString::fromLatin1(settings::kChooseTitle.data(),
                                               static_cast<qsizetype>(settings::kChooseTitle.size())));
    const std::optional<QString> chosen = OpenDialogExe.execute(this);
    if (!chosen) return;
    runPagePath_ = *chosen;
    msgbox::show(this, text(settings::configureConfirmation(runPagePath_.toStdString())));
    settings::writeRunPagePath(fileSystemPath(settingsFilePath()),
                               fileSystemPath(runPagePath_));
  });
}
