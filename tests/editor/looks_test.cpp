// What a person sees on any system: fonts that draw, whole captions, windows within the
// screen, file dialogs that start where the person's files are, and a per-user folder that
// cannot be made, told as such.
#include "editor/dlgReplaceText.h"
#include "editor/dlgSearchText.h"
#include "editor/editorpane.h"
#include "editor/filedialog.h"
#include "editor/messagebox.h"
#include "editor/screenfit.h"
#include "editor/startup.h"
#include "editor/tools/BracketsRefForm.h"
#include "editor/tools/CrossRefForm.h"
#include "editor/tools/helpFormrtf.h"
#include "editor/tools/linesContaining.h"
#include "editor/tools/toolcommands.h"
#include "editor/tools/toolwindow.h"
#include "editor/tools/viewercommands.h"
#include "editor/tovicode.h"
#include "editor/windowfonts.h"
#include "tests/support/guitest.h"

#include <Qsci/qscilexer.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

using guitest::put;

using Fixture = guitest::ProgramFolder;

// Each tool window and viewer, opened on the fixture, as its kind's current window.
struct ToolKind {
  const char *name;
  std::function<void(QWidget *, const Fixture &)> open;
  std::function<QWidget *()> current;
};

QList<ToolKind> toolKinds() {
  return {
      {"Lines Containing", [](QWidget *o, const Fixture &f) { openLinesContaining(o, f.program); },
       [] { return static_cast<QWidget *>(LinesContForm.data()); }},
      {"Brackets Check", [](QWidget *o, const Fixture &f) { openBracketsCheck(o, f.program); },
       [] { return static_cast<QWidget *>(BracketsReferenceForm.data()); }},
      {"Cross-Reference", [](QWidget *o, const Fixture &f) { openCrossReference(o, f.program); },
       [] { return static_cast<QWidget *>(CReferenceForm.data()); }},
      {"Editor Help", [](QWidget *o, const Fixture &f) { openHelpViewer(o, f.dir.path()); },
       [] { return static_cast<QWidget *>(HelpForm.data()); }},
  };
}

QString where(const QWidget *w) {
  const QRect r = w->frameGeometry();
  return QStringLiteral("%1: frame %2,%3 %4x%5 on %6x%7")
      .arg(w->windowTitle())
      .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
      .arg(w->screen()->availableGeometry().width())
      .arg(w->screen()->availableGeometry().height());
}

bool onScreen(const QWidget *w) {
  return w->screen()->availableGeometry().contains(w->frameGeometry());
}

// A caption drawn whole in its control.
bool captionFits(QWidget *control) {
  if (auto *button = qobject_cast<QPushButton *>(control))
    return toolwindow::captionWidth(button) <= button->width();
  return control->sizeHint().width() <= control->width();
}

} // namespace

class LooksTest : public QObject {
  Q_OBJECT

private slots:
  void fitFrameShrinksAndMovesTheLeast_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("fitted");
    const QRect laptop(0, 0, 1280, 760);
    QTest::newRow("fits: stays") << QRect(100, 50, 861, 638) << laptop << QRect(100, 50, 861, 638);
    QTest::newRow("150 %: shrunk to the area, title bar at its top")
        << QRect(-5, -100, 1291, 957) << QRect(0, 0, 853, 506) << QRect(0, 0, 853, 506);
    QTest::newRow("off the right and bottom: moved back")
        << QRect(1000, 700, 400, 300) << laptop << QRect(880, 460, 400, 300);
    QTest::newRow("above the area: title bar brought down")
        << QRect(200, -40, 400, 300) << laptop << QRect(200, 0, 400, 300);
    QTest::newRow("a second screen's area, task bar at the top")
        << QRect(1200, 0, 500, 400) << QRect(1280, 40, 1920, 1040) << QRect(1280, 40, 500, 400);
  }
  void fitFrameShrinksAndMovesTheLeast() {
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, fitted);
    QCOMPARE(fitFrame(frame, available), fitted);
  }

  // Run at 100, 150 and 200 % on a 1280 x 800 screen (CTest): the main window as the
  // program shows it, each tool window, the two search dialogs and a message box lie within
  // the screen's available area, title bar included. What fits keeps its designed size.
  void everyWindowFitsTheScreen() {
    Fixture fixture;
    TMainForm window(fixture.dir.path());
    const QSize designed = window.size();
    showMainWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(onScreen(&window), qPrintable(where(&window)));
    if (window.screen()->availableGeometry().contains(QRect(QPoint(), designed.grownBy(kAssumedFrame))))
      QCOMPARE(window.size(), designed);

    for (const ToolKind &kind : toolKinds()) {
      kind.open(&window, fixture);
      QWidget *tool = kind.current();
      QVERIFY2(tool, kind.name);
      QVERIFY(QTest::qWaitForWindowExposed(tool));
      QVERIFY2(onScreen(tool), qPrintable(where(tool)));
      tool->close();
    }
    for (bool replace : {false, true}) {
      std::unique_ptr<TTextSearchDialog> dialog(replace ? new TTextReplaceDialog(&window)
                                                        : new TTextSearchDialog(&window));
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
      QVERIFY2(onScreen(dialog.get()), qPrintable(where(dialog.get())));
    }
    QString box;
    guitest::Modals modal;
    modal.on<QMessageBox>([&](QMessageBox *b) {
      box = onScreen(b) ? QStringLiteral("on screen") : where(b);
      b->accept();
    });
    msgbox::show(&window, QStringLiteral("No IXO program !"));
    QCOMPARE(box, QStringLiteral("on screen"));
  }

  // Every face is an outline face (a bitmap one leaves glyphs out at other sizes), and every
  // text asked for in a fixed pitch gets one: the pane, the message list, the tool windows'
  // texts.
  void fontsAreOutlineFacesFixedWhereAsked() {
    const QFontInfo dialog(windowfonts::dialogFont());
    QVERIFY2(QFontDatabase::isSmoothlyScalable(dialog.family()), qPrintable(dialog.family()));
    QVERIFY(!dialog.fixedPitch());

    Fixture fixture;
    TMainForm window(fixture.dir.path());
    QList<QPair<QString, QFont>> fixed = {
        {QStringLiteral("message list"), window.messageList()->font()},
        {QStringLiteral("pane"), window.pane()->lexer()->defaultFont()}};
    openLinesContaining(&window, fixture.program);
    openBracketsCheck(&window, fixture.program);
    openCrossReference(&window, fixture.program);
    fixed += {{QStringLiteral("lines filter"), LinesContForm->FindText->font()},
              {QStringLiteral("lines found"), LinesContForm->FoundText->font()},
              {QStringLiteral("brackets"), BracketsReferenceForm->bracketsRichEd->font()},
              {QStringLiteral("cross-reference"), CReferenceForm->CRefText->font()}};
    for (const auto &[name, font] : fixed) {
      const QFontInfo info(font);
      QVERIFY2(info.fixedPitch(), qPrintable(name + QStringLiteral(": ") + info.family()));
      QVERIFY2(QFontDatabase::isSmoothlyScalable(info.family()), qPrintable(name));
      QCOMPARE(font.styleHint(), QFont::Monospace);
    }
    for (QWidget *w : {static_cast<QWidget *>(LinesContForm.data()),
                       static_cast<QWidget *>(BracketsReferenceForm.data()),
                       static_cast<QWidget *>(CReferenceForm.data())})
      w->close();
  }

  // Where none of the named faces is there, a fixed-pitch face still answers.
  void fixedFontWithoutItsFacesIsStillFixed() {
    const QFont font = windowfonts::fixedFont(13, {QStringLiteral("No Such Mono Face")});
    QVERIFY2(QFontInfo(font).fixedPitch(), qPrintable(QFontInfo(font).family()));
    QCOMPARE(QFontInfo(font).pixelSize(), 13);
  }

  // Every caption of the search dialogs and the tool windows draws whole in its control:
  // "Search for:" keeps its colon, "Copy Selection" its "C".
  void captionsAreWhole() {
    Fixture fixture;
    TMainForm window(fixture.dir.path());
    QList<QWidget *> windows;
    TTextReplaceDialog replace(&window);
    TTextSearchDialog search(&window);
    windows << &replace << &search;
    for (const ToolKind &kind : toolKinds()) {
      kind.open(&window, fixture);
      windows << kind.current();
    }
    for (QWidget *w : windows) {
      for (QWidget *control : w->findChildren<QWidget *>()) {
        const bool captioned = qobject_cast<QLabel *>(control) ||
                               qobject_cast<QPushButton *>(control) ||
                               qobject_cast<QCheckBox *>(control) ||
                               qobject_cast<QRadioButton *>(control);
        if (!captioned || !control->isVisibleTo(w)) continue;
        QVERIFY2(captionFits(control),
                 qPrintable(w->windowTitle() + QStringLiteral(": ") + control->objectName() +
                            QLatin1Char(' ') + control->property("text").toString()));
      }
    }
    for (const ToolKind &kind : toolKinds()) kind.current()->close();
  }

  // The first Open of a start begins in the documents folder (or home), never in the folder
  // the editor works in; with a program open, the first Save As begins in its folder.
  void fileDialogsStartWhereTheFilesAre() {
    Fixture fixture;
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    QDir::setCurrent(work.path());
    TMainForm window(work.path());

    const auto startOf = [&](QAction *action) {
      QString folder;
      guitest::Modals modal;
      modal.on<QFileDialog>([&](QFileDialog *d) {
        folder = d->directory().absolutePath();
        d->reject();
      });
      action->trigger();
      return folder;
    };
    QCOMPARE(startOf(window.actions().OpenMenuItem), QDir(documentsFolder()).absolutePath());
    QVERIFY(QDir(documentsFolder()) != QDir(work.path()));

    window.OpenProgramFile(fixture.program);
    QCOMPARE(startOf(window.actions().SaveAsMenuItem), QDir(fixture.dir.path()).absolutePath());
    QDir::setCurrent(before);
  }

  // A file where the per-user folder should be: the message names the folder and the
  // system's reason, and the editor works from its installation's documents.
  void perUserFolderThatCannotBeMadeIsTold() {
    QTemporaryDir config;
    put(config.filePath(QStringLiteral("ixoed")), "in the way");
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString before = QDir::currentPath();

    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    const WorkFolder work = chooseWorkFolder(true, before);
    QVERIFY(boxes.done());
    const QString seen = boxes.lastText();
    qputenv("XDG_CONFIG_HOME", old);
    QDir::setCurrent(before);

    QVERIFY2(seen.contains(config.filePath(QStringLiteral("ixoed"))), qPrintable(seen));
    QVERIFY2(seen.contains(QString::fromUtf8(std::strerror(EEXIST))), qPrintable(seen));
    // The build tree has no installation's data folder: the editor keeps its start folder.
    QVERIFY(!QFileInfo(installedDataFolder()).isDir());
    QVERIFY2(seen.contains(before), qPrintable(seen));
    QCOMPARE(work.folder, before);
    QVERIFY(work.samplePage.isEmpty());
  }
};

QTEST_MAIN(LooksTest)
#include "looks_test.moc"
