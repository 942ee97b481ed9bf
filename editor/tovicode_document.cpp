#include "editor/tovicode.h"

// The document commands of the main window: New, Open, Save, Save As and the close query.
// Their rules are ProgramDocument's (core/document.h); the names turn into the file system's
// bytes here.

#include "core/documenttexts.h"
#include "editor/editorpane.h"
#include "editor/errordisplay.h"
#include "platform/filenames.h"
#include "platform/files.h"

QString TMainForm::programFileName() const { return qtFileName(document_->fileName()); }

void TMainForm::SetProgramFileName(const QString &path) {
  document_->setFileName(fileSystemPath(path));
}

void TMainForm::OpenProgramFile(const QString &path) { document_->open(fileSystemPath(path)); }

void TMainForm::NewConsoleApplication1Click() {
  runCommand(this, [this] { editWin_->setWholeText(doctext::paneLines(doctext::kNewProgram)); });
}

void TMainForm::OpenMenuItemClick() {
  runCommand(this, [this] {
    if (!document_->querySaveChanges()) return;
    const std::optional<std::string> chosen = documentPort_->chooseFileToOpen();
    if (!chosen) return;
    document_->open(*chosen);
  });
}

void TMainForm::SaveMenuItemClick() {
  runCommand(this, [this] { document_->save(); });
}

void TMainForm::SaveAsMenuItemClick() {
  runCommand(this, [this] { document_->saveAs(); });
}

void TMainForm::OpenDroppedFile(const QString &path) {
  runCommand(this, [&] {
    if (!document_->querySaveChanges()) return;
    document_->open(fileSystemPath(path));
  });
}

bool TMainForm::RestoreProgram(const RecoveryCopy &copy) {
  bool restored = false;
  runCommand(this, [&] {
    if (!document_->querySaveChanges()) return;
    LineBreakStyle style = LineBreakStyle::CrLf;
    const std::string lines = lfLineBreaks(copy.text, &style);
    if (isRegularFile(copy.programPath)) {
      document_->open(copy.programPath);
    } else {
      // Nothing to read the style from: the copy was written in the file's.
      document_->setFileName(copy.programPath);
      editWin_->setLineBreakStyle(style);
    }
    editWin_->setWholeText(lines);
    editWin_->setModifiedFlag(true);
    restored = true;
  });
  return restored;
}

void TMainForm::FormCloseQuery(bool &canClose) { canClose = document_->querySaveChanges(); }
