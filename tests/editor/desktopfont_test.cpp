// A desktop whose font is larger than the standard one (16 points here, as a person with low
// vision sets it): the windows, dialogs, menus and tool windows take the larger size and grow
// with it, every control inside its window, no caption cut off; the pane's text starts at the
// desktop's fixed-width size.
#include "editor/dlgGoToLine.h"
#include "editor/dlgReplaceText.h"
#include "editor/dlgSearchText.h"
#include "editor/editorpane.h"
#include "editor/tools/BracketsRefForm.h"
#include "editor/tools/CrossRefForm.h"
#include "editor/tools/helpFormrtf.h"
#include "editor/tools/Aboutrtf.h"
#include "editor/tools/linesContaining.h"
#include "editor/tools/toolcommands.h"
#include "editor/tools/toolwindow.h"
#include "editor/tools/viewercommands.h"
#include "editor/tovicode.h"
#include "editor/windowfonts.h"
#include "editor/windowgrowth.h"
#include "tests/support/guitest.h"

#include <Qsci/qscilexer.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace {

constexpr double kFactor = 16 / 9.0;  // 16 points against the standard 9

bool insideScrollArea(const QWidget *w, const QWidget *window) {
  for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea *>(p)) return true;
  return false;
}

// The faults in `window`: a control that reaches out of its parent, a caption that does not
// fit its control in width or height.
QStringList faultsIn(QWidget *window) {
  QStringList faults;
  for (QWidget *w : window->findChildren<QWidget *>()) {
    if (w->isWindow() || !w->isVisibleTo(window) || insideScrollArea(w, window)) continue;
    const QString name = window->windowTitle() + QLatin1Char('/') +
                         QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                         w->objectName() + QLatin1Char(' ') + w->property("text").toString();
    if (!w->parentWidget()->rect().contains(w->geometry()))
      faults << name + QStringLiteral(": out of its parent");
    const bool captioned = qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w);
    if (!captioned) continue;
    auto *button = qobject_cast<QPushButton *>(w);
    const int width = button ? toolwindow::captionWidth(button) : w->sizeHint().width();
    const int height = button ? button->fontMetrics().height() : w->sizeHint().height();
    if (width > w->width() || height > w->height())
      faults << name + QStringLiteral(": caption %1x%2 in %3x%4")
                           .arg(width).arg(height).arg(w->width()).arg(w->height());
  }
  return faults;
}

QRect grown(int x, int y, int w, int h) {
  using windowgrowth::px;
  return QRect(px(x), px(y), px(w), px(h));
}

} // namespace

class DesktopFontTest : public QObject {
  Q_OBJECT

private slots:
  // As the editor's start does it, on a desktop with a 16-point font and fixed-width font.
  void initTestCase() {
    QFont general(QStringLiteral("Liberation Sans"));
    general.setPointSize(16);
    QApplication::setFont(general);
    QFont fixed(QStringLiteral("Liberation Mono"));
    fixed.setPointSize(16);
    windowgrowth::followDesktopFonts(QApplication::font(), fixed);
    QApplication::setFont(windowfonts::dialogFont(windowgrowth::px(11)));
    QCOMPARE(windowgrowth::factor(), kFactor);
  }

  // The main window: its fonts, the toolbar and Run button grown alike, the menus in the
  // larger size; the pane's text at 16 points, Bigger and Smaller Text from there.
  void mainWindowGrowsWithTheFont() {
    QTemporaryDir dir;
    TMainForm window(dir.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(QFontInfo(window.font()).pixelSize(), 20);  // 11 pixels at 16/9
    QCOMPARE(window.findChild<QToolBar *>()->height(), windowgrowth::px(33));
    auto *run = window.findChild<QPushButton *>(QStringLiteral("CompileButton"));
    QCOMPARE(run->geometry(), grown(0, 2, 75, 22));
    QCOMPARE(run->font().pixelSize(), windowgrowth::px(13));
    QCOMPARE(window.messageList()->font().pixelSize(), windowgrowth::px(13));
    QCOMPARE(window.pane()->height(), windowgrowth::px(456));
    QVERIFY2(faultsIn(&window).isEmpty(), qPrintable(faultsIn(&window).join(QLatin1Char('\n'))));
    for (QAction *title : window.menuBar()->actions()) {
      QMenu *menu = title->menu();
      menu->popup(QPoint(0, 0));
      QVERIFY(QTest::qWaitForWindowExposed(menu));
      QCOMPARE(QFontInfo(menu->font()).pixelSize(), 20);
      for (QAction *entry : menu->actions())
        if (!entry->isSeparator() && !entry->text().isEmpty())
          QVERIFY2(menu->fontMetrics().horizontalAdvance(entry->text().remove(QLatin1Char('&'))) <
                       menu->actionGeometry(entry).width(),
                   qPrintable(entry->text()));
      menu->hide();
    }

    QCOMPARE(window.pane()->fontSize(), 16);
    QCOMPARE(window.pane()->lexer()->defaultFont().pointSize(), 16);
    window.actions().BiggerText->trigger();
    QCOMPARE(window.pane()->fontSize(), 17);
    window.actions().SmallerText->trigger();
    window.actions().SmallerText->trigger();
    QCOMPARE(window.pane()->fontSize(), 15);
  }

  // The dialogs and the tool windows keep their designed arrangement, grown: each control
  // inside its window, each caption whole.
  void dialogsAndToolWindowsGrowWhole() {
    guitest::ProgramFolder folder;
    const QTemporaryDir &dir = folder.dir;
    const QString &program = folder.program;
    TMainForm window(dir.path());

    TTextSearchDialog search(&window);
    QCOMPARE(search.size(), QSize(windowgrowth::px(332), windowgrowth::px(180)));
    QCOMPARE(search.btnCancel->geometry(), grown(249, 149, 75, 23));
    TTextReplaceDialog replace(&window);
    QCOMPARE(replace.size(), QSize(windowgrowth::px(332), windowgrowth::px(210)));
    TGoToLineDialog goTo(&window, 3, 1);
    const QList<QWidget *> dialogs = {&search, &replace, &goTo};
    for (QWidget *dialog : dialogs) {
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      QCOMPARE(QFontInfo(dialog->font()).pixelSize(), 20);
      QVERIFY2(faultsIn(dialog).isEmpty(), qPrintable(faultsIn(dialog).join(QLatin1Char('\n'))));
    }

    openLinesContaining(&window, program);
    openBracketsCheck(&window, program);
    openCrossReference(&window, program);
    openHelpViewer(&window, dir.path());
    openAboutViewer(&window, dir.path());
    const QList<QWidget *> tools = {LinesContForm.data(), BracketsReferenceForm.data(),
                                    CReferenceForm.data(), HelpForm.data(), AboutForm.data()};
    for (QWidget *tool : tools) {
      QVERIFY(QTest::qWaitForWindowExposed(tool));
      QCOMPARE(QFontInfo(tool->font()).pixelSize(), 20);
      QVERIFY2(faultsIn(tool).isEmpty(), qPrintable(faultsIn(tool).join(QLatin1Char('\n'))));
    }
    QCOMPARE(LinesContForm->FindText->geometry(), grown(200, 24, 249, 24));
    QCOMPARE(LinesContForm->FindText->font().pixelSize(), windowgrowth::px(13));
    for (QWidget *tool : tools) tool->close();
  }
};

QTEST_MAIN(DesktopFontTest)
#include "desktopfont_test.moc"
