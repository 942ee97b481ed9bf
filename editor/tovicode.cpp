#include "editor/tovicode.h"

#include "core/codepage.h"
#include "core/documenttexts.h"
#include "core/pathparts.h"
#include "core/search/findreplace.h"
#include "core/settingsfile.h"
#include "editor/dlgGoToLine.h"
#include "editor/editorpane.h"
#include "editor/panetextbuffer.h"
#include "editor/partnames.h"
#include "editor/statustext.h"
#include "editor/errordisplay.h"
#include "editor/filedrop.h"
#include "editor/menuaccessibility.h"
#include "editor/messagebox.h"
#include "editor/windowfonts.h"
#include "editor/windowgrowth.h"
#include "platform/filenames.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

struct MenuEntry {
  const char *caption;    // "-" is a separator
  const char *name;       // the action's object name
  QAction *MainFormActions::*member;
  QKeySequence shortcut;
  void (TMainForm::*handler)();
};

} // namespace

TMainForm::TMainForm(const QString &startFolder, QWidget *parent)
    : QMainWindow(parent), startFolder_(startFolder) {
  setObjectName(QStringLiteral("MainForm"));
  buildLayout();
  documentPort_ = std::make_unique<WindowDocumentPort>(
      this, OpenDialog, SaveDialog, [this] { return document_ ? document_->fileName() : std::string(); });
  documentPane_ = std::make_unique<WindowDocumentPane>(editWin_, errorListBox_);
  recovery_ = std::make_unique<WindowRecoveryCopy>(
      this, editWin_, *documentPane_, [this] { return document_ ? document_->fileName() : std::string(); });
  document_ = std::make_unique<ProgramDocument>(*documentPort_, recovery_->documentPane());
  runPort_ = std::make_unique<WindowRunPort>(this);
  run_ = std::make_unique<ProgramRun>(*runPort_);
  settingsPort_ = std::make_unique<WindowSettingsPort>(this, OpenDialogExe);
  // Joined as bytes: a start folder whose name is not UTF-8 keeps it (platform/filenames.h).
  settings_ = std::make_unique<SettingsCommands>(
      *settingsPort_, joinPath(fileSystemPath(startFolder_), settings::kFileName));
  buildMenus();
  new FileDrop(this, editWin_->viewport(), [this](const QString &file) { OpenDroppedFile(file); });
  // Sizes given to a splitter that has no geometry yet are rescaled later: lay out first.
  layout()->activate();
  const int paneHeight = windowgrowth::px(456);
  Splitter1_->setSizes({paneHeight, Splitter1_->height() - Splitter1_->handleWidth() - paneHeight});
  Splitter1_->setAccessibleName(QStringLiteral("Program and messages"));
  nameWindowParts(this);
  FormCreate();
}

TMainForm::~TMainForm() = default;

namespace {

// A toolbar whose items start at its very corner: the style's margin and frame width,
// which a toolbar puts around its items (and puts back when the style changes), are left
// out.
class FlushToolBar : public QToolBar {
public:
  explicit FlushToolBar(QWidget *parent) : QToolBar(parent) { flush(); }

protected:
  void changeEvent(QEvent *event) override {
    QToolBar::changeEvent(event);
    if (event->type() == QEvent::StyleChange) flush();
  }

private:
  void flush() {
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
  }
};

} // namespace

void TMainForm::buildLayout() {
  // The outer size is 861 x 638 with a Windows frame (8-pixel borders, 30-pixel caption);
  // the client area keeps its designed size whatever frame the desktop draws.
  resize(windowgrowth::px(861 - 16), windowgrowth::px(638 - 38));
  setFont(windowfonts::dialogFont(11));

  ToolBar1_ = new FlushToolBar(this);
  ToolBar1_->setObjectName(QStringLiteral("ToolBar1"));
  // The toolbar holds the Run button: it stays where it is, always shown (no toggle in a
  // context menu, see createPopupMenu).
  ToolBar1_->setMovable(false);
  ToolBar1_->setFloatable(false);
  ToolBar1_->setFixedHeight(33);
  // The Run button sits at the toolbar's left edge, 2 below its top: on a holder as high
  // as the toolbar, which the flush toolbar lays out at its corner (a toolbar's own layout
  // would centre the button in its height).
  auto *runHolder = new QWidget(ToolBar1_);
  runHolder->setFixedSize(75, 33);
  CompileButton_ = new QPushButton(QStringLiteral("Run"), runHolder);
  CompileButton_->setObjectName(QStringLiteral("CompileButton"));
  CompileButton_->setAccessibleName(QStringLiteral("Run"));
  CompileButton_->setGeometry(0, 2, 75, 22);
  CompileButton_->setFont(windowfonts::dialogFont(13));
  // Reached by Ctrl+Tab or F6 from the pane (Tab types blanks there).
  CompileButton_->setFocusPolicy(Qt::StrongFocus);
  ToolBar1_->addWidget(runHolder);
  addToolBar(Qt::TopToolBarArea, ToolBar1_);
  // The status text in the free space right of Run, level with the button.
  auto *statusHolder = new QWidget(ToolBar1_);
  statusHolder->setFixedSize(300, 33);
  ToolBar1_->addWidget(statusHolder);
  connect(CompileButton_, &QPushButton::clicked, this, &TMainForm::CompileButtonClick);

  Splitter1_ = new QSplitter(Qt::Vertical, this);
  Splitter1_->setObjectName(QStringLiteral("Splitter1"));
  Splitter1_->setHandleWidth(24);
  Splitter1_->setChildrenCollapsible(false);

  editWin_ = new EditorPane(Splitter1_);
  editWin_->setObjectName(QStringLiteral("editWin"));
  editWin_->setAccessibleName(QStringLiteral("Program"));
  errorListBox_ = new QListWidget(Splitter1_);
  errorListBox_->setObjectName(QStringLiteral("errorListBox"));
  errorListBox_->setAccessibleName(QStringLiteral("Messages"));
  errorListBox_->setFont(windowfonts::fixedFont(13));
  errorListBox_->setUniformItemSizes(true);
  // A list is 70 high at least by default: the designed 67 must fit, one item at least.
  errorListBox_->setMinimumHeight(16);
  errorListBox_->setStyleSheet(QStringLiteral("QListWidget::item { height: 16px; }"));
  Splitter1_->addWidget(editWin_);
  Splitter1_->addWidget(errorListBox_);
  // The pane keeps its height when the window is resized; the message list takes the rest.
  Splitter1_->setStretchFactor(0, 0);
  Splitter1_->setStretchFactor(1, 1);
  setCentralWidget(Splitter1_);

  statusText_ = new StatusText(editWin_, statusHolder);
  statusText_->setGeometry(16, 2, 284, 22);

  connect(editWin_, &EditorPane::OnChange, this, &TMainForm::EditWinSelectionChange);
  // On a desktop with a larger font, everything above grows with it.
  windowgrowth::grow(this);
}

void TMainForm::buildMenus() {
  const auto ctrl = [](int key) { return QKeySequence(Qt::CTRL | key); };
  struct Menu {
    const char *title;
    std::vector<MenuEntry> entries;
  };
  const std::vector<Menu> menus = {
      {"&File",
       {{"New IXO Program", "NewConsoleApplication1", &MainFormActions::NewConsoleApplication1,
          {}, &TMainForm::NewConsoleApplication1Click},
        {"&Open...", "OpenMenuItem", &MainFormActions::OpenMenuItem,
          ctrl(Qt::Key_O), &TMainForm::OpenMenuItemClick},
        {"-", nullptr, nullptr, {}, nullptr},
        {"&Save", "SaveMenuItem", &MainFormActions::SaveMenuItem,
          ctrl(Qt::Key_S), &TMainForm::SaveMenuItemClick},
        {"Save &As...", "SaveAsMenuItem", &MainFormActions::SaveAsMenuItem,
          {}, &TMainForm::SaveAsMenuItemClick},
        {"-", nullptr, nullptr, {}, nullptr},
        {"-", nullptr, nullptr, {}, nullptr},
        {"E&xit", "ExitMenuItem", &MainFormActions::ExitMenuItem,
          {}, &TMainForm::ExitMenuItemClick}}},
      {"&Edit",
       {{"Cu&t        Ctrl + X", "CutMenuItem", &MainFormActions::CutMenuItem,
          {}, &TMainForm::CutMenuItemClick},
        {"&Copy     Ctrl + C", "CopyMenuItem", &MainFormActions::CopyMenuItem,
          {}, &TMainForm::CopyMenuItemClick},
        {"&Paste     Ctrl + V", "PasteMenuItem", &MainFormActions::PasteMenuItem,
          {}, &TMainForm::PasteMenuItemClick},
        {"-", nullptr, nullptr, {}, nullptr},
        {"Find...", "FindMenuItem", &MainFormActions::FindMenuItem,
          QKeySequence(Qt::Key_F4), &TMainForm::FindMenuItemClick},
        {"Find Next", "FindNextMenu", &MainFormActions::FindNextMenu,
          QKeySequence(Qt::Key_F3), &TMainForm::FindNextMenuClick},
        {"Find Previous", "FindPreviousMenu", &MainFormActions::FindPreviousMenu,
          {}, &TMainForm::FindPreviousMenuClick},
        {"R&eplace...", "ReplaceMenuItem", &MainFormActions::ReplaceMenuItem,
          ctrl(Qt::Key_R), &TMainForm::ReplaceMenuItemClick},
        {"&Undo", "UndoMenuItem", &MainFormActions::UndoMenuItem,
          {}, &TMainForm::UndoMenuItemClick}}},
      {"&Tools",
       {{"Lines Containing...", "LinesContaining1", &MainFormActions::LinesContaining1,
          {}, &TMainForm::LinesContaining1Click},
        {"Brackets Check...", "BracketsCheck", &MainFormActions::BracketsCheck,
          {}, &TMainForm::BracketsCheckClick},
        {"Spell/Cross Reference...", "SpellCrossReference", &MainFormActions::SpellCrossReference,
          {}, &TMainForm::SpellCrossReferenceClick},
        {"", "EmptyDisabled", &MainFormActions::EmptyDisabled, {}, nullptr},
        {"Bigger Text", "BiggerText", &MainFormActions::BiggerText,
          {}, &TMainForm::BiggerTextClick},
        {"Smaller Text", "SmallerText", &MainFormActions::SmallerText,
          {}, &TMainForm::SmallerTextClick},
        {"", "EmptyEnabled", &MainFormActions::EmptyEnabled, {}, nullptr},
        {"Current IXO System", "CurrentjavaSystem1", &MainFormActions::CurrentjavaSystem1,
          {}, &TMainForm::CurrentjavaSystem1Click},
        {"Configure IXO system...", "ConfigureIXOsystem1", &MainFormActions::ConfigureIXOsystem1,
          {}, &TMainForm::ConfigureIXOsystem1Click}}},
      {"Help",
       {{"Help/about ixoed editor...", "HelpToviDisplay", &MainFormActions::HelpToviDisplay,
          {}, &TMainForm::HelpToviDisplayClick},
        {"About IXO Language...", "AboutDisplay", &MainFormActions::AboutDisplay,
          {}, &TMainForm::AboutDisplayClick}}},
  };

  for (const Menu &m : menus) {
    QMenu *menu = menuBar()->addMenu(QString::fromUtf8(m.title));
    // Adjacent separators each show (the File menu has two in a row).
    menu->setSeparatorsCollapsible(false);
    menu->setAccessibleName(QString::fromUtf8(m.title).remove(QLatin1Char('&')));
    for (const MenuEntry &e : m.entries) {
      if (QLatin1String(e.caption) == QLatin1String("-")) {
        menu->addSeparator();
        continue;
      }
      QAction *a = menu->addAction(QString::fromUtf8(e.caption));
      a->setObjectName(QString::fromUtf8(e.name));
      actions_.*e.member = a;
      if (!e.shortcut.isEmpty()) {
        a->setShortcut(e.shortcut);
        // Also from the editor's modeless windows; Qt blocks it while a modal box is open.
        a->setShortcutContext(Qt::ApplicationShortcut);
      }
      if (e.handler) {
        const auto handler = e.handler;
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
      } else if (e.member == &MainFormActions::EmptyDisabled) {
        a->setEnabled(false);
      }
      // The empty entries stay empty on screen; a screen reader says the group each opens.
      if (e.member == &MainFormActions::EmptyDisabled) nameMenuEntry(a, QStringLiteral("Text size"));
      if (e.member == &MainFormActions::EmptyEnabled) nameMenuEntry(a, QStringLiteral("IXO system"));
    }
  }

  // Ctrl+N belongs to the File menu's title, which has no command: it is taken and does nothing.
  auto *fileTitleShortcut = new QAction(this);
  fileTitleShortcut->setObjectName(QStringLiteral("FileMenuShortcut"));
  fileTitleShortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  fileTitleShortcut->setShortcutContext(Qt::ApplicationShortcut);
  addAction(fileTitleShortcut);
  actions_.FileMenuShortcut = fileTitleShortcut;

  buildKeyboardReach();
}

QAction *TMainForm::addKey(const char *name, const QList<QKeySequence> &keys,
                           Qt::ShortcutContext context, void (TMainForm::*handler)()) {
  auto *a = new QAction(this);
  a->setObjectName(QString::fromUtf8(name));
  a->setShortcuts(keys);
  a->setShortcutContext(context);
  connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  addAction(a);
  return a;
}

void TMainForm::buildKeyboardReach() {
  // Keys beyond the menus. F9 and F1 act like the menu shortcuts, also from the modeless
  // windows; focus moving stays within this window.
  actions_.RunKey = addKey("RunKey", {QKeySequence(Qt::Key_F9)}, Qt::ApplicationShortcut,
                           &TMainForm::CompileButtonClick);
  actions_.HelpKey = addKey("HelpKey", {QKeySequence(Qt::Key_F1)}, Qt::ApplicationShortcut,
                            &TMainForm::HelpToviDisplayClick);
  actions_.FocusKey =
      addKey("FocusKey", {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::Key_F6)},
             Qt::WindowShortcut, &TMainForm::SwitchFocus);
  actions_.GoToLineKey = addKey("GoToLineKey", {QKeySequence(Qt::CTRL | Qt::Key_G)},
                                Qt::WindowShortcut, &TMainForm::GoToLineKeyClick);
  actions_.PrintKey = addKey("PrintKey", {QKeySequence(Qt::CTRL | Qt::Key_P)}, Qt::WindowShortcut,
                             &TMainForm::PrintListing);
}

void TMainForm::PrintListing() {
  // The printer is set up on the first print: it asks the system for its printers.
  if (!listingPrint_) listingPrint_ = std::make_unique<ListingPrint>();
  runCommand(this, [this] {
    listingPrint_->print(this, programFileName(), cp1252::toUtf8(editWin_->wholeText()));
  });
}

void TMainForm::GoToLineKeyClick() {
  const int lines = static_cast<int>(editWin_->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
  TGoToLineDialog dialog(this, lines, static_cast<int>(editWin_->caretPlace().line));
  if (dialog.exec() != QDialog::Accepted) return;
  ShowProgramLine(dialog.line());
}

void TMainForm::ShowProgramLine(long line) {
  raise();
  activateWindow();
  editWin_->setFocus(Qt::OtherFocusReason);
  PaneTextBuffer buffer(*editWin_);
  goToLine(buffer, static_cast<int>(line - 1));
}

void TMainForm::SwitchFocus() {
  if (editWin_->hasFocus())
    CompileButton_->setFocus(Qt::ShortcutFocusReason);
  else
    editWin_->setFocus(Qt::ShortcutFocusReason);
}

QMenu *TMainForm::createPopupMenu() {
  // No context menu that could hide the toolbar (and with it the Run button).
  return nullptr;
}

void TMainForm::closeEvent(QCloseEvent *event) {
  // The desktop session ends: nobody answers a question, the recovery copy keeps the text.
  if (recovery_->endsUnattended()) {
    event->accept();
    return;
  }
  bool canClose = false;
  // A failed save inside the close query keeps the window open.
  runCommand(this, [&] { FormCloseQuery(canClose); });
  if (canClose) {
    recovery_->documentLetGo();
    event->accept();
  } else {
    event->ignore();
  }
}

void TMainForm::FormCreate() {
  ResetProgram();
  // The selection stays visible while the focus is in a dialog or another window.
  editWin_->SendScintilla(QsciScintillaBase::SCI_HIDESELECTION, 0UL);
  // A settings file that cannot be read is shown, and the start goes on.
  runCommand(this, [this] { ReadSettings(); });
}

// The change guard: while no program file is named, every edit is refused.
void TMainForm::EditWinSelectionChange() {
  runCommand(this, [this] {
    if (document_->isNamed()) return;
    msgbox::show(this, QString::fromStdString(std::string(doctext::kChangeGuard)));
    editWin_->setWholeText({});
  });
}

void TMainForm::ExitMenuItemClick() { close(); }
void TMainForm::CutMenuItemClick() { runCommand(this, [this] { editWin_->cutSelection(); }); }
void TMainForm::CopyMenuItemClick() { runCommand(this, [this] { editWin_->copySelection(); }); }
void TMainForm::PasteMenuItemClick() { runCommand(this, [this] { editWin_->pasteClipboard(); }); }
void TMainForm::UndoMenuItemClick() { runCommand(this, [this] { editWin_->undoLast(); }); }

namespace {
constexpr int kLargestTextSize = 22;
constexpr int kSmallestTextSize = 8;
} // namespace

void TMainForm::BiggerTextClick() {
  runCommand(this, [this] {
    if (editWin_->fontSize() >= kLargestTextSize) return;
    editWin_->setFontSize(editWin_->fontSize() + 1);
    editWin_->setFocus();
  });
}

void TMainForm::SmallerTextClick() {
  runCommand(this, [this] {
    if (editWin_->fontSize() <= kSmallestTextSize) return;
    editWin_->setFontSize(editWin_->fontSize() - 1);
    editWin_->setFocus();
  });
}
