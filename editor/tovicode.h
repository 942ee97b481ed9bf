// The main window: a switchboard that turns menu, button and pane events into calls of the
// document, settings, run, search and tool units.
#pragma once

#include "platform/filedialog.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>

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

  // Document state: the open program file's full path, empty while none is named.
  QString ProgramFileName;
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

  // Document operations. FileAnswer codes: 0 yes/written, 1 no, 2 cancel, 3 other.
  void SetProgramFileName(const QString &path);
  void ResetProgram();
  void WriteProgramFile();  // throws FileError
  int AskAboutFile(const QString &path, const QString &questionFormat);
  bool QuerySaveChanges();
  int SaveProgram();
  int SaveProgramAs();
  // Open's steps after the dialog: load an existing file, or say that it is not there.
  // Throws FileError when the file cannot be read.
  void OpenProgramFile(const QString &path);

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

  // --- run state (tovicode_run.cpp) ---
public:
  // One run: save, make the program folder current, write runixo.bat there, start it, wait.
  void runApplic();
  // The program folder: the folder part of ProgramFileName ("/" for the root folder).
  QString ToviWorkingDir() const;
  // Starts `fileName` through the command interpreter and returns when its process has ended
  // or the window has closed, processing events meanwhile; shows "Error running:" itself.
  void ExecuteAndWait(const QString &fileName);
private:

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
