// The main window itself, driven as a person would: its layout, menus and toolbar, its keys
// and shortcuts, its caption and icon, its boxes, the text size.
#include "tests/editor/mainwindowfixture.h"

#include "editor/errordisplay.h"
#include "editor/messagebox.h"
#include "editor/searchuiadapter.h"
#include "editor/startup.h"
#include "editor/tools/helpFormrtf.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <Qsci/qscilexer.h>
#include <Qsci/qscilexerjava.h>

#include <functional>
#include <stdexcept>

using guitest::Modals;
using guitest::put;
using guitest::slurp;

class TovicodeTest : public MainWindowFixture {
  Q_OBJECT

private slots:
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

  void everyWindowCarriesTheIconInEverySize() {
    applyEditorIcon();
    makeWindow();
    const QList<QSize> sizes = w->windowIcon().availableSizes();
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
      QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("ixoed"));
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
      guitest::Modals modal;
      modal.on<QMessageBox>([&](QMessageBox *box) {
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
};

QTEST_MAIN(TovicodeTest)
#include "tovicode_test.moc"
