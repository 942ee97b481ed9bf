// What a screen reader finds: every control reachable in the accessibility tree of each of
// the editor's windows carries a name it can say.
#include "editor/dlgGoToLine.h"
#include "editor/dlgReplaceText.h"
#include "editor/dlgSearchText.h"
#include "editor/tools/BracketsRefForm.h"
#include "editor/tools/CrossRefForm.h"
#include "editor/tools/helpFormrtf.h"
#include "editor/tools/Aboutrtf.h"
#include "editor/tools/linesContaining.h"
#include "editor/tools/toolcommands.h"
#include "editor/tools/viewercommands.h"
#include "editor/tovicode.h"
#include "tests/support/guitest.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Roles a person works or reads; a separator line, a window's frame parts and plain
// containers need no name of their own.
bool isControl(QAccessible::Role role) {
  switch (role) {
  case QAccessible::Separator:
  case QAccessible::Client:
  case QAccessible::Pane:
  case QAccessible::Grouping:
  case QAccessible::Border:
  case QAccessible::Whitespace:
  case QAccessible::NoRole:
    return false;
  default:
    return true;
  }
}

QString describe(QAccessibleInterface *iface, const QString &path) {
  const QObject *o = iface->object();
  return QStringLiteral("%1: role 0x%2 %3 %4")
      .arg(path)
      .arg(static_cast<int>(iface->role()), 0, 16)
      .arg(o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("-"))
      .arg(o ? o->objectName() : QString());
}

// The unnamed controls under `iface`, each with the path of names that leads to it. The
// tree is walked once per interface (a menu's item leads to its menu, which is a child of
// the bar as well).
void collectUnnamed(QAccessibleInterface *iface, const QString &path, QSet<QAccessibleInterface *> &seen,
                    QStringList &unnamed) {
  if (!iface || !iface->isValid() || seen.contains(iface)) return;
  seen.insert(iface);
  const QString name = iface->text(QAccessible::Name);
  const QString here = path + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("?") : name);
  if (name.trimmed().isEmpty() && isControl(iface->role())) unnamed << describe(iface, here);
  for (int i = 0; i < iface->childCount(); ++i) collectUnnamed(iface->child(i), here, seen, unnamed);
}

QStringList unnamedIn(QObject *window) {
  QSet<QAccessibleInterface *> seen;
  QStringList unnamed;
  collectUnnamed(QAccessible::queryAccessibleInterface(window), QString(), seen, unnamed);
  return unnamed;
}

} // namespace

class AccessibleNamesTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QAccessible::setActive(true); }

  // The main window with its toolbar and its menus (each menu opened, as a screen reader
  // reaches its entries), the dialogs, the tool windows and the viewers.
  void everyControlHasAName() {
    guitest::ProgramFolder folder;
    const QTemporaryDir &dir = folder.dir;
    const QString &program = folder.program;

    TMainForm window(dir.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.OpenProgramFile(program);
    QVERIFY2(unnamedIn(&window).isEmpty(), qPrintable(unnamedIn(&window).join(QLatin1Char('\n'))));
    for (QAction *title : window.menuBar()->actions()) {
      QMenu *menu = title->menu();
      menu->popup(QPoint(0, 0));
      QVERIFY(QTest::qWaitForWindowExposed(menu));
      QVERIFY2(unnamedIn(menu).isEmpty(), qPrintable(unnamedIn(menu).join(QLatin1Char('\n'))));
      menu->hide();
    }

    std::unique_ptr<QWidget> dialogs[] = {std::make_unique<TTextSearchDialog>(&window),
                                          std::make_unique<TTextReplaceDialog>(&window),
                                          std::make_unique<TGoToLineDialog>(&window, 3, 1)};
    for (const auto &dialog : dialogs) {
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
      QVERIFY2(unnamedIn(dialog.get()).isEmpty(), qPrintable(unnamedIn(dialog.get()).join(QLatin1Char('\n'))));
    }

    openLinesContaining(&window, program);
    openBracketsCheck(&window, program);
    openCrossReference(&window, program);
    openHelpViewer(&window, dir.path());
    openAboutViewer(&window, dir.path());
    const QList<QWidget *> tools = {LinesContForm.data(), BracketsReferenceForm.data(),
                                    CReferenceForm.data(), HelpForm.data(), AboutForm.data()};
    for (QWidget *tool : tools) {
      QVERIFY(tool);
      QVERIFY(QTest::qWaitForWindowExposed(tool));
      QVERIFY2(unnamedIn(tool).isEmpty(), qPrintable(unnamedIn(tool).join(QLatin1Char('\n'))));
    }
    for (QWidget *tool : tools) tool->close();
  }

  // The two entries of the Tools menu with an empty caption stay empty on screen; a screen
  // reader still says what they stand for.
  void emptyMenuEntriesShowNothingButAreNamed() {
    QTemporaryDir dir;
    TMainForm window(dir.path());
    for (QAction *entry : {window.actions().EmptyDisabled, window.actions().EmptyEnabled}) {
      QCOMPARE(entry->text(), QString());
      QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(entry);
      QVERIFY(iface);
      QVERIFY(!iface->text(QAccessible::Name).isEmpty());
      QCOMPARE(iface->role(), QAccessible::MenuItem);
      QCOMPARE(iface->state().disabled, !entry->isEnabled());
    }
  }
};

QTEST_MAIN(AccessibleNamesTest)
#include "accessiblenames_test.moc"
