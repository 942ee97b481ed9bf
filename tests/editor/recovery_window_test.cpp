// The recovery copy and file drops through the real main window: keys typed into the pane,
// the menu commands and the answers given to their boxes, drop events on the window.
#include "core/recovery/recoverycopy.h"
#include "editor/editorpane.h"
#include "editor/startup.h"
#include "editor/tovicode.h"
#include "platform/filenames.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "tests/support/guitest.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

using guitest::Modals;
using guitest::put;
using guitest::slurp;

const QByteArray kSaved = "class A {\r\n}\r\n";

class RecoveryWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<TMainForm> window;
  QString program, other, folder;

  QString path(const char *name) const { return dir->filePath(QLatin1String(name)); }

  void makeWindow() {
    window = std::make_unique<TMainForm>(dir->path());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  void openProgram() {
    window->OpenProgramFile(program);
    window->pane()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
  }
  void type(const char *text) {
    for (const QChar c : QString::fromUtf8(text)) {
      if (c.unicode() < 0x80)
        QTest::keyClick(window->pane(), c.toLatin1());
      else
        QTest::sendKeyEvent(QTest::Click, window->pane(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  QStringList copies() const {
    return QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files, QDir::Name);
  }
  QString ownCopy() const {
    const ProcessStamp self = currentProcess();
    return QDir(folder).filePath(
        QString::fromStdString(copyFileName({{self.id, self.started}, std::nullopt})));
  }
  // The copy's text once the writer has had time to write it.
  QByteArray writtenText() {
    [&] { QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ownCopy()), 5000); }();
    window->recovery().waitUntilWritten();
    const std::optional<RecoveryCopy> copy = decodeRecoveryCopy(slurp(ownCopy()).toStdString());
    return copy ? QByteArray::fromStdString(copy->text) : QByteArray("<not a copy>");
  }
  // A copy left by an editor that no longer runs.
  QString leaveCopy(const QByteArray &text, std::int64_t process = 999999999) {
    RecoveryCopy copy;
    copy.programPath = fileSystemPath(program);
    copy.text = text.toStdString();
    copy.writtenAt = std::int64_t(1797702300) * 1000000000;
    copy.fileExisted = true;
    copy.fileSize = static_cast<std::uint64_t>(kSaved.size());
    FileIdentity file;
    fileIdentity(fileSystemPath(program), &file);
    copy.fileModified = file.modified;
    QDir().mkpath(folder);
    const QString name = QDir(folder).filePath(
        QString::fromStdString(copyFileName({{process, 7}, std::nullopt})));
    put(name, QByteArray::fromStdString(encodeRecoveryCopy(copy)));
    return name;
  }

private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    program = path("prog.ixo");
    other = path("other.ixo");
    put(program, kSaved);
    put(other, "other\r\n");
    qputenv("XDG_STATE_HOME", path("state").toUtf8());
    folder = path("state/ixoed/recovery");
    makeWindow();
  }
  void cleanup() {
    if (window) window->recovery().setEnabled(false);
    window.reset();
  }

  // Typed text reaches the copy as Save would write it, and Save removes it for good.
  void copyWrittenAfterTypingAndRemovedBySave() {
    openProgram();
    QVERIFY(!QFile::exists(folder));
    type("int x;\xe2\x82\xac");
    QCOMPARE(writtenText(), kSaved + "int x;\x80");
    QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions());
    QCOMPARE(QFileInfo(ownCopy()).permissions() & 0x0177, QFileDevice::Permissions());
    window->actions().SaveMenuItem->trigger();
    QCOMPARE(slurp(program), kSaved + "int x;\x80");
    QVERIFY(copies().isEmpty());
    QTest::qWait(WindowRecoveryCopy::kWriteDelay + 300);
    QVERIFY(copies().isEmpty());
  }

  // Closing: Cancel keeps the copy, No lets the text and its copy go.
  void closeQuestion() {
    openProgram();
    type("x");
    QCOMPARE(writtenText(), kSaved + "x");
    {
      Modals m;
      m.box(QMessageBox::Cancel);
      QVERIFY(!window->close());
      QVERIFY(m.done());
    }
    QCOMPARE(copies().size(), 1);
    Modals m;
    m.box(QMessageBox::No);
    QVERIFY(window->close());
    QVERIFY(m.done());
    QVERIFY(copies().isEmpty());
    QCOMPARE(slurp(program), kSaved);
  }

  // Open: a No followed by a cancelled dialog keeps the text and its copy; a No followed by
  // a file replaces both. New asks nothing and keeps the copy.
  void openAndNew() {
    openProgram();
    type("y");
    QCOMPARE(writtenText(), kSaved + "y");
    {
      Modals m;
      m.box(QMessageBox::No).file({});
      window->actions().OpenMenuItem->trigger();
      QVERIFY(m.done());
    }
    QCOMPARE(copies().size(), 1);
    window->actions().NewConsoleApplication1->trigger();
    QCOMPARE(copies().size(), 1);
    Modals m;
    m.box(QMessageBox::No).file(other);
    window->actions().OpenMenuItem->trigger();
    QVERIFY(m.done());
    QCOMPARE(window->programFileName(), other);
    QVERIFY(copies().isEmpty());
  }

  // The next start: Yes puts the text back, modified, and Save writes exactly it.
  void restoreWithYes() {
    const QByteArray text = "class A {\r\n  int \x80;\r\n}\r\n";
    const QString left = leaveCopy(text);
    Modals m;
    m.box(QMessageBox::Yes);
    offerRecovery(*window);
    QVERIFY(m.done());
    QCOMPARE(m.lastText().toStdString(),
             restoreQuestion("prog.ixo", localWallTime(std::int64_t(1797702300) * 1000000000), false));
    QCOMPARE(window->programFileName(), program);
    QCOMPARE(window->windowTitle(), QStringLiteral("ixoed : [prog.ixo]"));
    QVERIFY(window->pane()->isModifiedFlag());
    QCOMPARE(window->pane()->text(), QStringLiteral("class A {\n  int \u20ac;\n}\n"));
    // The text is in this editor's copy, the old one gone.
    QVERIFY(!QFile::exists(left));
    QCOMPARE(writtenText(), text);
    window->actions().SaveMenuItem->trigger();
    QCOMPARE(slurp(program), text);
    QVERIFY(copies().isEmpty());
  }

  // No keeps the copy for a week, not offered again; a file changed since is said to be.
  void restoreWithNo() {
    put(program, "changed elsewhere\r\n");
    leaveCopy("unsaved\r\n");
    {
      Modals m;
      m.box(QMessageBox::No);
      offerRecovery(*window);
      QVERIFY(m.done());
      QVERIFY2(m.lastText().endsWith(QStringLiteral(
                   "prog.ixo on disk was changed after that. Restore them?")),
               qPrintable(m.lastText()));
    }
    QVERIFY(window->programFileName().isEmpty());
    QCOMPARE(slurp(program), QByteArray("changed elsewhere\r\n"));
    const QStringList kept = copies();
    QCOMPARE(kept.size(), 1);
    QVERIFY2(kept[0].startsWith(QStringLiteral("ixoed-999999999-7-declined-")), qPrintable(kept[0]));
    // Nothing is asked at the next start.
    Modals none;
    none.box(QMessageBox::No);
    offerRecovery(*window);
    QVERIFY(!none.done());
  }

  // A folder that cannot be made: one message naming it and the reason, and typing goes on.
  void folderThatCannotBeMade() {
    window.reset();
    put(path("state"), "a file where a folder should be");
    makeWindow();
    openProgram();
    Modals m;
    m.box(QMessageBox::Ok).box(QMessageBox::Ok);
    type("a");
    QTRY_COMPARE_WITH_TIMEOUT(m.texts.size(), 1, 5000);
    QVERIFY2(m.texts[0].contains(path("state")) && m.texts[0].contains(QStringLiteral("Not a directory")),
             qPrintable(m.texts[0]));
    type("b");
    QTest::qWait(WindowRecoveryCopy::kWriteDelay + 700);
    QCOMPARE(m.texts.size(), 1);
    QCOMPARE(window->pane()->text(), QStringLiteral("class A {\n}\nab"));
  }

  // Files dropped onto the window open as Open would, the first of several, after the
  // save-changes question; text dropped into the pane still goes in as text.
  void dropFiles_data() {
    QTest::addColumn<bool>("onPane");
    QTest::newRow("pane") << true;
    QTest::newRow("message list") << false;
  }
  void dropFiles() {
    QFETCH(bool, onPane);
    openProgram();
    type("z");
    QWidget *target = onPane ? window->pane()->viewport() : window->messageList()->viewport();
    const auto drop = [&](QMimeData *data) {
      const QPoint at = target->rect().center();
      QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target, &enter);
      const bool accepted = enter.isAccepted();
      QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
      if (accepted) QApplication::sendEvent(target, &dropped);
      return accepted;
    };
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(other), QUrl::fromLocalFile(program)});
    files.setText(other);
    {
      Modals m;
      m.box(QMessageBox::Cancel);
      QVERIFY(drop(&files));
      QTRY_VERIFY(m.done());
      QCOMPARE(m.texts, QStringList{QStringLiteral("Save changes to prog.ixo?")});
      QCOMPARE(window->programFileName(), program);
    }
    Modals m;
    m.box(QMessageBox::No);
    QVERIFY(drop(&files));
    QTRY_COMPARE(window->programFileName(), other);
    QCOMPARE(window->pane()->text(), QStringLiteral("other\n"));
    if (onPane) {
      QMimeData text;
      text.setText(QStringLiteral("dropped "));
      drop(&text);
      QVERIFY2(window->pane()->text().contains(QStringLiteral("dropped ")),
               qPrintable(window->pane()->text()));
    }
  }
};

} // namespace

QTEST_MAIN(RecoveryWindowTest)
#include "recovery_window_test.moc"
