#include "editor/tovicode.h"

#include "core/documenttexts.h"
#include "editor/editorpane.h"
#include "editor/errordisplay.h"
#include "platform/messagebox.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

TMainForm *MainForm = nullptr;

namespace {

struct MenuEntry {
  const char *caption;    // "-" is a separator
  const char *name;       // the action's object name
  QKeySequence shortcut;
  void (TMainForm::*handler)();
};

} // namespace

TMainForm::TMainForm(const QString &startFolder, QWidget *parent)
    : QMainWindow(parent), startFolder_(startFolder) {
  setObjectName(QStringLiteral("MainForm"));
  buildLayout();
  documentPort_ = std::make_unique<WindowDocumentPort>(this, OpenDialog, SaveDialog);
  documentPane_ = std::make_unique<WindowDocumentPane>(editWin, errorListBox);
  document_ = std::make_unique<ProgramDocument>(*documentPort_, *documentPane_);
  runPort_ = std::make_unique<WindowRunPort>(this);
  run_ = std::make_unique<ProgramRun>(*runPort_);
  buildMenus();
  // Sizes given to a splitter that has no geometry yet are rescaled later: lay out first.
  layout()->activate();
  Splitter1->setSizes({456, Splitter1->height() - Splitter1->handleWidth() - 456});
  FormCreate();
}

TMainForm::~TMainForm() {
  if (MainForm == this) MainForm = nullptr;
}

namespace {

// The window font: a plain sans-serif face, 11 pixels high.
QFont windowFont(int pixels) {
  QFont f;
  for (const char *name : {"Liberation Sans", "DejaVu Sans"}) {
    if (QFontDatabase::hasFamily(QString::fromLatin1(name))) {
      f = QFont(QString::fromLatin1(name));
      break;
    }
  }
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixels);
  return f;
}

} // namespace

void TMainForm::buildLayout() {
  // The outer size is 861 x 638 with a Windows frame (8-pixel borders, 30-pixel caption);
  // the client area keeps its designed size whatever frame the desktop draws.
  resize(861 - 16, 638 - 38);
  setFont(windowFont(11));

  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  // The toolbar holds the Run button: it stays where it is, always shown (no toggle in a
  // context menu, see createPopupMenu).
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setFixedHeight(33);
  CompileButton = new QPushButton(QStringLiteral("Run"), ToolBar1);
  CompileButton->setObjectName(QStringLiteral("CompileButton"));
  CompileButton->setAccessibleName(QStringLiteral("Run"));
  CompileButton->setFixedSize(75, 22);
  CompileButton->setFont(windowFont(13));
  // Reached by Ctrl+Tab or F6 from the pane (Tab types blanks there).
  CompileButton->setFocusPolicy(Qt::StrongFocus);
  ToolBar1->addWidget(CompileButton);
  addToolBar(Qt::TopToolBarArea, ToolBar1);
  connect(CompileButton, &QPushButton::clicked, this, &TMainForm::CompileButtonClick);

  Splitter1 = new QSplitter(Qt::Vertical, this);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(24);
  Splitter1->setChildrenCollapsible(false);

  editWin = new EditorPane(Splitter1);
  editWin->setObjectName(QStringLiteral("editWin"));
  editWin->setAccessibleName(QStringLiteral("Program"));
  errorListBox = new QListWidget(Splitter1);
  errorListBox->setObjectName(QStringLiteral("errorListBox"));
  errorListBox->setAccessibleName(QStringLiteral("Messages"));
  QFont listFont(QStringLiteral("Courier New"));
  listFont.setStyleHint(QFont::TypeWriter);
  listFont.setPixelSize(13);
  errorListBox->setFont(listFont);
  errorListBox->setUniformItemSizes(true);
  // A list is 70 high at least by default: the designed 67 must fit, one item at least.
  errorListBox->setMinimumHeight(16);
  errorListBox->setStyleSheet(QStringLiteral("QListWidget::item { height: 16px; }"));
  Splitter1->addWidget(editWin);
  Splitter1->addWidget(errorListBox);
  // The pane keeps its height when the window is resized; the message list takes the rest.
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  setCentralWidget(Splitter1);

  connect(editWin, &EditorPane::OnChange, this, &TMainForm::EditWinSelectionChange);
}

void TMainForm::buildMenus() {
  const auto ctrl = [](int key) { return QKeySequence(Qt::CTRL | key); };
  struct Menu {
    const char *title;
    std::vector<MenuEntry> entries;
  };
  const std::vector<Menu> menus = {
      {"&File",
       {{"New IXO Program", "NewConsoleApplication1", {}, &TMainForm::NewConsoleApplication1Click},
        {"&Open...", "OpenMenuItem", ctrl(Qt::Key_O), &TMainForm::OpenMenuItemClick},
        {"-", nullptr, {}, nullptr},
        {"&Save", "SaveMenuItem", ctrl(Qt::Key_S), &TMainForm::SaveMenuItemClick},
        {"Save &As...", "SaveAsMenuItem", {}, &TMainForm::SaveAsMenuItemClick},
        {"-", nullptr, {}, nullptr},
        {"-", nullptr, {}, nullptr},
        {"E&xit", "ExitMenuItem", {}, &TMainForm::ExitMenuItemClick}}},
      {"&Edit",
       {{"Cu&t        Ctrl + X", "CutMenuItem", {}, &TMainForm::CutMenuItemClick},
        {"&Copy     Ctrl + C", "CopyMenuItem", {}, &TMainForm::CopyMenuItemClick},
        {"&Paste     Ctrl + V", "PasteMenuItem", {}, &TMainForm::PasteMenuItemClick},
        {"-", nullptr, {}, nullptr},
        {"Find...", "FindMenuItem", QKeySequence(Qt::Key_F4), &TMainForm::FindMenuItemClick},
        {"Find Next", "FindNextMenu", QKeySequence(Qt::Key_F3), &TMainForm::FindNextMenuClick},
        {"Find Previous", "FindPreviousMenu", {}, &TMainForm::FindPreviousMenuClick},
        {"R&eplace...", "ReplaceMenuItem", ctrl(Qt::Key_R), &TMainForm::ReplaceMenuItemClick},
        {"&Undo", "UndoMenuItem", {}, &TMainForm::UndoMenuItemClick}}},
      {"&Tools",
       {{"Lines Containing...", "LinesContaining1", {}, &TMainForm::LinesContaining1Click},
        {"Brackets Check...", "BracketsCheck", {}, &TMainForm::BracketsCheckClick},
        {"Spell/Cross Reference...", "SpellCrossReference", {}, &TMainForm::SpellCrossReferenceClick},
        {"", "EmptyDisabled", {}, nullptr},
        {"Bigger Text", "BiggerText", {}, &TMainForm::BiggerTextClick},
        {"Smaller Text", "SmallerText", {}, &TMainForm::SmallerTextClick},
        {"", "EmptyEnabled", {}, nullptr},
        {"Current IXO System", "CurrentjavaSystem1", {}, &TMainForm::CurrentjavaSystem1Click},
        {"Configure IXO system...", "ConfigureIXOsystem1", {}, &TMainForm::ConfigureIXOsystem1Click}}},
      {"Help",
       {{"Help/about ixoed editor...", "HelpToviDisplay", {}, &TMainForm::HelpToviDisplayClick},
        {"About IXO Language...", "AboutDisplay", {}, &TMainForm::AboutDisplayClick}}},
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
      if (!e.shortcut.isEmpty()) {
        a->setShortcut(e.shortcut);
        // Also from the editor's modeless windows; Qt blocks it while a modal box is open.
        a->setShortcutContext(Qt::ApplicationShortcut);
      }
      if (e.handler) {
        const auto handler = e.handler;
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
      } else if (QLatin1String(e.name) == QLatin1String("EmptyDisabled")) {
        a->setEnabled(false);
      }
    }
  }

  // Ctrl+N belongs to the File menu's title, which has no command: it is taken and does nothing.
  auto *fileTitleShortcut = new QAction(this);
  fileTitleShortcut->setObjectName(QStringLiteral("FileMenuShortcut"));
  fileTitleShortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  fileTitleShortcut->setShortcutContext(Qt::ApplicationShortcut);
  addAction(fileTitleShortcut);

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
  RunKey = addKey("RunKey", {QKeySequence(Qt::Key_F9)}, Qt::ApplicationShortcut,
                  &TMainForm::CompileButtonClick);
  HelpKey = addKey("HelpKey", {QKeySequence(Qt::Key_F1)}, Qt::ApplicationShortcut,
                   &TMainForm::HelpToviDisplayClick);
  FocusKey = addKey("FocusKey", {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::Key_F6)},
                    Qt::WindowShortcut, &TMainForm::SwitchFocus);
}

void TMainForm::SwitchFocus() {
  if (editWin->hasFocus())
    CompileButton->setFocus(Qt::ShortcutFocusReason);
  else
    editWin->setFocus(Qt::ShortcutFocusReason);
}

QMenu *TMainForm::createPopupMenu() {
  // No context menu that could hide the toolbar (and with it the Run button).
  return nullptr;
}

QAction *TMainForm::action(const QString &objectName) const {
  return findChild<QAction *>(objectName);
}

void TMainForm::closeEvent(QCloseEvent *event) {
  bool canClose = false;
  // A failed save inside the close query keeps the window open.
  runCommand(this, [&] { FormCloseQuery(canClose); });
  if (canClose)
    event->accept();
  else
    event->ignore();
}

void TMainForm::FormCreate() {
  ResetProgram();
  // The selection stays visible while the focus is in a dialog or another window.
  editWin->SendScintilla(QsciScintillaBase::SCI_HIDESELECTION, 0UL);
  // A settings file that cannot be read is shown, and the start goes on.
  runCommand(this, [this] { ReadSettings(); });
}

// The change guard: while no program file is named, every edit is refused.
void TMainForm::EditWinSelectionChange() {
  runCommand(this, [this] {
    if (document_->isNamed()) return;
    msgbox::show(this, QString::fromStdString(std::string(doctext::kChangeGuard)));
    editWin->setWholeText({});
  });
}

void TMainForm::ExitMenuItemClick() { close(); }
void TMainForm::CutMenuItemClick() { runCommand(this, [this] { editWin->cutSelection(); }); }
void TMainForm::CopyMenuItemClick() { runCommand(this, [this] { editWin->copySelection(); }); }
void TMainForm::PasteMenuItemClick() { runCommand(this, [this] { editWin->pasteClipboard(); }); }
void TMainForm::UndoMenuItemClick() { runCommand(this, [this] { editWin->undoLast(); }); }

namespace {
constexpr int kLargestTextSize = 22;
constexpr int kSmallestTextSize = 8;
} // namespace

void TMainForm::BiggerTextClick() {
  runCommand(this, [this] {
    if (editWin->fontSize() >= kLargestTextSize) return;
    editWin->setFontSize(editWin->fontSize() + 1);
    editWin->setFocus();
  });
}

void TMainForm::SmallerTextClick() {
  runCommand(this, [this] {
    if (editWin->fontSize() <= kSmallestTextSize) return;
    editWin->setFontSize(editWin->fontSize() - 1);
    editWin->setFocus();
  });
}
