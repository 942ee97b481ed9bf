// Replace All of many matches in the real window: the progress dialog goes on while the
// replacements found are made, and its Cancel stops them there, those made staying, each
// undoable.
#include "editor/dlgReplaceText.h"
#include "editor/editorpane.h"
#include "editor/searchuiadapter.h"
#include "editor/tovicode.h"
#include "tests/support/guitest.h"

#include <QAction>
#include <QComboBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace {

// 50,000 lines of 80 bytes with two matches each: 100,000 replacements in 4 MB, made in
// several pieces of text.
constexpr int kLines = 50000;
constexpr int kMatches = 2 * kLines;

std::string program() {
  std::string text;
  const std::string half = "x" + std::string(39, 'y');
  for (int i = 0; i < kLines; ++i) text += half + half + "\n";
  return text;
}

} // namespace

class ReplaceProgressTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;

  // Runs Replace All of "x" by "zz" in a window holding program(); `onProgress` sees the
  // progress dialog whenever the run lets the window work. The text afterwards.
  std::string replaceAll(TMainForm &window, std::function<void(QProgressDialog *)> onProgress) {
    window.resize(861, 638);
    window.show();
    window.SetProgramFileName(folder_.filePath(QStringLiteral("p.ixo")));
    window.pane()->setWholeText(program());
    // The dialog at once, so the test does not depend on the machine's speed.
    window.setSearchProgressDelay(std::chrono::milliseconds(0));
    auto alive = std::make_shared<bool>(true);
    auto endPoll = qScopeGuard([alive] { *alive = false; });
    std::function<void()> poll = [&, alive] {
      if (!*alive) return;
      if (auto *p = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget()); p && p->isVisible())
        onProgress(p);
      QTimer::singleShot(1, poll);
    };
    QTimer::singleShot(0, poll);
    guitest::Modals modals;
    modals.on<TTextSearchDialog>([](TTextSearchDialog *d) {
      d->cbSearchText->setEditText("x");
      static_cast<TTextReplaceDialog *>(d)->cbReplaceText->setEditText("zz");
      d->btnOK->click();
    });
    window.actions().ReplaceMenuItem->trigger();
    return window.pane()->wholeText();
  }

private slots:
  // The dialog counts the lines walked, then the replacements made. (The walk may end before
  // the window is let work on a busy machine: the lines are checked where they were seen.)
  void progressGoesOnWhileTheReplacementsAreMade() {
    TMainForm window(folder_.path());
    bool sawMaking = false;
    int otherMaximum = 0;
    const std::string after = replaceAll(window, [&](QProgressDialog *p) {
      QCOMPARE(p->windowTitle(), QStringLiteral("Replace"));
      if (p->maximum() == kMatches) sawMaking = true;
      else if (p->maximum() != kLines + 1) otherMaximum = p->maximum();  // lines, the last too
    });
    QCOMPARE(std::count(after.begin(), after.end(), 'z'), 2 * kMatches);
    QCOMPARE(otherMaximum, 0);
    QVERIFY2(sawMaking, "no progress shown while the replacements were made");
    QVERIFY(!QApplication::activeModalWidget());
  }

  void cancelWhileTheReplacementsAreMadeKeepsThoseMade() {
    TMainForm window(folder_.path());
    bool clicked = false;
    const std::string after = replaceAll(window, [&](QProgressDialog *p) {
      if (clicked || p->maximum() != kMatches) return;
      p->findChild<QPushButton *>()->click();
      clicked = true;
    });
    QVERIFY(clicked);
    const auto made = std::count(after.begin(), after.end(), 'z') / 2;
    QVERIFY2(made > 0 && made < kMatches, qPrintable(QString::number(made)));
    // Those made are the first ones, each its own undo step.
    QCOMPARE(after.find('x'), size_t(made / 2 * 81 + (made % 2 ? 41 : 0)));
    QCOMPARE(std::count(after.begin(), after.end(), 'x'), kMatches - made);
    window.actions().UndoMenuItem->trigger();
    const std::string undone = window.pane()->wholeText();
    QCOMPARE(std::count(undone.begin(), undone.end(), 'z') / 2, made - 1);
  }
};

QTEST_MAIN(ReplaceProgressTest)
#include "replaceprogress_test.moc"
