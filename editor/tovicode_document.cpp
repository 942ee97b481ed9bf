#include "editor/tovicode.h"

// The program document of the main window: its name and caption, New, Open, Save, Save As,
// the save-changes and overwrite questions and the close query.

#include "core/documenttexts.h"
#include "editor/editorpane.h"
#include "editor/errordisplay.h"
#include "platform/filenames.h"
#include "platform/files.h"
#include "platform/messagebox.h"

#include <QListWidget>

namespace {

QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), utf8.size()); }

} // namespace

void TMainForm::SetProgramFileName(const QString &path) {
  ProgramFileName = path;
  // Qt takes "[*]" in a title for the place of its modified mark and drops it; written
  // twice it stands for itself, so a file named "*" shows as it is.
  QString caption = text(doctext::windowCaption(path.toStdString()));
  caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  setWindowTitle(caption);
}

void TMainForm::ResetProgram() {
  editWin->clearLines();
  editWin->setModifiedFlag(false);
  SetProgramFileName(QString());
}

void TMainForm::WriteProgramFile() {
  if (ProgramFileName.isEmpty()) return;
  editWin->saveToFile(fileSystemPath(ProgramFileName));
  editWin->setModifiedFlag(false);
}

int TMainForm::AskAboutFile(const QString &path, const QString &questionFormat) {
  return msgbox::askYesNoCancel(
      this, text(doctext::withFileName(questionFormat.toStdString(), path.toStdString())));
}

bool TMainForm::QuerySaveChanges() {
  if (ProgramFileName.isEmpty()) return true;
  if (!editWin->isModifiedFlag()) return true;
  switch (AskAboutFile(ProgramFileName, text(doctext::kSaveChanges))) {
  case 0:
    // Only a save that wrote the file lets the document go: a Save As answered No or
    // Cancel at its overwrite question keeps it, as a cancelled dialog does.
    return SaveProgram() == 0;
  case 2: return false;
  default: return true;
  }
}

int TMainForm::SaveProgram() {
  if (doctext::isUntitled(ProgramFileName.toStdString())) return SaveProgramAs();
  WriteProgramFile();
  return 0;
}

int TMainForm::SaveProgramAs() {
  const std::optional<QString> chosen = SaveDialog.execute(this);
  if (!chosen) return 2;
  const int answer = pathExists(fileSystemPath(*chosen))
                         ? AskAboutFile(*chosen, text(doctext::kOverwrite))
                         : 0;
  if (answer == 0) {
    SetProgramFileName(*chosen);
    WriteProgramFile();
  }
  return answer;
}

void TMainForm::OpenProgramFile(const QString &path) {
  if (!isRegularFile(fileSystemPath(path))) {
    msgbox::inform(this, text(doctext::withFileName(doctext::kCannotOpen, path.toStdString())));
    return;
  }
  errorListBox->clear();
  editWin->loadFromFile(fileSystemPath(path));
  SetProgramFileName(path);
  editWin->setFocus();
  // A file just opened counts as changed until it is saved.
  editWin->setModifiedFlag(true);
}

void TMainForm::NewConsoleApplication1Click() {
  runCommand(this, [this] { editWin->setWholeText(doctext::paneLines(doctext::kNewProgram)); });
}

void TMainForm::OpenMenuItemClick() {
  runCommand(this, [this] {
    if (!QuerySaveChanges()) return;
    const std::optional<QString> chosen = OpenDialog.execute(this);
    if (!chosen) return;
    OpenProgramFile(*chosen);
  });
}

void TMainForm::SaveMenuItemClick() {
  runCommand(this, [this] { SaveProgram(); });
}

void TMainForm::SaveAsMenuItemClick() {
  runCommand(this, [this] { SaveProgramAs(); });
}

void TMainForm::FormCloseQuery(bool &canClose) { canClose = QuerySaveChanges(); }
