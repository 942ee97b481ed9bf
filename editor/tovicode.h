// The main window: a switchboard that turns menu, button and pane events into calls of the
// document, settings, run, search and tool units.
#pragma once

#include "editor/document.h"
#include "editor/documentports.h"
#include "editor/programrun.h"
#include "editor/runprocess.h"
#include "platform/filedialog.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>

#include <memory>
#include <string>

class EditorPane;
class QAction;
class QCloseEvent;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QToolBar;

class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  // `startFolder` is the folder the editor was started in: the settings file and the help
  // documents are found there, whatever folder a run makes current later.
  explicit TMainForm(const QString &startFolder, QWidget *parent = nullptr);
  ~TMainForm() override;

  QString startFolder() const { return startFolder_; }

  // Controls.
  EditorPane *editWin = nullptr;
  QListWidget *errorListBox = nullptr;
  QToolBar *ToolBar1 = nullptr;
  QPushButton *CompileButton = nullptr;
  QSplitter *Splitter1 = nullptr;

  // The program document (editor/document.h): the open file's name and the save rules.
  ProgramDocument &document() { return *document_; }
  // The open program file's full path, empty while none is named.
  QString programFileName() const { return document_->fileName(); }
  // The configured run page's full path, empty while none is configured.
  QString RunPagePath;

  // The file dialogs of the document and of the run page.
  FileDialog OpenDialog{FileDialog::Mode::Open, QStringLiteral("Open"),
                        QStringLiteral("IXO Files ( *.ixo )"), QStringLiteral("*.ixo")};
  FileDialog SaveDialog{FileDialog::Mode::Save, QStringLiteral("Save As"),
                        QStringLiteral("IXOfiles ( *.ixo )"), QStringLiteral("*.ixo")};
  FileDialog OpenDialogExe{FileDialog::Mode::Open, QStringLiteral("Open"),
                           QStringLiteral("html files (.html .htm)"),
                           QStringLiteral("*.html *.htm")};

  // Document operations, as ProgramDocument has them.
  void SetProgramFileName(const QString &path) { document_->setFileName(path); }
  void ResetProgram() { document_->reset(); }
  void WriteProgramFile() { document_->write(); }  // throws FileError
  bool QuerySaveChanges() { return document_->querySaveChanges(); }
  FileAnswer SaveProgram() { return document_->save(); }
  FileAnswer SaveProgramAs() { return document_->saveAs(); }
  // Open's steps after the dialog: load an existing file, or say that it is not there.
  // Throws FileError when the file cannot be read.
  void OpenProgramFile(const QString &path) { document_->open(path); }

  // Where the settings file lies: in the folder the editor was started in.
  QString settingsFilePath() const;

  // The menu actions, for tests and for the modeless windows' shortcuts.
  QAction *action(const QString &objectName) const;

  // Keys beyond the menus: F9 runs, F1 opens the editor help, Ctrl+Tab and F6 move the focus
  // between the pane and the Run button.
  QAction *RunKey = nullptr;
  QAction *HelpKey = nullptr;
  QAction *FocusKey = nullptr;

public slots:
  void FormCreate();
  void FormCloseQuery(bool &canClose);
  void EditWinSelectionChange();
  void CompileButtonClick();
  void NewConsoleApplication1Click();
  void OpenMenuItemClick();
  void SaveMenuItemClick();
  void SaveAsMenuItemClick();
  void ExitMenuItemClick();
  void CutMenuItemClick();
  void CopyMenuItemClick();
  void PasteMenuItemClick();
  void UndoMenuItemClick();
  void FindMenuItemClick();
  void FindNextMenuClick();
  void FindPreviousMenuClick();
  void ReplaceMenuItemClick();
  void LinesContaining1Click();
  void BracketsCheckClick();
  void SpellCrossReferenceClick();
  void BiggerTextClick();
  void SmallerTextClick();
  void CurrentjavaSystem1Click();
  void ConfigureIXOsystem1Click();
  void HelpToviDisplayClick();
  void AboutDisplayClick();
  // From the pane to the Run button, or from anywhere else back to the pane.
  void SwitchFocus();

protected:
  void closeEvent(QCloseEvent *event) override;
  QMenu *createPopupMenu() override;

private:
  void buildLayout();
  void buildMenus();
  void buildKeyboardReach();
  QAction *addKey(const char *name, const QList<QKeySequence> &keys, Qt::ShortcutContext context,
                  void (TMainForm::*handler)());
  void ReadSettings();

  QString startFolder_;
  // The document and the run, with the window's side of them (made once the controls are).
  std::unique_ptr<WindowDocumentPort> documentPort_;
  std::unique_ptr<WindowDocumentPane> documentPane_;
  std::unique_ptr<ProgramDocument> document_;
  std::unique_ptr<WindowRunPort> runPort_;
  std::unique_ptr<ProgramRun> run_;

public:

  // --- search state (tovicode_search.cpp) ---
public:
  // Whether the next search goes on from the caret (set by the search commands).
  bool ContinueFromCaret = false;
  // Shows the Find (false) or Replace (true) dialog, stores its choices in SearchSettings
  // (editor/searchstate.h) and runs the search.
  void RunSearchDialog(bool replace);
  // One find or one replace run with the stored settings.
  void DoSearchReplaceText(bool replace, bool backwards);
private:

  // --- tool windows (tovicode_tools.cpp) ---

  // --- viewers (tovicode_viewers.cpp) ---
};

// The main window, set when it is created.
extern TMainForm *MainForm;
