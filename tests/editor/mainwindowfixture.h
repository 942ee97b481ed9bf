// What the main window's Qt tests share: a test folder of their own, the window started in it,
// and the steps a person takes (a menu command, a file opened through the File menu, text
// typed into the pane). A test class derives from it; Qt Test runs its init() and cleanup()
// around each of the class's own test slots.
#pragma once

#include "editor/editorpane.h"
#include "editor/messagebox.h"
#include "editor/tovicode.h"
#include "tests/support/guitest.h"

#include <QAction>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class MainWindowFixture : public QObject {
  Q_OBJECT

private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
  }
  void cleanup() {
    if (w) {
      // Nothing to ask about at the end of a test.
      w->pane()->setModifiedFlag(false);
      w.reset();
    }
    dir.reset();
  }

protected:
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<TMainForm> w;

  QString path(const QString &name) const { return dir->filePath(name); }
  EditorPane *pane() const { return w->pane(); }
  QByteArray paneBytes() const { return QByteArray::fromStdString(pane()->wholeText()); }

  void makeWindow(const QString &startFolder = {}) {
    w = std::make_unique<TMainForm>(startFolder.isEmpty() ? dir->path() : startFolder);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
  }
  using Action = QAction *MainFormActions::*;
  void trigger(Action action) {
    QAction *a = w->actions().*action;
    QVERIFY(a);
    a->trigger();
  }
  // Opens `name` (already written in the test folder) through the File menu.
  void openFile(const QString &name) {
    guitest::Modals m;
    m.file(path(name));
    trigger(&MainFormActions::OpenMenuItem);
    QVERIFY(m.done());
    QCOMPARE(w->programFileName(), path(name));
  }
  void typeInPane(const QString &text) {
    pane()->setFocus();
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, pane(), Qt::Key_unknown, QString(c), Qt::NoModifier);
  }

  // The fixed text as a box shows it: CR LF as line breaks.
  static QString shown(const char *text) {
    return msgbox::displayText(QString::fromUtf8(text));
  }
};
