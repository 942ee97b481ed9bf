// The document commands in the main window (New, Open, Save, Save As, the close query) with
// the answers given to their boxes and file dialogs.
#include "tests/editor/mainwindowfixture.h"

#include "editor/filedialog.h"
#include "editor/startup.h"
#include "platform/filenames.h"
#include "platform/files.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

namespace {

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
} // namespace

using guitest::Modals;
using guitest::put;
using guitest::slurp;

class TovicodeDocumentTest : public MainWindowFixture {
  Q_OBJECT

private slots:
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

  void saveAsWithEachAnswer() {
    makeWindow();
    put(path("p.ixo"), "mine");
    openFile(QStringLiteral("p.ixo"));
    put(path("other.ixo"), "theirs");

    // Cancelled dialog.
    Modals m;
    m.file(QString());
    QCOMPARE(w->document().saveAs(), FileAnswer::Cancel);
    // Existing file: No, Cancel keep everything.
    m.file(path("other.ixo")).box(QMessageBox::No);
    QCOMPARE(w->document().saveAs(), FileAnswer::No);
    m.file(path("other.ixo")).box(QMessageBox::Cancel);
    QCOMPARE(w->document().saveAs(), FileAnswer::Cancel);
    QVERIFY(m.done());
    QCOMPARE(m.texts, QStringList({"other.ixo already exists. OK to overwrite?",
                                   "other.ixo already exists. OK to overwrite?"}));
    QCOMPARE(slurp(path("other.ixo")), QByteArray("theirs"));
    QCOMPARE(w->programFileName(), path("p.ixo"));
    QVERIFY(pane()->isModifiedFlag());
    QCOMPARE(m.filters.first(), QStringLiteral("IXOfiles ( *.ixo ) (*.ixo)"));

    // Yes overwrites and names the file; a name without extension stays without one.
    m.file(path("other.ixo")).box(QMessageBox::Yes);
    QCOMPARE(w->document().saveAs(), FileAnswer::Yes);
    QCOMPARE(slurp(path("other.ixo")), QByteArray("mine"));
    QCOMPARE(w->windowTitle(), QStringLiteral("ixoed : [other.ixo]"));
    QVERIFY(!pane()->isModifiedFlag());
    m.file(path("plain"));
    QCOMPARE(w->document().saveAs(), FileAnswer::Yes);
    QCOMPARE(slurp(path("plain")), QByteArray("mine"));
    QCOMPARE(slurp(path("p.ixo")), QByteArray("mine"));
    QVERIFY(m.done());
  }

  void saveOfUntitledAlwaysAsksForAName() {
    makeWindow();
    put(path("Untitled"), "u");
    openFile(QStringLiteral("Untitled"));
    Modals m;
    m.file(QString());
    QCOMPARE(w->document().save(), FileAnswer::Cancel);
    QVERIFY(m.done());
    QCOMPARE(m.titles, QStringList{"Save As"});

    // With no program file named, Save writes nothing and shows nothing.
    w->ResetProgram();
    QCOMPARE(w->document().save(), FileAnswer::Yes);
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
    guitest::Modals modal;
    modal.on<QMessageBox>([&](QMessageBox *box) {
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
};

QTEST_MAIN(TovicodeDocumentTest)
#include "tovicode_document_test.moc"
