// The main window driven as a person would: menus, keys, the pane, and the answers given to
// its boxes and file dialogs.
#include "core/fileerror.h"
#include "editor/editorpane.h"
#include "editor/errordisplay.h"
#include "editor/searchuiadapter.h"
#include "editor/startup.h"
#include "editor/tools/helpFormrtf.h"
#include "editor/tovicode.h"
#include "platform/filedialog.h"
#include "platform/filenames.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "tests/support/guitest.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDropEvent>
#include <QMimeData>
#include <QTextEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <Qsci/qscilexer.h>
#include <Qsci/qscilexerjava.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using guitest::put;
using guitest::slurp;

// Lines of every byte value but CR and LF, over more than 1 MB, each ended by CR LF.
QByteArray everyByteLines() {
  QByteArray line;
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') line += static_cast<char>(b);
  line += "\r\n";
  QByteArray lines;
  while (lines.size() < (1 << 20) + 4096) lines += line;
  return lines;
}

// The fixed text as a box shows it: CR LF as line breaks.
QString shown(const char *text) { return msgbox::displayText(QString::fromUtf8(text)); }

// Answers the modal boxes and file dialogs that a command opens, one after the other, in
// the order given. Each step acts on the next modal widget that appears.
class Modals {
public:
  Modals() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
  }
  ~Modals() { timer_.stop(); }

  // A message box: click `button`; its text is recorded.
  Modals &box(QMessageBox::StandardButton button) {
    steps_.push_back([this, button](QWidget *w) {
      auto *b = qobject_cast<QMessageBox *>(w);
      if (!b) return false;
      texts << b->text();
      b->button(button)->click();
      return true;
    });
    start();
    return *this;
  }
  // A file dialog: choose `path`, or cancel when it is empty.
  Modals &file(const QString &path, QString *startName = nullptr) {
    steps_.push_back([this, path, startName](QWidget *w) {
      auto *d = qobject_cast<QFileDialog *>(w);
      if (!d) return false;
      titles << d->windowTitle();
      filters << d->nameFilters().join(QLatin1Char('|'));
      if (startName) *startName = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
      if (path.isEmpty()) {
        d->reject();
      } else {
        d->selectFile(path);
        static_cast<QDialog *>(d)->accept();
      }
      return true;
    });
    start();
    return *this;
  }
  // Any other modal dialog: close it with Cancel.
  Modals &cancel() {
    steps_.push_back([](QWidget *w) {
      auto *d = qobject_cast<QDialog *>(w);
      if (!d) return false;
      d->reject();
      return true;
    });
    start();
    return *this;
  }
  bool done() const { return steps_.empty(); }

  QStringList texts;
  QStringList titles;
  QStringList filters;

private:
  void start() {
    if (!timer_.isActive()) timer_.start();
  }
  void poll() {
    if (steps_.empty()) return;
    QWidget *w = QApplication::activeModalWidget();
    if (!w || w == handled_.data()) return;
    if (steps_.front()(w)) {
      handled_ = w;
      steps_.pop_front();
    }
  }
  QTimer timer_;
  std::deque<std::function<bool(QWidget *)>> steps_;
  QPointer<QWidget> handled_;
};

const char *const kGuard =
    "You must either open an existing ixo file, or use New...\r\nto create a program of the "
    "required type.";

} // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<TMainForm> w;

  QString path(const QString &name) const { return dir->filePath(name); }
  EditorPane *pane() const { return w->pane(); }
  QByteArray paneBytes() const { return QByteArray::fromStdString(pane()->wholeText()); }

  void makeWindow(const QString &startFolder = {}) {
    w = std::make_unique<TMainForm>(startFolder.isEmpty() ? dir->path() : startFolder);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
  }
  using Action = QAction *MainFormActions::*;
  void trigger(Action action) {
    QAction *a = w->actions().*action;
    QVERIFY(a);
    a->trigger();
  }
  // Opens `name` (already written in the test folder) through the File menu.
  void openFile(const QString &name) {
    Modals m;
    m.file(path(name));
    trigger(&MainFormActions::OpenMenuItem);
    QVERIFY(m.done());
    QCOMPARE(w->programFileName(), path(name));
  }
  void typeInPane(const QString &text) {
    pane()->setFocus();
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, pane(), Qt::Key_unknown, QString(c), Qt::NoModifier);
  }

private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
  }
  void cleanup() {
    if (w) {
      // Nothing to ask about at the end of a test.
      w->pane()->setModifiedFlag(false);
      w.reset();
    }
    dir.reset();
  }

  // ---- window and pane ----

  void startsEmptyWithItsLayoutAndSettings() {
    makeWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("ixoed : []"));
    QCOMPARE(w->programFileName(), QString());
    QCOMPARE(paneBytes(), QByteArray());
    QVERIFY(!pane()->isModifiedFlag());
    QCOMPARE(w->runButton()->text(), QStringLiteral("Run"));
    QCOMPARE(w->runButton()->size(), QSize(75, 22));
    QCOMPARE(w->toolBar()->height(), 33);
    // At the toolbar's left edge, 2 below its top; the toolbar spans the window.
    QCOMPARE(w->runButton()->mapTo(w->toolBar(), QPoint(0, 0)), QPoint(0, 2));
    QCOMPARE(w->toolBar()->geometry(), QRect(0, w->menuBar()->height(), w->width(), 33));
    QCOMPARE(guitest::controlsOutside(w.get()), QStringList());
    QCOMPARE(pane()->height(), 456);
    // The designed outer size, 861 x 638, less a Windows frame (8-pixel borders, 30-pixel
    // caption): below the pane the message list gets what is left, 67 under a 20-pixel menu bar.
    QCOMPARE(w->size(), QSize(861 - 16, 638 - 38));
    QCOMPARE(w->messageList()->height(), 67 + 20 - w->menuBar()->height());

    // Resizing changes the message list, not the pane.
    const int listHeight = w->messageList()->height();
    w->resize(w->width(), w->height() + 100);
    QTRY_COMPARE(w->messageList()->height(), listHeight + 100);
    QCOMPARE(pane()->height(), 456);

    // The pane's settings.
    QCOMPARE(pane()->fontSize(), 10);
    QCOMPARE(pane()->tabWidth(), 4);
    QVERIFY(!pane()->indentationsUseTabs());
    QVERIFY(pane()->autoIndent());
    QCOMPARE(pane()->edgeColumn(), 80);
    QCOMPARE(pane()->edgeColor(), QColor(192, 192, 192));
    QCOMPARE(pane()->edgeMode(), QsciScintilla::EdgeLine);
    QCOMPARE(pane()->focusPolicy(), Qt::ClickFocus);
    QsciLexer *lexer = pane()->lexer();
    QVERIFY(qobject_cast<QsciLexerJava *>(lexer));
    QCOMPARE(lexer->color(QsciLexerJava::Comment), QColor(128, 0, 255));
    QCOMPARE(lexer->color(QsciLexerJava::CommentLine), QColor(128, 0, 255));
    QVERIFY(lexer->font(QsciLexerJava::CommentLine).italic());
    QCOMPARE(lexer->color(QsciLexerJava::DoubleQuotedString), QColor(0, 128, 0));
    QVERIFY(lexer->font(QsciLexerJava::CommentDoc).italic());
    QCOMPARE(lexer->color(QsciLexerJava::CommentDoc), pane()->palette().color(QPalette::Text));
    QVERIFY(lexer->font(QsciLexerJava::Keyword).bold());
    QCOMPARE(lexer->color(QsciLexerJava::Number), pane()->palette().color(QPalette::Text));
    const QString family = lexer->font(QsciLexerJava::Default).family();
    QVERIFY2(family == QLatin1String("Courier New") || family == QLatin1String("Liberation Mono"),
             qPrintable(family));
  }

  void menusCarryTheirCaptionsAndShortcuts() {
    makeWindow();
    QStringList titles;
    for (QAction *m : w->menuBar()->actions()) titles << m->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Tools", "Help"}));
    const struct {
      Action action;
      const char *caption;
      QKeySequence key;
    } entries[] = {
        {&MainFormActions::OpenMenuItem, "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {&MainFormActions::SaveMenuItem, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {&MainFormActions::CutMenuItem, "Cu&t        Ctrl + X", {}},
        {&MainFormActions::CopyMenuItem, "&Copy     Ctrl + C", {}},
        {&MainFormActions::FindMenuItem, "Find...", QKeySequence(Qt::Key_F4)},
        {&MainFormActions::FindNextMenu, "Find Next", QKeySequence(Qt::Key_F3)},
        {&MainFormActions::ReplaceMenuItem, "R&eplace...", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {&MainFormActions::ConfigureIXOsystem1, "Configure IXO system...", {}},
    };
    for (const auto &e : entries) {
      QAction *a = w->actions().*e.action;
      QVERIFY(a);
      QCOMPARE(a->text(), QString::fromUtf8(e.caption));
      QCOMPARE(a->shortcut(), e.key);
    }
    QVERIFY(!w->actions().EmptyDisabled->isEnabled());
    QVERIFY(w->actions().EmptyEnabled->isEnabled());
  }

  void gutterLabelsVisibleLinesWithFourDigits() {
    makeWindow();
    QByteArray text;
    for (int i = 0; i < 2000; ++i) text += "line\n";
    pane()->setWholeText(text.toStdString());
    pane()->labelVisibleLines();
    QCOMPARE(pane()->gutterLabel(0), QStringLiteral("0001"));
    QCOMPARE(pane()->gutterLabel(9), QStringLiteral("0010"));
    // Lines far below the view are not labelled.
    QCOMPARE(pane()->gutterLabel(1900), QString());
    pane()->setFirstVisibleLine(1500);
    pane()->labelVisibleLines();
    QCOMPARE(pane()->gutterLabel(1500), QStringLiteral("1501"));
    // The gutter keeps its size when the text grows.
    const int gutter = pane()->marginWidth(0);
    w->BiggerTextClick();
    QCOMPARE(pane()->marginWidth(0), gutter);
  }

  // Labels of more than four digits get the room they need, the space around them unchanged;
  // smaller numbers keep their four digits.
  void gutterWidensForLongLabels() {
    makeWindow();
    w->SetProgramFileName(path("p.ixo"));  // no guard
    const auto numbers = [this](const char *label) {
      return static_cast<int>(pane()->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                                    QsciScintillaBase::STYLE_LINENUMBER, label));
    };
    const auto linesOf = [](int n) { return std::string(static_cast<size_t>(n - 1), '\n'); };
    pane()->setWholeText(linesOf(9999));
    const int four = pane()->marginWidth(0);
    const int room = four - numbers("0000");
    QVERIFY(room > 0);

    pane()->setWholeText(linesOf(10000));
    pane()->setFirstVisibleLine(9990);
    pane()->labelVisibleLines();
    QCOMPARE(pane()->gutterLabel(9990), QStringLiteral("9991"));
    QCOMPARE(pane()->gutterLabel(9999), QStringLiteral("10000"));
    QCOMPARE(pane()->marginWidth(0), room + numbers("10000"));

    pane()->setWholeText(linesOf(1000001));
    pane()->setFirstVisibleLine(1000000);
    pane()->labelVisibleLines();
    QCOMPARE(pane()->gutterLabel(1000000), QStringLiteral("1000001"));
    QCOMPARE(pane()->marginWidth(0), room + numbers("1000001"));

    // Typing the line that needs a fifth digit widens the gutter; undoing it narrows it again.
    pane()->setWholeText(linesOf(9999));
    QCOMPARE(pane()->marginWidth(0), four);
    pane()->setFocus();
    pane()->setCursorPosition(9998, 0);
    QTest::keyClick(pane(), Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(pane()->marginWidth(0), room + numbers("10000"));
    QTest::keyClick(pane(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(pane()->marginWidth(0), four);
    // A bigger text font leaves the gutter's font, and so its width, as it was.
    pane()->setWholeText(linesOf(10000));
    const int five = pane()->marginWidth(0);
    w->BiggerTextClick();
    QCOMPARE(pane()->marginWidth(0), five);
  }

  // A key typed on the last line repaints that line only, as anywhere else (a repaint of the
  // whole view on every other key made typing there slow in a large program).
  void typingOnLastLineRepaintsOnlyThatLine() {
    makeWindow();
    w->SetProgramFileName(path("p.ixo"));  // no guard
    std::string text;
    for (int i = 0; i < 200; ++i) text += "    int count = total + 42; // a comment\n";
    pane()->setWholeText(text);
    pane()->setFocus();
    pane()->setCursorPosition(200, 0);
    QApplication::processEvents();

    struct PaintSpy : QObject {
      QRegion painted;
      bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent *>(e)->region();
        return false;
      }
    } spy;
    pane()->viewport()->installEventFilter(&spy);
    const QRect view = pane()->viewport()->rect();
    for (int key = 0; key < 4; ++key) {
      spy.painted = QRegion();
      QTest::keyClick(pane(), Qt::Key_A);
      QApplication::processEvents();
      QVERIFY2(!spy.painted.isEmpty(), "the typed character is painted");
      QVERIFY2(spy.painted.boundingRect().height() < view.height() / 4,
               qPrintable(QStringLiteral("key %1 repainted %2 of %3 pixel rows")
                              .arg(key)
                              .arg(spy.painted.boundingRect().height())
                              .arg(view.height())));
    }
    pane()->viewport()->removeEventFilter(&spy);
    QCOMPARE(QString::fromStdString(pane()->wholeText()).right(5), QStringLiteral("\naaaa"));
  }

  // ---- the pane's contract ----

  void onChangeOncePerRecordedChange() {
    makeWindow();
    w->SetProgramFileName(path("p.ixo"));  // no guard
    QSignalSpy changes(pane(), &EditorPane::OnChange);

    pane()->setWholeText("abc\ndef");
    pane()->clearLines();
    pane()->setWholeText("abc\ndef");
    pane()->setModifiedFlag(true);
    pane()->setModifiedFlag(false);
    QCOMPARE(changes.count(), 0);
    QVERIFY(!pane()->isUndoAvailable());

    typeInPane(QStringLiteral("x"));
    QCOMPARE(changes.count(), 1);
    // Typing over a selection is one change; so is undoing it.
    pane()->setSelection(0, 0, 0, 3);
    typeInPane(QStringLiteral("y"));
    QCOMPARE(changes.count(), 2);
    pane()->undoLast();
    QCOMPARE(changes.count(), 3);
    QTest::keyClick(pane(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // redo
    QCOMPARE(changes.count(), 4);
    QCOMPARE(paneBytes(), QByteArray("yc\ndef"));

    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    pane()->setCursorPosition(1, 0);
    pane()->pasteClipboard();
    QCOMPARE(changes.count(), 5);
    pane()->setSelection(1, 0, 1, 4);
    pane()->copySelection();
    QCOMPARE(changes.count(), 5);
    pane()->cutSelection();
    QCOMPARE(changes.count(), 6);
    pane()->selectAll(false);
    pane()->cutSelection();  // nothing selected: nothing happens
    QCOMPARE(changes.count(), 6);

    {
      EditorPane::ChangeGroup group(pane());
      pane()->insertAt(QStringLiteral("1"), 0, 0);
      pane()->insertAt(QStringLiteral("2"), 1, 0);
      QCOMPARE(changes.count(), 6);
    }
    QCOMPARE(changes.count(), 7);
    pane()->undoLast();  // the group is one undo step
    QCOMPARE(paneBytes(), QByteArray("yc\ndef"));

    // An edit outside any event or command is reported from the event loop.
    pane()->insertAt(QStringLiteral("3"), 0, 0);
    QTRY_COMPARE(changes.count(), 9);
  }

  void modifiedFlagFollowsUndoBackToTheSave() {
    makeWindow();
    put(path("p.ixo"), "one\r\ntwo\r\n");
    openFile(QStringLiteral("p.ixo"));
    // Open sets the flag; undo does not clear it.
    QVERIFY(pane()->isModifiedFlag());
    typeInPane(QStringLiteral("x"));
    pane()->undoLast();
    QCOMPARE(paneBytes(), QByteArray("one\ntwo\n"));
    QVERIFY(pane()->isModifiedFlag());

    // After a save, undo back to the saved text clears it, redo sets it again.
    w->SaveMenuItemClick();
    QVERIFY(!pane()->isModifiedFlag());
    typeInPane(QStringLiteral("ab"));
    QVERIFY(pane()->isModifiedFlag());
    pane()->undoLast();
    QVERIFY(!pane()->isModifiedFlag());
    pane()->redoLast();
    QVERIFY(pane()->isModifiedFlag());
    // New IXO Program leaves the flag as it is, set or clear.
    w->NewConsoleApplication1Click();
    QVERIFY(pane()->isModifiedFlag());
    w->SaveMenuItemClick();
    w->NewConsoleApplication1Click();
    QVERIFY(!pane()->isModifiedFlag());
  }

  void rawBytesAndCodePage() {
    makeWindow();
    // Every byte survives the pane, NUL and the five undefined ones included.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
      if (b != '\r' && b != '\n') all += static_cast<char>(b);
    pane()->setWholeText(all.toStdString());
    QCOMPARE(paneBytes(), all);

    put(path("nul.ixo"), QByteArray("a\0b\xe9\x80\r\n\x9d", 9));
    openFile(QStringLiteral("nul.ixo"));
    QCOMPARE(paneBytes(), QByteArray("a\0b\xe9\x80\n\x9d", 8));
    w->SaveMenuItemClick();
    QCOMPARE(slurp(path("nul.ixo")), QByteArray("a\0b\xe9\x80\r\n\x9d", 9));

    // Typed and pasted text that the code page cannot hold goes in as "?".
    pane()->setWholeText({});
    typeInPane(QString::fromUtf8("\xc3\xa9\xe2\x82\xac\xce\xa9"));  // é € Ω
    QCOMPARE(paneBytes(), QByteArray("\xe9\x80?"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("a\xe2\x86\x92" "b\xf0\x9f\x98\x80\r\nc\rd"));
    pane()->pasteClipboard();
    QCOMPARE(paneBytes(), QByteArray("\xe9\x80?a?b?\nc\nd"));
    // An input method's text too.
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("\xe2\x80\x9cq\xe2\x80\x9d\xe2\x88\x9e"));  // “q”∞
    QApplication::sendEvent(pane(), &composed);
    QCOMPARE(paneBytes(), QByteArray("\xe9\x80?a?b?\nc\nd\x93q\x94?"));
    w->SaveMenuItemClick();
    QCOMPARE(slurp(path("nul.ixo")), QByteArray("\xe9\x80?a?b?\r\nc\r\nd\x93q\x94?"));
  }

  // ---- the change guard ----

  void guardRefusesEditsWhileNoFileIsNamed() {
    makeWindow();
    Modals m;
    m.box(QMessageBox::Ok);
    typeInPane(QStringLiteral("x"));
    QVERIFY(m.done());
    QCOMPARE(m.texts, QStringList{shown(kGuard)});
    QCOMPARE(paneBytes(), QByteArray());
    QVERIFY(!pane()->isUndoAvailable());

    // New IXO Program shows the template; the first paste or cut is refused.
    w->NewConsoleApplication1Click();
    QCOMPARE(paneBytes(), QByteArray("//IXO Program"));
    QCOMPARE(w->windowTitle(), QStringLiteral("ixoed : []"));
    QGuiApplication::clipboard()->setText(QStringLiteral("more"));
    m.box(QMessageBox::Ok);
    trigger(&MainFormActions::PasteMenuItem);
    QVERIFY(m.done());
    QCOMPARE(paneBytes(), QByteArray());

    w->NewConsoleApplication1Click();
    pane()->selectAll();
    m.box(QMessageBox::Ok);
    trigger(&MainFormActions::CutMenuItem);
    QVERIFY(m.done());
    QCOMPARE(paneBytes(), QByteArray());

    // Once Save As has named the file, editing works.
    w->NewConsoleApplication1Click();
    m.file(path("new.ixo"));
    trigger(&MainFormActions::SaveAsMenuItem);
    QVERIFY(m.done());
    QCOMPARE(slurp(path("new.ixo")), QByteArray("//IXO Program"));
    pane()->setCursorPosition(0, 13);
    typeInPane(QStringLiteral("!"));
    QCOMPARE(paneBytes(), QByteArray("//IXO Program!"));
    QCOMPARE(m.texts.size(), 3);
  }

  // ---- document commands ----

  void openKeepsStyleAndSavesBackByteForByte() {
    const struct {
      const char *name;
      QByteArray file, written;
    } cases[] = {
        {"lf.ixo", "a\nb\n", "a\nb\n"},
        {"crlf.ixo", "a\r\nb", "a\r\nb"},
        {"cr.ixo", "a\rb\r", "a\rb\r"},
        {"mixed.ixo", "a\r\nb\nc", "a\r\nb\r\nc"},
        {"empty.ixo", "", ""},
        // Files read in pieces of 1 MB: a line break cut by a piece's end, a CR alone at it,
        // every byte value (NUL and 0x80-0xFF among them) across a piece's end.
        {"crlf-cut.ixo", QByteArray((1 << 20) - 1, 'x') + "\r\ny", QByteArray((1 << 20) - 1, 'x') + "\r\ny"},
        {"cr-cut.ixo", QByteArray((1 << 20) - 1, 'x') + "\r\ry\r", QByteArray((1 << 20) - 1, 'x') + "\r\ry\r"},
        {"bytes.ixo", everyByteLines(), everyByteLines()},
    };
    makeWindow();
    w->messageList()->addItem(QStringLiteral("old message"));
    for (const auto &c : cases) {
      put(path(c.name), c.file);
      Modals m;
      m.file(path(c.name));
      trigger(&MainFormActions::OpenMenuItem);
      QVERIFY(m.done());
      QCOMPARE(w->windowTitle(), QStringLiteral("ixoed : [%1]").arg(c.name));
      QCOMPARE(w->messageList()->count(), 0);
      // The pane has the window's focus (offscreen, no window manager gives the window
      // itself back the activation after the dialog).
      QCOMPARE(w->focusWidget(), pane());
      QVERIFY(pane()->isModifiedFlag());
      // Removed behind the editor: the save asks before it writes the file again.
      QFile::remove(path(c.name));
      Modals again;
      again.box(QMessageBox::Yes);
      w->SaveMenuItemClick();
      QVERIFY(again.done());
      QCOMPARE(again.texts, QStringList(QStringLiteral("%1 was removed since it was opened or "
                                                       "saved. Save the text in the editor under "
                                                       "its name again?").arg(c.name)));
      QCOMPARE(slurp(path(c.name)), c.written);
      QVERIFY(!pane()->isModifiedFlag());
    }
    // The dialog offers the program filter and starts with the name chosen last.
    Modals m;
    QString startName;
    m.file(QString(), &startName);
    trigger(&MainFormActions::OpenMenuItem);
    QVERIFY(m.done());
    QCOMPARE(startName, QStringLiteral("bytes.ixo"));
    QCOMPARE(m.filters, QStringList{"IXO Files ( *.ixo ) (*.ixo)"});
  }

  // A read that fails once the pane has been emptied for the new text puts the old text
  // back (the file's name stays the old one: a save must not write part of the other file).
  void failedReadKeepsTheOldText() {
    makeWindow();
    put(path("p.ixo"), "keep\r\n\x80");
    openFile(QStringLiteral("p.ixo"));
    QDir(dir->path()).mkdir(QStringLiteral("folder.ixo"));  // opens, but fails to read
    QVERIFY_THROWS_EXCEPTION(FileError, pane()->loadFromFile(path("folder.ixo").toStdString()));
    QCOMPARE(paneBytes(), QByteArray("keep\n\x80"));
    QVERIFY(pane()->isModifiedFlag());
    QCOMPARE(pane()->lineBreakStyle(), LineBreakStyle::CrLf);
  }

  // Far below the colouring from the top, the screen is coloured at once from the state its
  // first line starts in: inside a block comment opened far above, or not, when the opener
  // stands in a string.
  void jumpFarDownColoursTheScreenAtOnce() {
    makeWindow();
    for (const auto &[opener, expected] :
         {std::pair{"/* open", int(QsciLexerJava::Comment)},
          std::pair{"s = \"/*\";", int(QsciLexerJava::Identifier)}}) {
      std::string text;
      for (int i = 0; i < 200000; ++i) text += "x = 1;\n";
      text += std::string(opener) + "\n";
      for (int i = 0; i < 200000; ++i) text += "word\n";
      pane()->setWholeText(text);
      QCoreApplication::processEvents();
      pane()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
      QCoreApplication::processEvents();
      const long last = pane()->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 400000L);
      QVERIFY2(pane()->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) < last,
               "the colouring from the top came first");
      QCOMPARE(int(pane()->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, last)), expected);
    }
  }

  void openOfMissingFileSaysSoAndKeepsTheDocument() {
    makeWindow();
    put(path("p.ixo"), "keep");
    openFile(QStringLiteral("p.ixo"));
    w->SaveMenuItemClick();
    Modals m;
    m.file(path("gone.ixo")).box(QMessageBox::Ok);
    trigger(&MainFormActions::OpenMenuItem);
    QVERIFY(m.done());
    QCOMPARE(m.texts, QStringList{"Cannot open! gone.ixo not found."});
    QCOMPARE(w->programFileName(), path("p.ixo"));
    QCOMPARE(paneBytes(), QByteArray("keep"));

    // The same from the command line.
    m.box(QMessageBox::Ok);
    openAtStart(*w, path("also-gone.ixo"));
    QVERIFY(m.done());
    QCOMPARE(m.texts.last(), QStringLiteral("Cannot open! also-gone.ixo not found."));
  }

  void openAtStartLoadsTheFile() {
    makeWindow();
    put(path("start.ixo"), "x = 1\n");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir->path());
    openAtStart(*w, QStringLiteral("start.ixo"));
    QDir::setCurrent(previous);
    QCOMPARE(w->programFileName(), path("start.ixo"));
    QCOMPARE(paneBytes(), QByteArray("x = 1\n"));
    QVERIFY(pane()->isModifiedFlag());
    QCOMPARE(parseStartArguments({"--desktop", "a.ixo"}).file, QStringLiteral("a.ixo"));
    QVERIFY(parseStartArguments({"--desktop", "a.ixo"}).desktop);
  }

  void everyWindowCarriesTheIconInEverySize() {
    applyEditorIcon();
    makeWindow();
    const QList<QSize> sizes = w->windowIcon().availableSizes();
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
      QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("ixoed"));
  }

  void saveAsWithEachAnswer() {
    makeWindow();
    put(path("p.ixo"), "mine");
    openFile(QStringLiteral("p.ixo"));
    put(path("other.ixo"), "theirs");

    // Cancelled dialog.
    Modals m;
    m.file(QString());
    QCOMPARE(w->SaveProgramAs(), FileAnswer::Cancel);
    // Existing file: No, Cancel keep everything.
    m.file(path("other.ixo")).box(QMessageBox::No);
    QCOMPARE(w->SaveProgramAs(), FileAnswer::No);
    m.file(path("other.ixo")).box(QMessageBox::Cancel);
    QCOMPARE(w->SaveProgramAs(), FileAnswer::Cancel);
    QVERIFY(m.done());
    QCOMPARE(m.texts, QStringList({"other.ixo already exists. OK to overwrite?",
                                   "other.ixo already exists. OK to overwrite?"}));
    QCOMPARE(slurp(path("other.ixo")), QByteArray("theirs"));
    QCOMPARE(w->programFileName(), path("p.ixo"));
    QVERIFY(pane()->isModifiedFlag());
    QCOMPARE(m.filters.first(), QStringLiteral("IXOfiles ( *.ixo ) (*.ixo)"));

    // Yes overwrites and names the file; a name without extension stays without one.
    m.file(path("other.ixo")).box(QMessageBox::Yes);
    QCOMPARE(w->SaveProgramAs(), FileAnswer::Yes);
    QCOMPARE(slurp(path("other.ixo")), QByteArray("mine"));
    QCOMPARE(w->windowTitle(), QStringLiteral("ixoed : [other.ixo]"));
    QVERIFY(!pane()->isModifiedFlag());
    m.file(path("plain"));
    QCOMPARE(w->SaveProgramAs(), FileAnswer::Yes);
    QCOMPARE(slurp(path("plain")), QByteArray("mine"));
    QCOMPARE(slurp(path("p.ixo")), QByteArray("mine"));
    QVERIFY(m.done());
  }

  // The title bar shows the file's name whatever it holds: Qt reads "[*]" in a title as the
  // place of its modified mark.
  void captionShowsEveryFileName() {
    makeWindow();
    for (const char *name : {"p.ixo", "*", "a[*]b", "*]"}) {
      w->SetProgramFileName(path(QString::fromUtf8(name)));
      QCOMPARE(w->windowHandle()->title(), QStringLiteral("ixoed : [%1]").arg(name));
    }
    w->SetProgramFileName(QString());
    QCOMPARE(w->windowHandle()->title(), QStringLiteral("ixoed : []"));
  }

  void saveOfUntitledAlwaysAsksForAName() {
    makeWindow();
    put(path("Untitled"), "u");
    openFile(QStringLiteral("Untitled"));
    Modals m;
    m.file(QString());
    QCOMPARE(w->SaveProgram(), FileAnswer::Cancel);
    QVERIFY(m.done());
    QCOMPARE(m.titles, QStringList{"Save As"});

    // With no program file named, Save writes nothing and shows nothing.
    w->ResetProgram();
    QCOMPARE(w->SaveProgram(), FileAnswer::Yes);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"Untitled"});
  }

  void newProgramReplacesTheOpenText() {
    makeWindow();
    put(path("p.ixo"), "old text\n");
    openFile(QStringLiteral("p.ixo"));
    w->NewConsoleApplication1Click();
    QCOMPARE(paneBytes(), QByteArray("//IXO Program"));
    QCOMPARE(w->windowTitle(), QStringLiteral("ixoed : [p.ixo]"));
    QVERIFY(!pane()->isUndoAvailable());
    w->WriteProgramFile();
    // The style read from the file stays: LF.
    QCOMPARE(slurp(path("p.ixo")), QByteArray("//IXO Program"));
  }

  void closeQueryWithEachAnswer() {
    makeWindow();
    put(path("p.ixo"), "a\r\nb\r\n");
    openFile(QStringLiteral("p.ixo"));
    QFile::remove(path("p.ixo"));

    Modals m;
    m.box(QMessageBox::Cancel);
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    m.box(QMessageBox::No);
    QVERIFY(w->close());
    QVERIFY(m.done());
    QCOMPARE(m.texts, QStringList({"Save changes to p.ixo?", "Save changes to p.ixo?"}));
    QCOMPARE(slurp(path("p.ixo")), QByteArray("<missing>"));

    // Yes writes the unedited file back byte for byte.
    w->show();
    put(path("q.ixo"), "a\r\nb\r\n");
    w->OpenProgramFile(path("q.ixo"));
    QFile::remove(path("q.ixo"));
    // Removed behind the editor, so the save inside the question asks once more.
    m.box(QMessageBox::Yes).box(QMessageBox::Yes);
    trigger(&MainFormActions::ExitMenuItem);
    QVERIFY(m.done());
    QCOMPARE(m.texts.last(), QStringLiteral("q.ixo was removed since it was opened or saved. "
                                            "Save the text in the editor under its name again?"));
    QVERIFY(!w->isVisible());
    QCOMPARE(slurp(path("q.ixo")), QByteArray("a\r\nb\r\n"));
  }

  // The person asked to save: a No to the overwrite question of the Save As inside the
  // save-changes question saves nothing, so the window stays open with the text typed.
  void saveAsInsideTheQuestionThatWritesNothingKeepsTheDocument() {
    makeWindow();
    put(path("Untitled"), "draft");
    openFile(QStringLiteral("Untitled"));
    typeInPane(QStringLiteral("new "));
    put(path("taken.ixo"), "taken");

    Modals m;
    m.box(QMessageBox::Yes).file(path("taken.ixo")).box(QMessageBox::No);
    trigger(&MainFormActions::ExitMenuItem);
    QVERIFY(m.done());
    QCOMPARE(m.texts, QStringList({"Save changes to Untitled?",
                                   "taken.ixo already exists. OK to overwrite?"}));
    QVERIFY(w->isVisible());
    QCOMPARE(paneBytes(), QByteArray("new draft"));
    QVERIFY(pane()->isModifiedFlag());
    QCOMPARE(w->programFileName(), path("Untitled"));
    QCOMPARE(slurp(path("taken.ixo")), QByteArray("taken"));
    QCOMPARE(slurp(path("Untitled")), QByteArray("draft"));

    // Yes, then a cancelled dialog: Open stops too.
    m.box(QMessageBox::Yes).file(QString());
    trigger(&MainFormActions::OpenMenuItem);
    QVERIFY(m.done());
    QCOMPARE(paneBytes(), QByteArray("new draft"));
  }

  // Two editors on one file, and another program writing it: each save over a change made
  // behind the editor asks first; No leaves the other's bytes and ends the command (a tool
  // window included), Yes writes.
  void changesBehindTheEditorAreAskedAbout() {
    makeWindow();
    put(path("p.ixo"), "first\n");
    openFile(QStringLiteral("p.ixo"));
    TMainForm second(dir->path());
    second.show();
    second.OpenProgramFile(path("p.ixo"));
    QTest::keyClicks(second.pane(), "second ");
    second.actions().SaveMenuItem->trigger();  // unchanged since its own open: no question
    QCOMPARE(slurp(path("p.ixo")), QByteArray("second first\n"));

    const QString changed = QStringLiteral("p.ixo was changed by another program since it was "
                                           "opened or saved. Overwrite it with the text in the "
                                           "editor?");
    typeInPane(QStringLiteral("mine "));
    const int windows = QApplication::topLevelWidgets().size();
    Modals m;
    m.box(QMessageBox::No);
    trigger(&MainFormActions::SaveMenuItem);
    m.box(QMessageBox::No);
    trigger(&MainFormActions::BracketsCheck);
    QVERIFY(m.done());
    QCOMPARE(m.texts, QStringList({changed, changed}));
    QCOMPARE(slurp(path("p.ixo")), QByteArray("second first\n"));
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QVERIFY(pane()->isModifiedFlag());

    m.box(QMessageBox::Yes);
    trigger(&MainFormActions::SaveMenuItem);
    QVERIFY(m.done());
    QCOMPARE(slurp(path("p.ixo")), QByteArray("mine first\n"));
    QVERIFY(!pane()->isModifiedFlag());
    trigger(&MainFormActions::SaveMenuItem);  // its own write: no question
    QVERIFY(m.done());

    // Now the first editor wrote behind the second, which asks in its turn; Enter alone
    // answers No.
    QString asked;
    guitest::onNextModal<QMessageBox>([&](QMessageBox *box) {
      asked = box->text();
      QTest::keyClick(box, Qt::Key_Return);
    });
    second.actions().SaveMenuItem->trigger();
    QCOMPARE(asked, changed);
    QCOMPARE(slurp(path("p.ixo")), QByteArray("mine first\n"));

    // Another program writes the same number of bytes a moment later.
    put(path("p.ixo"), "ours first\n");
    QFile(path("p.ixo")).setFileTime(QDateTime::currentDateTime().addSecs(5),
                                     QFileDevice::FileModificationTime);
    m.box(QMessageBox::No);
    trigger(&MainFormActions::SaveMenuItem);
    QVERIFY(m.done());
    QCOMPARE(m.texts.last(), changed);
    QCOMPARE(slurp(path("p.ixo")), QByteArray("ours first\n"));
  }

  void failedSaveKeepsTheOldFileAndTheFlag() {
    makeWindow();
    put(path("p.ixo"), "old\n");
    openFile(QStringLiteral("p.ixo"));
    typeInPane(QStringLiteral("new "));
    const QByteArray typed = paneBytes();
    // No write bit for anyone refuses the save for every user, root included.
    QFile::setPermissions(path("p.ixo"), QFile::ReadOwner | QFile::ReadGroup);
    Modals m;
    m.box(QMessageBox::Ok);
    trigger(&MainFormActions::SaveMenuItem);
    QVERIFY(m.done());
    QCOMPARE(m.texts, QStringList{"File access denied"});
    QCOMPARE(slurp(path("p.ixo")), QByteArray("old\n"));
    QCOMPARE(paneBytes(), typed);
    QVERIFY(pane()->isModifiedFlag());

    // Inside the close query the failure ends the close: the window stays.
    m.box(QMessageBox::Yes).box(QMessageBox::Ok);
    QVERIFY(!w->close());
    QVERIFY(m.done());
    QCOMPARE(w->programFileName(), path("p.ixo"));
  }

  // A save past the file-size limit fails like a full disk; the editor goes on with its text.
  void saveBeyondTheFileSizeLimitFails() {
    makeWindow();
    const QByteArray old(25000, 'o');
    put(path("p.ixo"), old);
    openFile(QStringLiteral("p.ixo"));
    typeInPane(QStringLiteral("x"));
    const QByteArray typed = paneBytes();
    ignoreFileSizeLimitSignal();
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = 10 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &small);
    Modals m;
    m.box(QMessageBox::Ok);
    trigger(&MainFormActions::SaveMenuItem);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(m.done());
    QCOMPARE(m.texts, QStringList{"Disk full"});
    QCOMPARE(slurp(path("p.ixo")), old);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.ixo"});
    QCOMPARE(paneBytes(), typed);
    QVERIFY(pane()->isModifiedFlag());
    // Once the limit is gone the same text saves.
    trigger(&MainFormActions::SaveMenuItem);
    QCOMPARE(slurp(path("p.ixo")), typed);
  }

  // A name that is not UTF-8 ("caf\xe9.ixo", Latin-1) is the file system's bytes end to end:
  // from the command line, from the Open dialog, and back to the disk on Save.
  void fileNameThatIsNotUtf8() {
    makeWindow();
    const std::string folder = QFile::encodeName(dir->path()).toStdString();
    const std::string name = "caf\xe9.ixo";
    std::ofstream(folder + "/" + name, std::ios::binary) << "old\n";
    const char *argv[] = {"ixoed", name.c_str()};
    const QStringList arguments = startArguments(2, argv);
    QCOMPARE(arguments.size(), 1);

    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir->path());
    openAtStart(*w, parseStartArguments(arguments).file);
    QDir::setCurrent(previous);
    QCOMPARE(paneBytes(), QByteArray("old\n"));
    QCOMPARE(fileSystemPath(w->programFileName()), folder + "/" + name);
    typeInPane(QStringLiteral("new "));
    trigger(&MainFormActions::SaveMenuItem);
    QCOMPARE(slurp(QFile::decodeName(QByteArray::fromStdString(folder)) + "/caf\uFFFD.ixo"),
             QByteArray("<missing>"));
    std::ifstream in(folder + "/" + name, std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), std::string("new old\n"));
    // (Qt's own listing leaves such a name out.)
    QCOMPARE(folderEntries(folder).size(), size_t(1));

    // The Open dialog shows the name with a replacement character and returns it so.
    w->ResetProgram();
    const QString shownName = QFile::decodeName(QByteArray::fromStdString(name));
    QVERIFY(shownName.contains(QChar::ReplacementCharacter));
    QCOMPARE(fileSystemPath(fileSystemNameOfChosen(path(shownName))), folder + "/" + name);
    Modals m;
    m.file(path(shownName));
    trigger(&MainFormActions::OpenMenuItem);
    QVERIFY(m.done());
    QCOMPARE(paneBytes(), QByteArray("new old\n"));
    QCOMPARE(fileSystemPath(w->programFileName()), folder + "/" + name);
    // QTemporaryDir cannot name it either.
    std::remove((folder + "/" + name).c_str());
  }

  // ---- keys ----

  void menuShortcutsWinOverThePane() {
    makeWindow();
    w->SetProgramFileName(path("p.ixo"));
    pane()->setWholeText("text");
    pane()->setFocus();
    QVERIFY(pane()->hasFocus());
    QSignalSpy changes(pane(), &EditorPane::OnChange);

    const struct {
      Action action;
      QKeySequence key;
    } keys[] = {
        {&MainFormActions::FindNextMenu, QKeySequence(Qt::Key_F3)},
        {&MainFormActions::FindMenuItem, QKeySequence(Qt::Key_F4)},
        {&MainFormActions::ReplaceMenuItem, QKeySequence(Qt::CTRL | Qt::Key_R)},
        {&MainFormActions::SaveMenuItem, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {&MainFormActions::OpenMenuItem, QKeySequence(Qt::CTRL | Qt::Key_O)},
    };
    for (const auto &k : keys) {
      QSignalSpy fired(w->actions().*k.action, &QAction::triggered);
      Modals m;
      if (k.action == &MainFormActions::OpenMenuItem) m.file(QString());
      if (k.action == &MainFormActions::FindMenuItem ||
          k.action == &MainFormActions::ReplaceMenuItem)
        m.cancel();
      // The offscreen platform does not give the focus back when a modal dialog closes.
      w->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(w.get()));
      QTest::keySequence(pane(), k.key);
      QCOMPARE(fired.count(), 1);
      QVERIFY(m.done());
    }

    // Ctrl+N is taken and does nothing, from the pane and from elsewhere.
    QTest::keyClick(pane(), Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(w->messageList(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(paneBytes(), QByteArray("text"));
    QVERIFY(!w->menuBar()->activeAction());
    QCOMPARE(changes.count(), 0);

    // The menu's keys act from a modeless window of the editor ...
    auto *tool = new QWidget(w.get(), Qt::Window);
    auto *field = new QLineEdit(tool);
    tool->show();
    tool->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tool));
    field->setFocus();
    QSignalSpy findNext(w->actions().FindNextMenu, &QAction::triggered);
    QTest::keyClick(field, Qt::Key_F3);
    QCOMPARE(findNext.count(), 1);
    delete tool;

    // ... but not while a modal box is open.
    QSignalSpy saves(w->actions().SaveMenuItem, &QAction::triggered);
    QTimer::singleShot(0, [&] {
      QWidget *box = QApplication::activeModalWidget();
      QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
      QTest::keyClick(box, Qt::Key_F3);
      qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
    });
    msgbox::show(w.get(), QStringLiteral("modal"));
    QCOMPARE(saves.count(), 0);
    QCOMPARE(findNext.count(), 1);
  }

  void paneKeysEditAsExpected() {
    makeWindow();
    w->SetProgramFileName(path("p.ixo"));
    pane()->setWholeText("    int  count;\n");
    pane()->setCursorPosition(0, 15);
    pane()->setFocus();
    // Auto-indent keeps the line's indentation; Tab puts in blanks under the next word.
    QTest::keyClick(pane(), Qt::Key_Return);
    QTest::keyClick(pane(), Qt::Key_Tab);
    QTest::keyClicks(pane(), "x");
    QCOMPARE(paneBytes(), QByteArray("    int  count;\n         x\n"));
    // End goes past the trailing blanks only on the second press.
    pane()->setWholeText("ab   \n");
    pane()->setCursorPosition(0, 0);
    QTest::keyClick(pane(), Qt::Key_End);
    int line = 0, index = 0;
    pane()->getCursorPosition(&line, &index);
    QCOMPARE(index, 2);
    QTest::keyClick(pane(), Qt::Key_End);
    pane()->getCursorPosition(&line, &index);
    QCOMPARE(index, 5);
    // Tab with nothing above: four blanks, no tab character.
    pane()->setWholeText("");
    QTest::keyClick(pane(), Qt::Key_Tab);
    QCOMPARE(paneBytes(), QByteArray("    "));

    // The pane's own clipboard and undo keys.
    QGuiApplication::clipboard()->clear();
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      QByteArray after;
    } keys[] = {
        {Qt::Key_Insert, Qt::ControlModifier, "one two"},        // copy "two"
        {Qt::Key_Delete, Qt::ShiftModifier, "one "},             // cut
        {Qt::Key_Backspace, Qt::AltModifier, "one two"},         // undo
        {Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier, "one "},  // redo
        {Qt::Key_Insert, Qt::ShiftModifier, "one two"},          // paste
        {Qt::Key_Z, Qt::ControlModifier, "one "},                // undo
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "one two"},  // redo
        {Qt::Key_Z, Qt::ControlModifier, "one "},
        {Qt::Key_Y, Qt::ControlModifier, "one two"},
    };
    pane()->setWholeText("one two");
    pane()->setSelection(0, 4, 0, 7);
    for (const auto &k : keys) {
      QTest::keyClick(pane(), k.key, k.mods);
      QCOMPARE(paneBytes(), k.after);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("two"));
  }

  // What the pane shows is what is saved, however the text arrives.
  void characterOutsideTheCodePageGoesInAsQuestionMark() {
    makeWindow();
    put(path("u.ixo"), "");
    openFile(QStringLiteral("u.ixo"));
    pane()->setFocus();
    const QString offered = QString::fromUtf8("A\u0416\u4e2d\u20acB\u00e9");  // AЖ中€Bé
    const QString kept = QString::fromUtf8("A??\u20acB\u00e9");
    // Typed: one key event per character, as a keyboard sends them.
    typeInPane(offered);
    QCOMPARE(pane()->text(), kept);
    // Pasted from the real clipboard: Ctrl+V, Shift+Ins, Edit > Paste.
    QGuiApplication::clipboard()->setText(offered);
    QTest::keyClick(pane(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(pane(), Qt::Key_Insert, Qt::ShiftModifier);
    trigger(&MainFormActions::PasteMenuItem);
    QCOMPARE(pane()->text(), kept.repeated(4));
    // Dropped.
    auto *dropped = new QMimeData;
    dropped->setText(QString::fromUtf8("\u0416\r\n"));
    const QPoint end = pane()->viewport()->rect().bottomRight() - QPoint(5, 5);
    QDragEnterEvent enter(end, Qt::CopyAction, dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane()->viewport(), &enter);
    QDragMoveEvent move(end, Qt::CopyAction, dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane()->viewport(), &move);
    QDropEvent drop(end, Qt::CopyAction, dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane()->viewport(), &drop);
    delete dropped;
    QCOMPARE(pane()->text(), kept.repeated(4) + QStringLiteral("?\n"));
    // From an input method.
    QTest::keyClick(pane(), Qt::Key_End, Qt::ControlModifier);
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("\u4e2d\u00e9"));
    QApplication::sendEvent(pane(), &composed);
    QCOMPARE(pane()->text(), kept.repeated(4) + QStringLiteral("?\n?\u00e9"));

    trigger(&MainFormActions::SaveMenuItem);
    QCOMPARE(slurp(path("u.ixo")),
             QByteArray("A??\x80" "B\xe9").repeated(4) + QByteArray("?\r\n?\xe9"));
  }

  // Alt or Ctrl with a key that no menu or command takes types nothing.
  void keysWithAltOrCtrlTypeNothing() {
    makeWindow();
    w->SetProgramFileName(path("p.ixo"));
    pane()->setFocus();
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      const char *text;
    } keys[] = {
        {Qt::Key_H, Qt::AltModifier, "h"},
        {Qt::Key_X, Qt::AltModifier, "x"},
        {Qt::Key_R, Qt::AltModifier, "r"},
        {Qt::Key_R, Qt::AltModifier | Qt::ShiftModifier, "R"},
        {Qt::Key_Q, Qt::ControlModifier, "q"},
        {Qt::Key_H, Qt::MetaModifier, "h"},
    };
    for (const auto &k : keys) {
      QTest::sendKeyEvent(QTest::Click, pane(), k.key, QString::fromLatin1(k.text), k.mods);
      QCOMPARE(paneBytes(), QByteArray());
    }
    QTest::keyClicks(pane(), "ok");
    // AltGr, which Windows reports as Ctrl and Alt together, still types its character.
    QTest::sendKeyEvent(QTest::Click, pane(), Qt::Key_E, QString::fromUtf8("\u20ac"),
                        Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(paneBytes(), QByteArray("ok\x80"));
  }

  void homeGoesToColumnZero() {
    makeWindow();
    w->SetProgramFileName(path("p.ixo"));
    pane()->setWholeText("    int x;");
    pane()->setFocus();
    int line = 0, index = 0;
    for (int press = 0; press < 2; ++press) {
      pane()->setCursorPosition(0, 8);
      QTest::keyClick(pane(), Qt::Key_Home);
      pane()->getCursorPosition(&line, &index);
      QCOMPARE(index, 0);
    }
    QTest::keyClick(pane(), Qt::Key_Home);  // at column 0 already: stays
    pane()->getCursorPosition(&line, &index);
    QCOMPARE(index, 0);
    pane()->setCursorPosition(0, 8);
    QTest::keyClick(pane(), Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(pane()->selectedText(), QStringLiteral("    int "));
  }

  void keyboardReachesRunHelpAndTheRunButton() {
    put(path("helpfile.rtf"), "{\\rtf1 Guide}");
    makeWindow();
    pane()->setFocus();
    QVERIFY(pane()->hasFocus());
    // Ctrl+Tab and F6 move the focus to the Run button and back; Tab stays an editing key.
    QTest::keyClick(pane(), Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(w->runButton()->hasFocus());
    QTest::keyClick(w->runButton(), Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(pane()->hasFocus());
    QTest::keyClick(pane(), Qt::Key_F6);
    QVERIFY(w->runButton()->hasFocus());
    QTest::keyClick(w->runButton(), Qt::Key_F6);
    QVERIFY(pane()->hasFocus());

    // F9 runs as the Run button does: with no program named it says so.
    Modals m;
    m.box(QMessageBox::Ok);
    QTest::keyClick(pane(), Qt::Key_F9);
    QVERIFY(m.done());
    QCOMPARE(m.texts, QStringList{QStringLiteral("No IXO program !")});

    // F1 opens the editor help, from the pane ...
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(pane(), Qt::Key_F1);
    QPointer<THelpForm> first = HelpForm;
    QVERIFY(first && first->isVisible());
    QVERIFY(first->HelpText->toPlainText().contains(QStringLiteral("Guide")));
    // ... and from a viewer, where F9 acts too.
    first->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(first));
    QTest::keyClick(first->HelpText, Qt::Key_F1);
    QVERIFY(HelpForm && HelpForm != first);
    m.box(QMessageBox::Ok);
    QTest::keyClick(first->HelpText, Qt::Key_F9);
    QVERIFY(m.done());
    QCOMPARE(m.texts.size(), 2);

    // Not while a modal box is open.
    QPointer<THelpForm> latest = HelpForm;
    QTimer::singleShot(0, [&] {
      QWidget *box = QApplication::activeModalWidget();
      QTest::keyClick(box, Qt::Key_F1);
      QTest::keyClick(box, Qt::Key_F9);
      QVERIFY(!qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) ||
              QApplication::activeModalWidget() == box);
      qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
    });
    msgbox::show(w.get(), QStringLiteral("modal"));
    QCOMPARE(HelpForm, latest);
  }

  // The toolbar stays: no context menu offers to hide it, and it cannot be moved or floated.
  void toolbarCannotBeHidden() {
    makeWindow();
    QVERIFY(!w->toolBar()->isMovable());
    QVERIFY(!w->toolBar()->isFloatable());
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(200, 10),
                           w->toolBar()->mapToGlobal(QPoint(200, 10)));
    QApplication::sendEvent(w->toolBar(), &menu);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(w->toolBar()->isVisible());
  }

  // Two separators in a row in the File menu show as two lines.
  void fileMenuShowsBothSeparators() {
    makeWindow();
    QMenu *file = w->menuBar()->actions().at(0)->menu();
    QVERIFY(!file->separatorsCollapsible());
    file->popup(w->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    const QList<QAction *> actions = file->actions();
    const QRect saveAs = file->actionGeometry(actions.at(4));
    const QRect exit = file->actionGeometry(actions.at(7));
    const QRect first = file->actionGeometry(actions.at(5));
    const QRect second = file->actionGeometry(actions.at(6));
    QVERIFY(first.height() > 0 && second.height() > 0);
    QVERIFY(second.top() >= first.bottom() && exit.top() > second.top() && first.top() > saveAs.top());
    file->close();
  }

  // Every box shows its text as plain text: a file name that looks like markup stays as it is.
  void messagesAreShownAsPlainText() {
    makeWindow();
    const QString text = QStringLiteral("Cannot open file <b>x</b>.ixo");
    WindowSearchUi searchUi(w.get());
    const std::vector<std::function<void()>> boxes = {
        [&] { runCommand(w.get(), [&] { throw std::runtime_error(text.toStdString()); }); },
        [&] { msgbox::show(w.get(), text); },
        [&] { msgbox::inform(w.get(), text); },
        [&] { msgbox::askYesNo(w.get(), text); },
        [&] { msgbox::askYesNoCancel(w.get(), text); },
        [&] { msgbox::warnYesNo(w.get(), text); },
        [&] { searchUi.confirmSearchWholeText(); },
    };
    for (const auto &open : boxes) {
      bool plain = false;
      guitest::onNextModal<QMessageBox>([&](QMessageBox *box) {
        plain = box->textFormat() == Qt::PlainText;
        QTest::keyClick(box, Qt::Key_Escape);
      });
      open();
      QVERIFY(plain);
    }
  }

  void textSizeStaysBetween8And22() {
    makeWindow();
    w->messageList()->setFocus();
    w->BiggerTextClick();
    QCOMPARE(pane()->fontSize(), 11);
    QVERIFY(pane()->hasFocus());
    for (int i = 0; i < 20; ++i) w->BiggerTextClick();
    QCOMPARE(pane()->fontSize(), 22);
    QCOMPARE(pane()->lexer()->font(QsciLexerJava::Keyword).pointSize(), 22);
    QVERIFY(pane()->lexer()->font(QsciLexerJava::Keyword).bold());
    w->messageList()->setFocus();
    w->BiggerTextClick();  // at the limit: nothing at all, the focus stays
    QVERIFY(w->messageList()->hasFocus());
    for (int i = 0; i < 20; ++i) w->SmallerTextClick();
    QCOMPARE(pane()->fontSize(), 8);
    QVERIFY(pane()->lexer()->font(QsciLexerJava::Comment).italic());
  }

  // ---- settings ----

  void settingsAreReadFromTheStartFolder() {
    put(path("ixoed.ini"), " \t/srv/ixo/empty-page.htm \r\n/second\r\n");
    makeWindow();
    QCOMPARE(w->runPagePath(), QStringLiteral("/srv/ixo/empty-page.htm"));
    Modals m;
    m.box(QMessageBox::Ok);
    trigger(&MainFormActions::CurrentjavaSystem1);
    QVERIFY(m.done());
    QCOMPARE(m.texts, QStringList{"This program will use the IXO file:\n/srv/ixo/empty-page.htm"});

    // No file, or a folder of that name: no run page.
    QFile::remove(path("ixoed.ini"));
    QDir(dir->path()).mkdir(QStringLiteral("ixoed.ini"));
    makeWindow();
    QCOMPARE(w->runPagePath(), QString());
    m.box(QMessageBox::Ok);
    trigger(&MainFormActions::CurrentjavaSystem1);
    QVERIFY(m.done());
    QCOMPARE(m.texts.last(), QStringLiteral("This program has not been informed about a ixo html file."));

    // A FIFO that no one writes: the window opens at once, with no run page.
    QDir(dir->path()).rmdir(QStringLiteral("ixoed.ini"));
    QVERIFY(::mkfifo(QFile::encodeName(path("ixoed.ini")).constData(), 0644) == 0);
    makeWindow();
    QCOMPARE(w->runPagePath(), QString());
    QFile::remove(path("ixoed.ini"));
  }

  // A start folder whose name is not UTF-8 ("start\xe9", Latin-1): the settings file, the help
  // documents and a FILE argument are found under its own bytes.
  void startFolderThatIsNotUtf8() {
    const std::string folder = QFile::encodeName(dir->path()).toStdString() + "/start\xe9";
    QCOMPARE(makeFolder(folder), 0);
    const auto putBytes = [&](const char *name, const std::string &bytes) {
      std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    };
    putBytes("ixoed.ini", "/srv/ixo/empty-page.htm\r\n");
    putBytes("helpfile.rtf", "{\\rtf1 Help here}");
    putBytes("p.ixo", "program\n");
    const std::string previous = currentFolder();
    QCOMPARE(changeFolder(folder), 0);
    const QString start = currentFolderName();
    QCOMPARE(fileSystemPath(start), folder);
    QCOMPARE(fileSystemPath(fileInFolder(start, QStringLiteral("p.ixo"))), folder + "/p.ixo");
    makeWindow(start);
    openAtStart(*w, QStringLiteral("p.ixo"));
    QCOMPARE(changeFolder(previous), 0);
    QCOMPARE(w->runPagePath(), QStringLiteral("/srv/ixo/empty-page.htm"));
    QCOMPARE(paneBytes(), QByteArray("program\n"));
    trigger(&MainFormActions::HelpToviDisplay);
    QVERIFY(HelpForm);
    QCOMPARE(HelpForm->HelpText->toPlainText(), QStringLiteral("Help here"));
    HelpForm->close();
    for (const char *name : {"ixoed.ini", "helpfile.rtf", "p.ixo"}) std::remove((folder + "/" + name).c_str());
    ::rmdir(folder.c_str());
  }

  void configureWritesIntoTheStartFolder() {
    makeWindow();
    const char *question =
        "Here you can set up the IXO page that will be used\r\nto run programs.\r\n"
        "When the following window appears, you must browse to the html file\r\n"
        " that will be used to run your code (typically named:    empty-page.htm  )\r\n"
        "and click \"open\".  \r\n\r\nDo you wish to continue?";
    // No, and a cancelled dialog, change nothing.
    Modals m;
    m.box(QMessageBox::No);
    trigger(&MainFormActions::ConfigureIXOsystem1);
    m.box(QMessageBox::Yes).file(QString());
    trigger(&MainFormActions::ConfigureIXOsystem1);
    QVERIFY(m.done());
    QCOMPARE(m.texts, QStringList({shown(question), shown(question)}));
    QCOMPARE(m.titles, QStringList{"Selecting HTML file "});
    QCOMPARE(m.filters, QStringList{"html files (.html .htm) (*.html *.htm)"});
    QVERIFY(!QFile::exists(path("ixoed.ini")));
    QCOMPARE(w->runPagePath(), QString());

    // A run may have made another folder current: the file still goes to the start folder.
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    QDir(dir->path()).mkdir(QStringLiteral("pages"));
    const QString page = path("pages/empty-page.htm");
    put(page, "<textarea>");
    QString startName = QStringLiteral("unset");
    m.box(QMessageBox::Yes).file(page, &startName).box(QMessageBox::Ok);
    trigger(&MainFormActions::ConfigureIXOsystem1);
    QDir::setCurrent(previous);
    QVERIFY(m.done());
    QCOMPARE(startName, QString());
    QCOMPARE(m.texts.last(),
             shown(QStringLiteral("This program will now make use of the IXO page:\r\n\r\n         "
                                  "empty-page.htm\r\n\r\nin the folder:\r\n\r\n        %1\r\n\r\n"
                                  "Configuration completed.\r\nRe-run this program for the change "
                                  "to take effect.")
                       .arg(path("pages"))
                       .toUtf8()
                       .constData()));
    QCOMPARE(w->runPagePath(), page);
    QCOMPARE(slurp(path("ixoed.ini")), (page + QStringLiteral("\r\n")).toUtf8());
    QVERIFY(!QFile::exists(elsewhere.filePath(QStringLiteral("ixoed.ini"))));

    // The next Configure starts with an empty name again, and a failed write is shown.
    QFile::remove(path("ixoed.ini"));
    QDir(dir->path()).mkdir(QStringLiteral("ixoed.ini"));
    m.box(QMessageBox::Yes).file(page, &startName).box(QMessageBox::Ok).box(QMessageBox::Ok);
    trigger(&MainFormActions::ConfigureIXOsystem1);
    QVERIFY(m.done());
    QCOMPARE(startName, QString());
    QCOMPARE(m.texts.last(), QStringLiteral("File access denied"));
    QCOMPARE(w->runPagePath(), page);
  }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
