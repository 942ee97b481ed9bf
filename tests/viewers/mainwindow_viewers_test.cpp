// The Help menu of the main window opens the viewers on the documents of the start folder.
#include "editor/tools/Aboutrtf.h"
#include "editor/tools/helpFormrtf.h"
#include "editor/tovicode.h"
#include "tests/support/guitest.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {
const QString shareDir = QStringLiteral(SHARE_DIR);
}

// HelpForm and AboutForm are shared by the tests and follow the viewer opened last. Each test
// builds its own main window, which is the viewers' parent and so deletes them when it goes out of
// scope.
class MainWindowViewersTest : public QObject {
  Q_OBJECT
private slots:
  void menuOpensBothViewersWithoutAProgram() {
    TMainForm window(shareDir);
    window.actions().HelpToviDisplay->trigger();
    QVERIFY(HelpForm);
    QCOMPARE(HelpForm->parentWidget(), &window);
    QVERIFY(HelpForm->isVisible());
    QVERIFY(HelpForm->HelpText->toPlainText().contains(QStringLiteral("Keyboard shortcuts")));

    window.actions().AboutDisplay->trigger();
    QVERIFY(AboutForm);
    QCOMPARE(AboutForm->parentWidget(), &window);
    QVERIFY(AboutForm->isVisible());
    QVERIFY(AboutForm->AboutText->toPlainText().contains(QStringLiteral("teaching language")));
    QVERIFY(window.programFileName().isEmpty());
  }

  void closeButtonClosesTheViewerOpenedLast() {
    TMainForm window(shareDir);
    QAction *help = window.actions().HelpToviDisplay;
    help->trigger();
    // The second trigger moves HelpForm on to a new viewer, so the first is kept here. A QPointer
    // turns null when its widget is deleted, which lets the checks below see that.
    QPointer<THelpForm> older = HelpForm;
    help->trigger();
    QPointer<THelpForm> newer = HelpForm;
    QVERIFY(older && newer && older != newer);
    QTest::mouseClick(older->Button1, Qt::LeftButton);
    QVERIFY(older->isVisible());
    // The deletion may wait for the event loop, which QTRY_VERIFY keeps running while it checks
    // again.
    QTRY_VERIFY(!newer);  // closed and freed

    QAction *about = window.actions().AboutDisplay;
    about->trigger();
    QPointer<TAboutForm> olderAbout = AboutForm;
    about->trigger();
    QPointer<TAboutForm> newerAbout = AboutForm;
    QTest::mouseClick(olderAbout->AboutOKButton, Qt::LeftButton);
    QVERIFY(olderAbout->isVisible());
    QTRY_VERIFY(!newerAbout);
  }

  void missingDocumentShowsTheMessageAndNoWindow() {
    QTemporaryDir empty;
    TMainForm window(empty.path());
    guitest::Modals boxes;
    // The answer is queued first because trigger() returns only after the message box is closed:
    // the 5 ms timer of boxes clicks Ok from inside the box's own event loop.
    boxes.box(QMessageBox::Ok);
    window.actions().HelpToviDisplay->trigger();
    QVERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), QStringLiteral("Cannot open file ./helpfile.rtf"));
    boxes.box(QMessageBox::Ok);
    window.actions().AboutDisplay->trigger();
    QVERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), QStringLiteral("Cannot open file ./aboutfile.rtf"));
    QVERIFY(window.findChildren<THelpForm *>().isEmpty());
    QVERIFY(window.findChildren<TAboutForm *>().isEmpty());
  }

  // A run makes the program's folder current; the documents are still those of the start folder.
  void documentsFollowTheStartFolderNotTheCurrentOne() {
    // Holds no documents, so a lookup relative to the current folder would open no viewer.
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    TMainForm window(shareDir);
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    window.actions().HelpToviDisplay->trigger();
    window.actions().AboutDisplay->trigger();
    // Put back before the comparisons, since a failing QCOMPARE returns at once and would leave
    // later tests in a folder that is removed with elsewhere.
    QDir::setCurrent(before);
    QCOMPARE(window.findChildren<THelpForm *>().size(), 1);
    QCOMPARE(window.findChildren<TAboutForm *>().size(), 1);
  }
};

QTEST_MAIN(MainWindowViewersTest)
#include "mainwindow_viewers_test.moc"
