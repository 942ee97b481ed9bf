// The file dialog's start: the folder and name chosen last time, the name selected so that
// what is typed replaces it.
#include "editor/filedialog.h"
#include "tests/support/guitest.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// Runs two file dialogs in turn for each mode, the second cancelled in another folder, then checks
// that the first still opens on its own folder and name and returns the name typed over the old
// one.
class FileDialogTest : public QObject {
  Q_OBJECT
private slots:
  // Another dialog visited another folder in between: each dialog starts in its own last one.
  void startsWithTheLastNameSelected() {
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("first")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("other")));
    const QString first = root.filePath(QStringLiteral("first"));
    for (const auto mode : {FileDialog::Mode::Open, FileDialog::Mode::Save}) {
      FileDialog dialog(mode, QStringLiteral("Title"), QStringLiteral("IXO Files ( *.ixo )"),
                        QStringLiteral("*.ixo"));
      // One full path sets both parts checked below: for first/hello.ixo the folder is first and
      // the name shown is hello.ixo.
      dialog.setFileName(QDir::toNativeSeparators(first + QStringLiteral("/hello.ixo")));
      FileDialog other(mode, QStringLiteral("Other"), QStringLiteral("IXO Files ( *.ixo )"),
                       QStringLiteral("*.ixo"));
      other.setStartFolder(root.filePath(QStringLiteral("other")));
      {
        guitest::Modals modals;
        // Registered before execute, which does not return until the dialog is closed.
        modals.on<QFileDialog>([](QFileDialog *d) { d->reject(); });
        QVERIFY(!other.execute(nullptr));
        QVERIFY(modals.done());
      }

      QString folder, shown, selected;
      guitest::Modals modals;
      modals.on<QFileDialog>([&](QFileDialog *d) {
        folder = d->directory().absolutePath();
        auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // Text and selection are read before the keys go in, since typing changes both.
        shown = name->text();
        selected = name->selectedText();
        // Nothing clears the field first: with hello.ixo unselected, the typed name would join the
        // old one and the last comparison would fail.
        QTest::keyClicks(name, QStringLiteral("second.ixo"));
        QTest::keyClick(name, Qt::Key_Return);
      });
      const std::optional<QString> chosen = dialog.execute(nullptr);
      QVERIFY(modals.done());
      QCOMPARE(folder, first);
      QCOMPARE(shown, QStringLiteral("hello.ixo"));
      QCOMPARE(selected, QStringLiteral("hello.ixo"));
      // Returns from the test when no name came back, so the dereference below has a value.
      QVERIFY(chosen);
      QCOMPARE(QDir::fromNativeSeparators(*chosen), first + QStringLiteral("/second.ixo"));
    }
  }
};

QTEST_MAIN(FileDialogTest)
#include "filedialogstart_test.moc"
