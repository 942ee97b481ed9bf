// What assistive technology hears of the pane's text, with it active: the changes it is told
// of, applied to a copy of the text, give the pane's text after Replace All, its undo and
// redo, typing and pastes; and a redo is told of at the cost of its step, not of the text.
#include "editor/dlgReplaceText.h"
#include "editor/editorpane.h"
#include "editor/tovicode.h"
#include "tests/support/guitest.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <string>

namespace {

// The pane's text as a screen reader follows it from the notifications it gets, and the
// notifications that named a removed text other than the one there.
struct Heard {
  QObject *pane = nullptr;
  QString text;
  QStringList faults;
  int removalsOfNothing = 0;

  void replace(int offset, const QString &removed, const QString &inserted) {
    if (offset < 0 || offset > text.size() || text.mid(offset, removed.size()) != removed)
      faults << QStringLiteral("at %1 \"%2\" removed where \"%3\" stood")
                    .arg(offset)
                    .arg(removed.left(40), text.mid(offset, removed.size()).left(40));
    text.replace(offset, removed.size(), inserted);
  }
};

Heard *heard = nullptr;

void hear(QAccessibleEvent *event) {
  if (!heard || event->object() != heard->pane) return;
  switch (event->type()) {
  case QAccessible::TextInserted: {
    const auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
    heard->replace(e->changePosition(), {}, e->textInserted());
    break;
  }
  case QAccessible::TextRemoved: {
    const auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
    if (e->textRemoved().isEmpty()) ++heard->removalsOfNothing;
    heard->replace(e->changePosition(), e->textRemoved(), {});
    break;
  }
  case QAccessible::TextUpdated: {
    const auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
    heard->replace(e->changePosition(), e->textRemoved(), e->textInserted());
    break;
  }
  default:
    break;
  }
}

// Lines with characters of two and three bytes in the pane.
std::string program(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i)
    text += "int foo" + std::to_string(i) + " = \xe9t\xe9 + \x80 + foo; // foo ba\n";
  return text;
}

} // namespace

// A check that ends the test where it fails.
#define CHECK_HEARD(window, when)                                                                  \
  do {                                                                                             \
    checkHeard(window, when);                                                                      \
    if (QTest::currentTestFailed()) return;                                                        \
  } while (false)

class AccessibilityTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;
  Heard heard_;

  // A shown window holding `text`, which the screen reader is taken to have read whole.
  void open(TMainForm &window, const std::string &text) {
    window.resize(861, 638);
    window.show();
    window.SetProgramFileName(folder_.filePath(QStringLiteral("p.ixo")));
    window.pane()->setWholeText(text);
    QCoreApplication::processEvents();
    heard_ = Heard{window.pane(), paneText(window), {}, 0};
  }
  static QString paneText(TMainForm &window) {
    const std::string_view utf8 = window.pane()->paneUtf8();
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  }
  static void replaceAll(TMainForm &window, const QString &search, const QString &replace, bool backward) {
    guitest::Modals modals;
    modals.on<TTextSearchDialog>([&](TTextSearchDialog *d) {
      d->cbSearchText->setEditText(search);
      static_cast<TTextReplaceDialog *>(d)->cbReplaceText->setEditText(replace);
      d->cbSearchFromCursor->setChecked(false);
      (backward ? d->rbBackward : d->rbForward)->setChecked(true);
      d->btnOK->click();
    });
    window.actions().ReplaceMenuItem->trigger();
    QVERIFY(modals.done());
  }
  // The text heard is the pane's, and every removal heard named the text removed.
  void checkHeard(TMainForm &window, const char *when) {
    QCoreApplication::processEvents();
    QVERIFY2(heard_.faults.isEmpty(), qPrintable(QString::fromLatin1(when) + ": " + heard_.faults.join("; ")));
    QCOMPARE(heard_.removalsOfNothing, 0);
    const QString text = paneText(window);
    qsizetype at = 0;
    while (at < text.size() && at < heard_.text.size() && text[at] == heard_.text[at]) ++at;
    QVERIFY2(heard_.text == text, qPrintable(QStringLiteral("%1: heard \"%2\" where the pane has \"%3\"")
                                                 .arg(QString::fromLatin1(when), heard_.text.mid(at, 30), text.mid(at, 30))));
  }

private slots:
  void initTestCase() {
    // The platform's bridge says so once it is connected to the accessibility bus.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    heard = &heard_;
    QAccessible::installUpdateHandler(hear);
  }
  void cleanupTestCase() {
    QAccessible::installUpdateHandler(nullptr);
    heard = nullptr;
  }

  void replaceAllAndItsUndoAreHeardAsMade_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<int>("lines");
    QTest::newRow("longer") << "foo" << QString::fromUtf8("b\u20acrbaz") << false << 20;
    QTest::newRow("removed") << "ba" << "" << false << 20;
    QTest::newRow("two bytes by three") << QString::fromUtf8("\u00e9") << QString::fromUtf8("\u20ac\u20ac")
                                        << false << 20;
    QTest::newRow("backward") << "foo" << "f" << true << 20;
    // Pieces of the text put in one after another (a megabyte each).
    QTest::newRow("many pieces") << "foo" << QString::fromUtf8("\u00e9\u00e9\u00e9\u00e9") << false << 60000;
  }
  void replaceAllAndItsUndoAreHeardAsMade() {
    QFETCH(QString, search);
    QFETCH(QString, replace);
    QFETCH(bool, backward);
    QFETCH(int, lines);
    TMainForm window(folder_.path());
    open(window, program(lines));
    replaceAll(window, search, replace, backward);
    CHECK_HEARD(window, "after Replace All");
    // Undone and made again one replacement at a time, a key and a paste between them.
    EditorPane *pane = window.pane();
    for (int i = 0; i < 3; ++i) window.actions().UndoMenuItem->trigger();
    CHECK_HEARD(window, "after three undos");
    QTest::keyClick(pane, Qt::Key_Y, Qt::ControlModifier);
    CHECK_HEARD(window, "after a redo");
    QTest::keyClick(pane, Qt::Key_X);
    QApplication::clipboard()->setText(QStringLiteral("pasted\nlines\n"));
    window.actions().PasteMenuItem->trigger();
    CHECK_HEARD(window, "after a key and a paste");
    window.actions().UndoMenuItem->trigger();
    window.actions().UndoMenuItem->trigger();
    for (int i = 0; i < 5; ++i) window.actions().UndoMenuItem->trigger();
    CHECK_HEARD(window, "after undos past the key");
    for (int i = 0; i < 4; ++i) QTest::keyClick(pane, Qt::Key_Y, Qt::ControlModifier);
    CHECK_HEARD(window, "after redos");
  }

  // Ten pastes of 40 KB at the end of 4 MB, undone, then made again one by one: each redo
  // is told of with the characters counted in its own step and line, not in the text before
  // it (counted from the start, each would count 4 MB).
  void aRedoIsToldOfAtTheCostOfItsStep() {
    TMainForm window(folder_.path());
    open(window, program(100000));
    EditorPane *pane = window.pane();
    const std::string chunk = program(1000);
    QApplication::clipboard()->setText(QString::fromUtf8(chunk.data(), static_cast<qsizetype>(chunk.size())));
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    constexpr int kSteps = 10;
    for (int i = 0; i < kSteps; ++i) window.actions().PasteMenuItem->trigger();
    for (int i = 0; i < kSteps; ++i) window.actions().UndoMenuItem->trigger();
    CHECK_HEARD(window, "after the pastes and their undo");
    QCoreApplication::processEvents();
    pane->SendScintilla(QsciScintillaBase::SCI_TAKEBYTESCOUNTED);
    const auto stepBytes = static_cast<long>(chunk.size());
    for (int i = 0; i < kSteps; ++i) {
      QTest::keyClick(pane, Qt::Key_Y, Qt::ControlModifier);
      QCoreApplication::processEvents();
      const long counted = pane->SendScintilla(QsciScintillaBase::SCI_TAKEBYTESCOUNTED);
      QVERIFY2(counted >= stepBytes && counted < 3 * stepBytes,
               qPrintable(QStringLiteral("redo %1 counted %2 bytes for a step of %3").arg(i).arg(counted).arg(stepBytes)));
    }
    CHECK_HEARD(window, "after the redos");
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
