// The settings file and the run page commands in the main window.
#include "tests/editor/mainwindowfixture.h"

#include "editor/startup.h"
#include "editor/tools/helpFormrtf.h"
#include "platform/filenames.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using guitest::Modals;
using guitest::put;
using guitest::slurp;

// Runs the main window against a temporary start folder to check how the run page path is read
// from ixoed.ini, shown, chosen and written back. Each case puts the file system in place before
// makeWindow(), because a new window takes up the settings as they stand then. Answers to boxes
// and dialogs are queued in a Modals object before the command that opens them, and done() then
// confirms that they were used. Texts pile up in that object across commands, so later checks look
// at the last one.
class TovicodeSettingsTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  void settingsAreReadFromTheStartFolder() {
    // Only the first line counts, without the blanks around it: the leading space and tab and the
    // trailing space before CR LF are gone from the expected path, and "/second" is ignored.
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
    // A folder can be present under the settings file's name yet not be read as a file, so it must
    // give the same empty path as no file.
    QDir(dir->path()).mkdir(QStringLiteral("ixoed.ini"));
    makeWindow();
    QCOMPARE(w->runPagePath(), QString());
    m.box(QMessageBox::Ok);
    trigger(&MainFormActions::CurrentjavaSystem1);
    QVERIFY(m.done());
    QCOMPARE(m.texts.last(), QStringLiteral("This program has not been informed about a ixo html file."));

    // A FIFO that no one writes: the window opens at once, with no run page.
    QDir(dir->path()).rmdir(QStringLiteral("ixoed.ini"));
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open of the
    // settings would hang makeWindow() here.
    QVERIFY(::mkfifo(QFile::encodeName(path("ixoed.ini")).constData(), 0644) == 0);
    makeWindow();
    QCOMPARE(w->runPagePath(), QString());
    QFile::remove(path("ixoed.ini"));
  }

  // A start folder whose name is not UTF-8 ("start\xe9", Latin-1): the settings file, the help
  // documents and a FILE argument are found under its own bytes.
  void startFolderThatIsNotUtf8() {
    // A lone 0xE9 byte is not valid UTF-8, so the folder is kept as a std::string of raw bytes.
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
    // The QString form of the folder must turn back into exactly the same bytes, or nothing below
    // it could be found.
    QCOMPARE(fileSystemPath(start), folder);
    QCOMPARE(fileSystemPath(fileInFolder(start, QStringLiteral("p.ixo"))), folder + "/p.ixo");
    makeWindow(start);
    // The relative name resolves against the current folder, so this has to come before the change
    // back to the previous one.
    openAtStart(*w, QStringLiteral("p.ixo"));
    QCOMPARE(changeFolder(previous), 0);
    QCOMPARE(w->runPagePath(), QStringLiteral("/srv/ixo/empty-page.htm"));
    QCOMPARE(paneBytes(), QByteArray("program\n"));
    // The current folder is already the previous one, so the help document can only be found
    // through the window's start folder.
    trigger(&MainFormActions::HelpToviDisplay);
    QVERIFY(HelpForm);
    QCOMPARE(HelpForm->HelpText->toPlainText(), QStringLiteral("Help here"));
    HelpForm->close();
    // The files go first, since rmdir removes only an empty folder.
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
    // Three answers give two texts: the file dialog is recorded under titles and filters instead.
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
    // A non-empty start value, so the later comparison with an empty string proves that the dialog
    // was asked for its name.
    QString startName = QStringLiteral("unset");
    m.box(QMessageBox::Yes).file(page, &startName).box(QMessageBox::Ok);
    trigger(&MainFormActions::ConfigureIXOsystem1);
    // Restored before the checks, because a failing one returns from the test at once and would
    // leave the process in the other folder.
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
    // A folder in the settings file's place makes the write fail; the last Ok answers the error
    // box.
    QDir(dir->path()).mkdir(QStringLiteral("ixoed.ini"));
    m.box(QMessageBox::Yes).file(page, &startName).box(QMessageBox::Ok).box(QMessageBox::Ok);
    trigger(&MainFormActions::ConfigureIXOsystem1);
    QVERIFY(m.done());
    QCOMPARE(startName, QString());
    QCOMPARE(m.texts.last(), QStringLiteral("File access denied"));
    QCOMPARE(w->runPagePath(), page);
  }
};

// Supplies main() with an application object; the moc include below is needed because the Q_OBJECT
// class is declared in a source file.
QTEST_MAIN(TovicodeSettingsTest)
#include "tovicode_settings_test.moc"
