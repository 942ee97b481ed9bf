// The main window: a switchboard that turns menu, button and pane events into calls of the
// document, settings, run, search and tool units.
#pragma once

#include "core/document.h"
#include "core/run/programrun.h"
#include "core/settingscommands.h"
#include "editor/documentpaneadapter.h"
#include "editor/documentportadapter.h"
#include "editor/recoverycopyadapter.h"
#include "editor/filedialog.h"
#include "editor/listingprint.h"
#include "editor/runportadapter.h"
#include "editor/searchuiadapter.h"
#include "editor/settingsportadapter.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>

#include <chrono>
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
class StatusText;

// The menu commands and the keys beyond the menus, each a typed member as a form designer
// would give them: tests and the modeless windows reach an action by its member.
struct MainFormActions {
  // File
  QAction *NewConsoleApplication1 = nullptr;
  QAction *OpenMenuItem = nullptr;
  QAction *SaveMenuItem = nullptr;
  QAction *SaveAsMenuItem = nullptr;
  QAction *ExitMenuItem = nullptr;
  // Edit
  QAction *CutMenuItem = nullptr;
  QAction *CopyMenuItem = nullptr;
  QAction *PasteMenuItem = nullptr;
  QAction *FindMenuItem = nullptr;
  QAction *FindNextMenu = nullptr;
  QAction *FindPreviousMenu = nullptr;
  QAction *ReplaceMenuItem = nullptr;
  QAction *UndoMenuItem = nullptr;
  // Tools
  QAction *LinesContaining1 = nullptr;
  QAction *BracketsCheck = nullptr;
  QAction *SpellCrossReference = nullptr;
  QAction *EmptyDisabled = nullptr;
  QAction *BiggerText = nullptr;
  QAction *SmallerText = nullptr;
  QAction *EmptyEnabled = nullptr;
  QAction *CurrentjavaSystem1 = nullptr;
  QAction *ConfigureIXOsystem1 = nullptr;
  // Help
  QAction *HelpToviDisplay = nullptr;
  QAction *AboutDisplay = nullptr;
  // Ctrl+N: taken by the File menu's title, does nothing.
  QAction *FileMenuShortcut = nullptr;
  // F9 runs, F1 opens the editor help, Ctrl+Tab and F6 move the focus between the pane and
  // the Run button.
  QAction *RunKey = nullptr;
  QAction *HelpKey = nullptr;
  QAction *FocusKey = nullptr;
  // Ctrl+G opens Go to Line (no menu item).
  QAction *GoToLineKey = nullptr;
  // Ctrl+P prints the program as a numbered listing.
  QAction *PrintKey = nullptr;
};

// The window's code, one file per feature (each holds the handlers named):
// tovicode.cpp: layout, menus, keys, FormCreate, the close; Exit, Cut, Copy, Paste, Undo, sizes.
// tovicode_document.cpp: New IXO Program, Open, Save, Save As, FormCloseQuery.
// tovicode_run.cpp: CompileButtonClick (the Run button and F9).
// tovicode_search.cpp: Find, Find Next, Find Previous, Replace and the search they run.
// tovicode_settings.cpp: ReadSettings, Current IXO System, Configure IXO system.
// tovicode_tools.cpp: Lines Containing, Brackets Check, Spell/Cross Reference.
// tovicode_viewers.cpp: the editor help and About.
class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  // `startFolder` is the folder the editor was started in: the settings file and the help
  // documents are found there, whatever folder a run makes current later.
  explicit TMainForm(const QString &startFolder, QWidget *parent = nullptr);
  ~TMainForm() override;

  QString startFolder() const { return startFolder_; }

  // Controls.
  EditorPane *pane() const { return editWin_; }
  QListWidget *messageList() const { return errorListBox_; }
  QToolBar *toolBar() const { return ToolBar1_; }
  QPushButton *runButton() const { return CompileButton_; }
  StatusText *statusText() const { return statusText_; }
  // The menu commands and keys.
  const MainFormActions &actions() const { return actions_; }
  // Ctrl+P's printer and print dialog, once Ctrl+P was pressed (else null).
  const ListingPrint *listingPrint() const { return listingPrint_.get(); }

  // The program document (core/document.h): the open file's name and the save rules.
  ProgramDocument &document() { return *document_; }
  // The open program file's full path, empty while none is named.
  QString programFileName() const;
  // The configured run page's full path, empty while none is configured.
  QString runPagePath() const;
  void setRunPagePath(const QString &path);

  // Document operations, as ProgramDocument has them.
  void SetProgramFileName(const QString &path);
  void ResetProgram() { document_->reset(); }
  // False when the person chose not to overwrite another program's change. Throws FileError.
  bool WriteProgramFile() { return document_->write(); }
  // Open's steps after the dialog: load an existing file, or say that it is not there.
  // Throws FileError when the file cannot be read.
  void OpenProgramFile(const QString &path);

  // Opens a file dropped onto the window as Open would open the file chosen in its dialog,
  // the save-changes question first.
  void OpenDroppedFile(const QString &path);
  // Puts a recovered copy into the pane as Open would open its program, the text then
  // modified; a program file that is gone is named without being read. False when the
  // save-changes question was cancelled or the file could not be read.
  bool RestoreProgram(const RecoveryCopy &copy);
  // The recovery copy of unsaved text.
  WindowRecoveryCopy &recovery() { return *recovery_; }

  // Where the settings file lies: in the folder the editor was started in.
  QString settingsFilePath() const;

  // The search state: SearchSettings, kept for the life of the window, and whether the next
  // search goes on from the caret, ContinueFromCaret (core/search/searchsettings.h).
  SearchSession &searchSession() { return search_; }
  // How long a search or replace run goes before its progress dialog shows.
  void setSearchProgressDelay(std::chrono::milliseconds delay) { searchProgressDelay_ = delay; }
  // Shows the Find (false) or Replace (true) dialog, stores its choices in SearchSettings
  // and runs the search.
  void RunSearchDialog(bool replace);
  // One find or one replace run with the stored settings.
  void DoSearchReplaceText(bool replace, bool backwards);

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
  // Asks for a line and goes there.
  void GoToLineKeyClick();
  // Brings the window forward with the caret at the start of `line` (from 1), the line
  // placed as Find places a match (a tool window leads here).
  void ShowProgramLine(long line);
  // The numbered listing of the pane's text through the print dialog.
  void PrintListing();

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
  EditorPane *editWin_ = nullptr;
  QListWidget *errorListBox_ = nullptr;
  QToolBar *ToolBar1_ = nullptr;
  QPushButton *CompileButton_ = nullptr;
  StatusText *statusText_ = nullptr;
  QSplitter *Splitter1_ = nullptr;
  MainFormActions actions_;
  std::unique_ptr<ListingPrint> listingPrint_;

  SearchSession search_;
  std::chrono::milliseconds searchProgressDelay_ = kSearchProgressDelay;

  // The file dialogs of the document and of the run page.
  FileDialog OpenDialog{FileDialog::Mode::Open, QStringLiteral("Open"),
                        QStringLiteral("IXO Files ( *.ixo )"), QStringLiteral("*.ixo")};
  FileDialog SaveDialog{FileDialog::Mode::Save, QStringLiteral("Save As"),
                        QStringLiteral("IXOfiles ( *.ixo )"), QStringLiteral("*.ixo")};
  FileDialog OpenDialogExe{FileDialog::Mode::Open, QStringLiteral("Open"),
                           QStringLiteral("html files (.html .htm)"),
                           QStringLiteral("*.html *.htm")};

  // The document, the run and the run page commands, with the window's side of them (made
  // once the controls are).
  std::unique_ptr<WindowDocumentPort> documentPort_;
  std::unique_ptr<WindowDocumentPane> documentPane_;
  std::unique_ptr<WindowRecoveryCopy> recovery_;
  std::unique_ptr<ProgramDocument> document_;
  std::unique_ptr<WindowRunPort> runPort_;
  std::unique_ptr<ProgramRun> run_;
  std::unique_ptr<WindowSettingsPort> settingsPort_;
  std::unique_ptr<SettingsCommands> settings_;
};
