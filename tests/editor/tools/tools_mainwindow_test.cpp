// The tool commands through the real main window's Tools menu, offscreen.
#include "editor/editorpane.h"
#include "editor/tools/BracketsRefForm.h"
#include "editor/tools/CrossRefForm.h"
#include "editor/tools/linesContaining.h"
#include "editor/tovicode.h"
#include "tests/support/guitest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// Drives the Tools actions of a real main window against a two-line program file that init()
// writes afresh for each test. A command saves a pending edit, then its tool reads the file from
// disk, so the tests compare the file's bytes, the pane's modified flag and the report text. New
// windows are reached through globals such as BracketsReferenceForm, which refer to the window
// opened last. Before a program file is named, or when the save fails, no tool window may appear.
class ToolsMainWindowTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TMainForm> main;
  QString folder, path;

  QByteArray fileBytes() const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Counts children of the main window whether shown or hidden, so a closed window still counts
  // until it is deleted.
  template <typename W> int windowsOf() const { return main->findChildren<W *>().size(); }
  using Action = QAction *MainFormActions::*;
  // The pointer to member lets a test loop over several actions. trigger() runs the command before
  // it returns, so its results can be checked on the next line.
  void choose(Action action) { (main->actions().*action)->trigger(); }

private slots:
  void init() {
    folder = QDir::current().absoluteFilePath(QStringLiteral("tools-mainwindow"));
    QDir().mkpath(folder);
    path = folder + QStringLiteral("/demo.ixo");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The "(" is left open on purpose, so that the brackets check has something to report.
    file.write("int x = (1;\r\nprint(x);\r\n");
    file.close();
    main = std::make_unique<TMainForm>(folder);
    main->show();
  }
  void cleanup() {
    main.reset();  // the tool windows go with it
    QDir(folder).removeRecursively();
  }

  void noProgramFileNamedOpensNothing() {
    QVERIFY(main->programFileName().isEmpty());
    for (Action action : {&MainFormActions::LinesContaining1, &MainFormActions::BracketsCheck,
                          &MainFormActions::SpellCrossReference})
      choose(action);
    QCOMPARE(windowsOf<TLinesContForm>(), 0);
    QCOMPARE(windowsOf<TBracketsReferenceForm>(), 0);
    QCOMPARE(windowsOf<TCReferenceForm>(), 0);
    QVERIFY(!QApplication::activeModalWidget());
  }

  void toolsSaveTheEditFirstAndReadTheFile() {
    main->OpenProgramFile(path);
    QCOMPARE(main->programFileName(), path);
    main->pane()->setFocus();
    // The caret is at the start of the newly opened file, so the text lands in front of "int".
    QTest::keyClicks(main->pane(), QStringLiteral("y = ["));
    QVERIFY(main->pane()->isModifiedFlag());

    choose(&MainFormActions::BracketsCheck);
    QVERIFY(fileBytes().startsWith("y = [int x = (1;\r\n"));  // saved before the window opened
    QVERIFY(!main->pane()->isModifiedFlag());
    TBracketsReferenceForm *brackets = BracketsReferenceForm;
    QVERIFY(brackets && brackets->isVisible() && brackets->parentWidget() == main.get());
    // One bracket comes from the typed text and one from the file, so both lines appear only if
    // the edit was saved before the check read it.
    QCOMPARE(brackets->bracketsRichEd->toPlainText(),
             QStringLiteral("Superficial Brackets Check:\nToo many opening  [    brackets.\n"
                            "Too many opening  (    brackets.\n"));

    // The caret still stands after "[", which turns "[int" into "[zint". The pane is modified
    // again, so this command has to save as well.
    QTest::keyClicks(main->pane(), QStringLiteral("z"));
    choose(&MainFormActions::SpellCrossReference);
    QVERIFY(CReferenceForm && CReferenceForm->isVisible());
    QVERIFY(CReferenceForm->CRefText->toPlainText().endsWith(
        QStringLiteral("\n1  y = [zint x = (1;\n2  print(x);\n")));

    choose(&MainFormActions::LinesContaining1);
    TLinesContForm *lines = LinesContForm;
    QVERIFY(lines && lines->isVisible());
    QTest::keyClicks(lines->FindText, QStringLiteral("zint"));
    QTest::mouseClick(lines->ContainingButton, Qt::LeftButton);
    QCOMPARE(lines->FoundText->toPlainText(), QStringLiteral("y = [zint x = (1;\n"));
  }

  void twoWindowsAndTheCloseButton() {
    main->OpenProgramFile(path);
    choose(&MainFormActions::BracketsCheck);
    // QPointer turns null when its window is deleted, which lets the test see which of the two
    // windows went.
    QPointer<TBracketsReferenceForm> first = BracketsReferenceForm;
    choose(&MainFormActions::BracketsCheck);
    QPointer<TBracketsReferenceForm> second = BracketsReferenceForm;
    QCOMPARE(windowsOf<TBracketsReferenceForm>(), 2);
    QVERIFY(first != second && first->isVisible() && second->isVisible());
    // The button acts on the window opened last, not on the one that holds it: pressing it in the
    // first closes the second.
    QTest::mouseClick(first->ButtonClose, Qt::LeftButton);
    QVERIFY(first->isVisible());
    // Deletion may need a turn of the event loop, hence the polling; the count below relies on it
    // having finished.
    QTRY_VERIFY(!second);  // closed and freed
    QCOMPARE(windowsOf<TBracketsReferenceForm>(), 1);

    choose(&MainFormActions::SpellCrossReference);
    QPointer<TCReferenceForm> older = CReferenceForm;
    choose(&MainFormActions::SpellCrossReference);
    QPointer<TCReferenceForm> newer = CReferenceForm;
    QTest::mouseClick(older->CRefCloseButton, Qt::LeftButton);
    QVERIFY(older->isVisible());
    QTRY_VERIFY(!newer);
  }

  void aFailedSaveStopsTheCommand() {
    main->OpenProgramFile(path);
    QTest::keyClicks(main->pane(), QStringLiteral("q"));
    // The "missing" folder is not created, so the save that each command starts with cannot write
    // there.
    main->SetProgramFileName(folder + QStringLiteral("/missing/demo.ixo"));
    for (Action action : {&MainFormActions::LinesContaining1, &MainFormActions::BracketsCheck,
                          &MainFormActions::SpellCrossReference}) {
      guitest::Modals boxes;
      // The answer is set up before the command runs, because trigger() does not return while a
      // modal box is open.
      boxes.box(QMessageBox::Ok);
      choose(action);
      QVERIFY(boxes.done());
      QVERIFY2(!boxes.lastText().isEmpty(), qPrintable((main->actions().*action)->objectName()));
    }
    QCOMPARE(windowsOf<TLinesContForm>() + windowsOf<TBracketsReferenceForm>() +
                 windowsOf<TCReferenceForm>(),
             0);
    // After three failed saves the typed "q" still counts as unsaved.
    QVERIFY(main->pane()->isModifiedFlag());
  }
};

QTEST_MAIN(ToolsMainWindowTest)
#include "tools_mainwindow_test.moc"
