// The most text the pane holds, in the real main window offscreen: a file too large is refused
// before it is read, and a paste, a key or a Replace All that would take the text past the
// bound is refused with a message, the text and the selection unchanged. (The bound is the
// pane's, made small here; the real one is near 2 GB.)
#include "core/panelimit.h"
#include "editor/dlgReplaceText.h"
#include "editor/dlgSearchText.h"
#include "editor/editorpane.h"
#include "editor/errordisplay.h"
#include "editor/tovicode.h"
#include "tests/support/guitest.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class PaneLimitTest : public QObject {
  Q_OBJECT

private:
  QTemporaryDir folder;
  std::unique_ptr<TMainForm> main;
  EditorPane *pane() const { return main->pane(); }
  QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }
  QString text() const { return QString::fromStdString(pane()->wholeText()); }
  static QString tooLarge(const char *name) {
    return QStringLiteral("Cannot open file %1: it is larger than 1900 MB, the most the editor can hold.")
        .arg(QString::fromLatin1(name));
  }
  // Opens `bytes` as p.ixo, then makes the pane's bound `room` bytes more than it holds.
  void openWithRoom(const QByteArray &bytes, std::size_t room) {
    guitest::put(path("p.ixo"), bytes);
    main->OpenProgramFile(path("p.ixo"));
    pane()->setFocus();
    pane()->setMaxBytes(static_cast<std::size_t>(pane()->SendScintilla(QsciScintillaBase::SCI_GETLENGTH)) + room);
  }

private slots:
  void init() {
    main = std::make_unique<TMainForm>(folder.path());
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
  }
  void cleanup() { main.reset(); }

  void texts() {
    QCOMPARE(QString::fromStdString(tooLargeToOpenText("/a/big.ixo")), tooLarge("big.ixo"));
    QVERIFY(paneHasRoomFor(kMaxPaneBytes - 1, 1));
    QVERIFY(!paneHasRoomFor(kMaxPaneBytes, 1));
    QVERIFY(!paneHasRoomFor(1, kMaxPaneBytes));
    QVERIFY(kMaxPaneBytes < (std::size_t{1} << 31));
  }

  // A file of more than the real bound (sparse: nothing of it is read) is refused, and the
  // program open before stays, under its name.
  void aFileLargerThanThePaneHoldsIsRefusedUnread() {
    guitest::put(path("p.ixo"), "x = 1;\r\n");
    main->OpenProgramFile(path("p.ixo"));
    QFile big(path("big.ixo"));
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(qint64(kMaxPaneBytes) + 1));
    big.close();
    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    QVERIFY(!runCommand(main.get(), [&] { main->OpenProgramFile(path("big.ixo")); }));
    QVERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), tooLarge("big.ixo"));
    QCOMPARE(text(), QStringLiteral("x = 1;\n"));
    QCOMPARE(main->windowTitle(), QStringLiteral("ixoed : [p.ixo]"));
  }

  // A file within the bound whose letters take two bytes each in the pane, past it: in its
  // first piece, and (read in pieces of 1 MB) in its third.
  void aFileThatGrowsPastThePaneInItsTextIsRefused_data() {
    QTest::addColumn<int>("fileBytes");
    QTest::addColumn<int>("bound");
    QTest::newRow("one piece") << 1000 << 1500;
    QTest::newRow("three pieces") << (3 << 20) << (5 << 20);
  }
  void aFileThatGrowsPastThePaneInItsTextIsRefused() {
    QFETCH(int, fileBytes);
    QFETCH(int, bound);
    guitest::put(path("p.ixo"), "x = 1;\r\n");
    main->OpenProgramFile(path("p.ixo"));
    pane()->setMaxBytes(static_cast<std::size_t>(bound));
    guitest::put(path("accents.ixo"), QByteArray(fileBytes, '\xe9'));
    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    QVERIFY(!runCommand(main.get(), [&] { main->OpenProgramFile(path("accents.ixo")); }));
    QVERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), tooLarge("accents.ixo"));
    QCOMPARE(text(), QStringLiteral("x = 1;\n"));
    QCOMPARE(main->windowTitle(), QStringLiteral("ixoed : [p.ixo]"));
  }

  // Ctrl+V of the real clipboard: too much text takes nothing and keeps the selection.
  void aPastePastTheBoundTakesNothing() {
    openWithRoom("abc\r\n", 10);
    QTest::keyClick(pane(), Qt::Key_Right, Qt::ShiftModifier);  // "a" selected
    QGuiApplication::clipboard()->setText(QStringLiteral("0123456789ABCDEF"));
    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    QTest::keyClick(pane(), Qt::Key_V, Qt::ControlModifier);
    QTRY_VERIFY(boxes.done());
    QCOMPARE(boxes.lastText(), QString::fromStdString(tooLargeToEditText()));
    QCOMPARE(text(), QStringLiteral("abc\n"));
    QCOMPARE(pane()->selectedText(), QStringLiteral("a"));
    // What fits goes in.
    QGuiApplication::clipboard()->setText(QStringLiteral("0123"));
    QTest::keyClick(pane(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text(), QStringLiteral("0123bc\n"));
  }

  void aKeyPastTheBoundTypesNothing() {
    openWithRoom("ab\r\n", 1);
    QTest::keyClicks(pane(), QStringLiteral("x"));
    QCOMPARE(text(), QStringLiteral("xab\n"));
    guitest::Modals boxes;
    boxes.box(QMessageBox::Ok);
    QTest::keyClicks(pane(), QStringLiteral("y"));
    QTRY_VERIFY(boxes.done());
    QCOMPARE(text(), QStringLiteral("xab\n"));
  }

  void aReplaceAllPastTheBoundReplacesNothing() {
    openWithRoom("a a a a\r\n", 3);
    guitest::Modals boxes;
    boxes.on<TTextSearchDialog>([](TTextSearchDialog *d) {
      d->cbSearchText->setEditText(QStringLiteral("a"));
      static_cast<TTextReplaceDialog *>(d)->cbReplaceText->setEditText(QStringLiteral("bb"));
      d->btnOK->click();
    });
    boxes.box(QMessageBox::Ok);
    main->actions().ReplaceMenuItem->trigger();
    QTRY_VERIFY(boxes.done());
    QVERIFY(boxes.texts.contains(QString::fromStdString(tooLargeToEditText())));
    QCOMPARE(text(), QStringLiteral("a a a a\n"));
  }
};

QTEST_MAIN(PaneLimitTest)
#include "panelimit_test.moc"
