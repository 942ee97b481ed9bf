// A Run whose browser does not start, without a console: the page is built, the opener fails
// at once, and one box names the page and the reason. An opener that goes on running (the
// browser that started) or ends well shows nothing.
#include "editor/editorpane.h"
#include "editor/tovicode.h"
#include "tests/support/guitest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class OpenFailureWindowTest : public QObject {
  Q_OBJECT

  QString startFolder_;
  QByteArray basePath_;

private slots:
  void initTestCase() {
    // No console: without a display no terminal is chosen.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "TERMINAL"}) qunsetenv(name);
    startFolder_ = QDir::currentPath();
    basePath_ = qgetenv("PATH");
  }

  void cleanup() {
    QDir::setCurrent(startFolder_);
    qputenv("PATH", basePath_);
  }

  void openerOutcomeIsToldInOneBox_data() {
    QTest::addColumn<QByteArray>("opener");  // the stand-in xdg-open's script; empty: none
    QTest::addColumn<QString>("reason");     // empty: no box
    QTest::newRow("browser refuses to start")
        << QByteArray("echo 'Running as root without --no-sandbox is not supported.' >&2\nexit 1\n")
        << "Running as root without --no-sandbox is not supported.";
    QTest::newRow("fails without a word") << QByteArray("exit 4\n") << "xdg-open ended with exit status 4";
    QTest::newRow("no opener at all") << QByteArray() << "xdg-open: No such file or directory";
    QTest::newRow("opens and ends well") << QByteArray("echo opened\n") << "";
    // A browser that started stays, holding the output it was given.
    QTest::newRow("browser runs on") << QByteArray("echo starting >&2\nexec /bin/sleep 8\n") << "";
  }

  void openerOutcomeIsToldInOneBox() {
    QFETCH(QByteArray, opener);
    QFETCH(QString, reason);
    QTemporaryDir tmp;
    const QString stubs = tmp.filePath("stubs"), folder = tmp.filePath("progs");
    QDir().mkpath(stubs);
    QDir().mkpath(folder);
    if (!opener.isEmpty()) {
      guitest::put(stubs + "/xdg-open", "#!/bin/sh\n" + opener);
      QFile::setPermissions(stubs + "/xdg-open", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // splice and ixocmd from the build, no xdg-open but the stand-in.
    qputenv("PATH", QFile::encodeName(stubs) + ":" IXO_BIN_DIR);
    const QString runPage = tmp.filePath("empty-page.htm");
    guitest::put(runPage, "<html><textarea></textarea></html>\r\n");

    TMainForm window(startFolder_);
    window.show();
    window.pane()->setWholeText("//IXO Program\n");
    window.SetProgramFileName(folder + "/a.ixo");
    window.setRunPagePath(runPage);

    QStringList boxes;
    std::function<void()> answerAll = [&] {
      QTimer::singleShot(10, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
          boxes << box->text();
          box->button(QMessageBox::Ok)->click();
        }
        answerAll();
      });
    };
    answerAll();
    QElapsedTimer took;
    took.start();
    QTest::mouseClick(window.runButton(), Qt::LeftButton);
    QTest::qWait(50);
    answerAll = [] {};

    QVERIFY(QFile::exists(folder + "/ixorunpage.htm"));
    if (reason.isEmpty()) {
      QCOMPARE(boxes, QStringList());
    } else {
      QCOMPARE(boxes, QStringList{"Cannot open " + folder + "/ixorunpage.htm:\n" + reason});
    }
    // A running opener is watched for a few seconds only, never waited for.
    QVERIFY2(took.elapsed() < 7000, qPrintable(QString::number(took.elapsed())));
  }
};

QTEST_MAIN(OpenFailureWindowTest)
#include "openfailure_window_test.moc"
