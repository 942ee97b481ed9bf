// The Run button on a real main window, offscreen and without a console: the batch runs
// under the project's command interpreter with empty standard input, and a stand-in
// xdg-open, first on PATH, records what it was asked to open.
#include "editor/editorpane.h"
#include "editor/tovicode.h"
#include "tests/support/guitest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes, bool executable = false) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
  f.close();
  if (executable) f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Runs `then` once `ready` holds, checking from the event loop (the run's wait keeps it going).
void whenReady(std::function<bool()> ready, std::function<void()> then, int triesLeft = 3000) {
  QTimer::singleShot(10, [=] {
    if (ready())
      then();
    else if (triesLeft > 0)
      whenReady(ready, then, triesLeft - 1);
  });
}

int countLines(const QString &path, const QByteArray &line) {
  return int(readAll(path).split('\n').count(line));
}

// Sends this process's standard output and error to a file while it lives, so that what the
// batch prints without a console can be read back.
class CapturedOutput {
public:
  explicit CapturedOutput(const QString &path) {
    fflush(stdout);
    fflush(stderr);
    saved1_ = dup(1);
    saved2_ = dup(2);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    ::close(fd);
  }
  ~CapturedOutput() {
    fflush(stdout);
    fflush(stderr);
    dup2(saved1_, 1);
    dup2(saved2_, 2);
    ::close(saved1_);
    ::close(saved2_);
  }

private:
  int saved1_ = -1, saved2_ = -1;
};

} // namespace

class RunWindowTest : public QObject {
  Q_OBJECT

  QString startFolder_;
  QByteArray basePath_;
  std::unique_ptr<QTemporaryDir> tmp_;
  std::unique_ptr<TMainForm> window_;
  QString stubs_, openedLog_;

  // A window with `program` open holding `text` (Windows-1252), and `runPage` configured.
  void openProgram(const QString &program, const QByteArray &text, const QString &runPage) {
    window_->pane()->setWholeText(text.toStdString());
    window_->SetProgramFileName(program);
    window_->setRunPagePath(runPage);
  }
  void pressRun() { QTest::mouseClick(window_->runButton(), Qt::LeftButton); }
  QString dir(const QString &name) {
    const QString d = tmp_->filePath(name);
    QDir().mkpath(d);
    return d;
  }
  // A run that lasts as long as the test wants: a terminal (chosen, as on a desktop, when
  // there is a display) that logs "start" in the current folder (the program's, during a
  // run), waits for a file "release" there (for at most 30 s), runs the batch and logs "end".
  void blockingRun() {
    writeAll(stubs_ + "/slow-terminal",
             "#!/bin/sh\necho start >> log\ni=0\n"
             "while [ ! -e release ] && [ $i -lt 1500 ]; do sleep 0.02; i=$((i+1)); done\n"
             "shift\n\"$@\" > /dev/null 2>&1 < /dev/null\necho end >> log\n",
             true);
    qputenv("DISPLAY", ":ixoed-test");
    qputenv("TERMINAL", "slow-terminal");
  }

private slots:
  void initTestCase() {
    // No console in tests: without a display no terminal is chosen.
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("TERMINAL");
    startFolder_ = QDir::currentPath();
    basePath_ = qgetenv("PATH");
  }

  void init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    stubs_ = dir("stubs");
    openedLog_ = tmp_->filePath("opened.log");
    writeAll(stubs_ + "/xdg-open",
             "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + QFile::encodeName(openedLog_) + "'\n", true);
    qputenv("PATH", QFile::encodeName(stubs_) + ":" IXO_BIN_DIR ":" + basePath_);
    window_ = std::make_unique<TMainForm>(startFolder_);
    window_->show();
  }

  void cleanup() {
    window_.reset();
    qunsetenv("DISPLAY");
    qunsetenv("TERMINAL");
    QDir::setCurrent(startFolder_);
    tmp_.reset();
  }

  void refusesWithoutProgramOrRunPage_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("runPage");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << "" << "" << "No IXO program !";
    QTest::newRow("no program") << "" << "/p/empty-page.htm" << "No IXO program !";
    QTest::newRow("no run page") << "/p/a.ixo" << ""
                                 << "No IXO system available - please see:  Tools | Configure.";
  }
  void refusesWithoutProgramOrRunPage() {
    QFETCH(QString, program);
    QFETCH(QString, runPage);
    QFETCH(QString, message);
    window_->SetProgramFileName(program);
    window_->setRunPagePath(runPage);
    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    pressRun();
    QVERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), message);
    QCOMPARE(QDir::currentPath(), startFolder_);
  }

  // Run saves the program, writes the batch file, and the page the browser is asked to open
  // holds the program in its textarea.
  void runBuildsThePageAndOpensIt() {
    const QString folder = dir("my progs");
    const QString program = folder + "/hello world.ixo";
    const QString runPage = dir("ixo system") + "/empty page.htm";
    writeAll(runPage,
             "<!DOCTYPE html>\r\n<html><head><meta charset=\"windows-1252\"><title>IXO</title>"
             "</head><body>\r\n<textarea id=\"program\" rows=\"20\"></textarea>\r\n"
             "<pre id=\"value\"></pre>\r\n<script>document.getElementById('value').textContent ="
             " encodeURIComponent(document.getElementById('program').value);</script>\r\n"
             "</body></html>\r\n");
    // Opened through the File menu, then edited: Run saves what the pane holds.
    writeAll(program, "// caf\xe9 & <b> </textarea>\r\n\"quoted\" %PATH% $HOME\r\n");
    guitest::Modals modal;
    modal.on<QFileDialog>([&](QFileDialog *d) {
      d->selectFile(program);
      QMetaObject::invokeMethod(d, "accept");
    });
    window_->actions().OpenMenuItem->trigger();
    QCOMPARE(window_->programFileName(), program);
    window_->setRunPagePath(runPage);
    QTest::keyClick(window_->pane(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(window_->pane(), "if (a < b && c) go();");
    QTest::keyClick(window_->pane(), Qt::Key_Return);
    QVERIFY(window_->pane()->isModifiedFlag());
    const QByteArray paneBytes = QByteArray::fromStdString(window_->pane()->wholeText());
    QVERIFY(paneBytes.endsWith("$HOME\nif (a < b && c) go();\n"));

    pressRun();

    QByteArray saved = paneBytes;
    saved.replace("\n", "\r\n");
    QCOMPARE(readAll(program), saved);
    QVERIFY(!window_->pane()->isModifiedFlag());
    const QByteArray page = QFile::encodeName(folder) + "/ixorunpage.htm";
    QCOMPARE(readAll(folder + "/runixo.bat"),
             "splice \"" + QFile::encodeName(runPage) + "\" \"" + QFile::encodeName(program) +
                 "\" \"" + page + "\"\r\n\"" + page + "\"\r\n");
    QCOMPARE(QDir::currentPath(), folder);
    QVERIFY2(QFileInfo(folder + "/ixorunpage.htm").isFile(), "splice built no page");
    QTRY_COMPARE_WITH_TIMEOUT(readAll(openedLog_), page + "\n", 5000);

    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) QSKIP("chromium is not installed");
    QTemporaryDir profile;
    QProcess browser;
    browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                             "--disable-background-networking", "--disable-component-update",
                             "--disable-sync", "--disable-quic",
                             "--user-data-dir=" + profile.path(), "--dump-dom",
                             QUrl::fromLocalFile(folder + "/ixorunpage.htm").toString()});
    QVERIFY(browser.waitForFinished(120000));
    const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
    const auto match = QRegularExpression(QStringLiteral("<pre id=\"value\">([^<]*)</pre>")).match(dom);
    QVERIFY2(match.hasMatch(), qPrintable(dom.left(2000)));
    QCOMPARE(QUrl::fromPercentEncoding(match.captured(1).toLatin1()), QString::fromLatin1(paneBytes));
  }

  void unwritableProgramFileEndsTheRun() {
    // A program whose folder is a regular file: the save fails for root too.
    const QString notAFolder = tmp_->filePath("plain file");
    writeAll(notAFolder, "x");
    openProgram(notAFolder + "/a.ixo", "x", tmp_->filePath("empty-page.htm"));
    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    pressRun();
    QVERIFY(boxes.done());
    QVERIFY(!boxes.lastText().isEmpty());
    QCOMPARE(QDir::currentPath(), startFolder_);
    QVERIFY(!QFile::exists(openedLog_));
  }

  // A runixo.bat that is no regular file is refused as a link is, before anything is written:
  // a FIFO would hold the run until something reads it, a folder cannot be written at all.
  void batchFileThatIsNoRegularFileIsRefused_data() {
    QTest::addColumn<bool>("fifo");
    QTest::newRow("folder") << false;
    QTest::newRow("FIFO") << true;
  }
  void batchFileThatIsNoRegularFileIsRefused() {
    QFETCH(bool, fifo);
    const QString folder = dir("progs");
    const QString batch = folder + "/runixo.bat";
    if (fifo)
      QVERIFY(::mkfifo(QFile::encodeName(batch).constData(), 0644) == 0);
    else
      QDir().mkpath(batch);
    writeAll(folder + "/a.ixo", "saved");
    openProgram(folder + "/a.ixo", "saved", tmp_->filePath("empty-page.htm"));
    QTest::keyClicks(window_->pane(), "new ");
    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    pressRun();
    QVERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), QStringLiteral("Cannot run: the file\n") + batch +
                       QStringLiteral("\nis not a regular file (it is a folder, a FIFO or a "
                                      "device), and the run cannot write it.\nRemove it and run "
                                      "again."));
    QCOMPARE(readAll(folder + "/a.ixo"), QByteArray("saved"));
    QVERIFY(window_->pane()->isModifiedFlag());
    QCOMPARE(QFileInfo(batch).isDir(), !fifo);
    QCOMPARE(QDir::currentPath(), startFolder_);
    QTest::qWait(100);
    QVERIFY(!QFile::exists(openedLog_));
  }

  void interpreterThatCannotStartShowsErrorRunning() {
    qputenv("PATH", QFile::encodeName(stubs_));
    const QString folder = dir("progs");
    openProgram(folder + "/a.ixo", "saved", tmp_->filePath("empty-page.htm"));
    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    pressRun();
    QVERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), QStringLiteral("Error running:runixo.bat"));
    QCOMPARE(readAll(folder + "/a.ixo"), QByteArray("saved"));
    QVERIFY(QFileInfo(folder + "/runixo.bat").isFile());
    QCOMPARE(QDir::currentPath(), folder);
    // The message stays as it is; the reason goes to the caller.
    std::string reason;
    QVERIFY(!WindowRunPort(window_.get()).startAndWait("runixo.bat", &reason));
    QCOMPARE(reason, std::string("no command interpreter was found"));
  }

  void pathWithDoubleQuoteIsRefusedBeforeAnythingIsWritten() {
    const QString folder = dir("say \"hi\"");
    openProgram(folder + "/a.ixo", "text", tmp_->filePath("empty-page.htm"));
    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    pressRun();
    QVERIFY(boxes.done());
    const QString seen = boxes.lastText();
    QVERIFY2(seen.contains(QStringLiteral("double quote")) && seen.contains(folder + "/a.ixo"),
             qPrintable(seen));
    QVERIFY(QDir(folder).isEmpty());
    QCOMPARE(QDir::currentPath(), startFolder_);
  }

  // A folder unpacked from an archive may hold runixo.bat or ixorunpage.htm as a symbolic link:
  // the run refuses before it writes anything, the program file included.
  void linkInThePlaceOfARunFileIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dangling");
    QTest::newRow("batch file to a file") << "runixo.bat" << false;
    QTest::newRow("batch file leading nowhere") << "runixo.bat" << true;
    QTest::newRow("page to a file") << "ixorunpage.htm" << false;
    QTest::newRow("page leading nowhere") << "ixorunpage.htm" << true;
  }
  void linkInThePlaceOfARunFileIsRefused() {
    QFETCH(QString, name);
    QFETCH(bool, dangling);
    const QString folder = dir("unpacked");
    const QString target = tmp_->filePath(dangling ? "nowhere" : "bashrc");
    if (!dangling) writeAll(target, "export KEEP=1\n");
    const QString link = folder + "/" + name;
    QVERIFY(QFile::link(target, link));
    const QString program = folder + "/a.ixo";
    writeAll(program, "old text\r\n");
    const QString runPage = tmp_->filePath("empty-page.htm");
    writeAll(runPage, "<textarea>\r\n</textarea>\r\n");
    window_->SetProgramFileName(program);
    window_->setRunPagePath(runPage);
    window_->pane()->setWholeText("old text\n");
    QTest::keyClicks(window_->pane(), "new ");
    QVERIFY(window_->pane()->isModifiedFlag());

    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    pressRun();
    QVERIFY(boxes.done());

    QCOMPARE(boxes.lastText(), QStringLiteral("Cannot run: the file\n") + link +
                       QStringLiteral("\nis a symbolic link, and the run would write through it "
                                      "into the file it leads to.\nRemove the link and run "
                                      "again."));
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    if (dangling)
      QVERIFY(!QFileInfo::exists(target));
    else
      QCOMPARE(readAll(target), QByteArray("export KEEP=1\n"));
    QCOMPARE(readAll(program), QByteArray("old text\r\n"));
    QVERIFY(window_->pane()->isModifiedFlag());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList({"a.ixo", name}));
    QCOMPARE(QDir::currentPath(), startFolder_);
    QTest::qWait(100);
    QVERIFY(!QFile::exists(openedLog_));
  }

  // splice reports the missing page in the console, its Enter prompt reads the empty standard
  // input, the batch goes on with its second line, and the wait ends.
  void missingRunPageIsReportedInTheConsole() {
    const QString folder = dir("progs");
    const QString runPage = tmp_->filePath("gone/empty-page.htm");
    openProgram(folder + "/a.ixo", "text", runPage);
    const QString out = tmp_->filePath("console.txt");
    {
      CapturedOutput capture(out);
      pressRun();
    }
    const QByteArray console = readAll(out);
    QVERIFY2(console.contains(QFile::encodeName(runPage) + " not found!\r\n\r\n"
                              "   ...press   Enter   to end the program.\r\n"),
             console.constData());
    QVERIFY2(console.contains("ixorunpage.htm\"' is not recognized as an internal or external "
                              "command,\noperable program or batch file.\n"),
             console.constData());
  }

  // A Run during a run starts a second run inside the first one's wait; the first wait goes
  // on only after the second has ended.
  void runDuringARunNests() {
    const QString folder = dir("progs");
    blockingRun();
    openProgram(folder + "/a.ixo", "text", tmp_->filePath("empty-page.htm"));
    const QString log = folder + "/log";
    bool firstReturned = false, secondReturned = false, secondBeforeFirst = false;
    whenReady([&] { return countLines(log, "start") == 1; },
              [&] {
                whenReady([&] { return countLines(log, "start") == 2; },
                          [&] { writeAll(folder + "/release", ""); });
                pressRun();
                secondReturned = true;
                secondBeforeFirst = !firstReturned;
              });
    pressRun();
    firstReturned = true;
    QVERIFY(secondReturned);
    QVERIFY(secondBeforeFirst);
    QCOMPARE(countLines(log, "start"), 2);
    QCOMPARE(countLines(log, "end"), 2);
  }

  // Closing the window ends the wait at once; the batch goes on by itself.
  void closingTheWindowEndsTheWait() {
    const QString folder = dir("progs");
    blockingRun();
    openProgram(folder + "/a.ixo", "text", tmp_->filePath("empty-page.htm"));
    const QString log = folder + "/log";
    whenReady([&] { return countLines(log, "start") == 1; }, [&] { window_->close(); });
    pressRun();
    QVERIFY(!window_->isVisible());
    QCOMPARE(countLines(log, "end"), 0);
    writeAll(folder + "/release", "");
    QTRY_COMPARE_WITH_TIMEOUT(countLines(log, "end"), 1, 10000);
  }
};

QTEST_MAIN(RunWindowTest)
#include "run_window_test.moc"
