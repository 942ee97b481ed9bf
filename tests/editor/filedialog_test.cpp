// Qt's own Open and Save As dialog as a person meets it: every column of the folder's list
// shown whole, and a path typed into the name field taken as it is, double quotes and all.
#include "editor/filedialog.h"
#include "tests/support/guitest.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

class FileDialogTest : public QObject {
  Q_OBJECT

  static QLineEdit *nameField(QFileDialog *d) {
    return d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
  }

  // Types `text` into the name field and clicks Open (or Save), as a person would: Return
  // would first take what the field's completion list offers.
  static void typeAndConfirm(QFileDialog *d, const QString &text) {
    QLineEdit *field = nameField(d);
    QVERIFY(field);
    field->setFocus();
    QTest::keyClicks(field, text);
    auto *buttons = d->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    for (QAbstractButton *b : buttons->buttons())
      if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) QTest::mouseClick(b, Qt::LeftButton);
  }

private slots:
  void initTestCase() {
    // Qt's own dialog, whatever the desktop would offer.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  }

  void everyColumnShowsWhole() {
    QTemporaryDir dir;
    guitest::put(dir.filePath(QStringLiteral("program.ixo")), QByteArray(255, 'x'));
    guitest::put(dir.filePath(QStringLiteral("a rather long program name of a student.ixo")), "x");
    for (const FileDialog::Mode mode : {FileDialog::Mode::Open, FileDialog::Mode::Save}) {
      FileDialog dialog(mode, QStringLiteral("Open"), QStringLiteral("IXO files"),
                        QStringLiteral("*.ixo"));
      dialog.setStartFolder(dir.path());
      QStringList cut;
      QSize size;
      guitest::Modals modals;
      modals.on<QFileDialog>([&](QFileDialog *d) {
        const auto close = qScopeGuard([d] { d->reject(); });
        auto *view = d->findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(view);
        d->setViewMode(QFileDialog::Detail);
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
        QTest::qWait(50);
        size = d->size();
        // Each entry's text with the item's margins, and the column's caption. (The name
        // takes the room that is left; a long one ends in "...", as in any file dialog.)
        const QAbstractItemModel *model = view->model();
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        for (int column = 1; column < view->header()->count(); ++column) {
          int need = view->header()->sectionSizeHint(column);
          for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            need = std::max(need, view->fontMetrics().horizontalAdvance(index.data().toString()) + margins);
          }
          if (view->columnWidth(column) < need)
            cut << QStringLiteral("%1 (%2 < %3)").arg(model->headerData(column, Qt::Horizontal).toString())
                       .arg(view->columnWidth(column)).arg(need);
        }
      });
      QVERIFY(!dialog.execute(nullptr));
      QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char(' '))));
      QVERIFY2(size.width() > 613 && size.height() > 412,
               qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }
  }

  void aTypedPathIsTakenAsItIs_data() {
    QTest::addColumn<QString>("typed");  // relative to the start folder unless absolute
    QTest::addColumn<QString>("chosen"); // relative to the start folder
    QTest::newRow("full path through a folder with a quote") << "<dir>/say \"hi\"/p.ixo" << "say \"hi\"/p.ixo";
    QTest::newRow("name with a quote") << "a\"b.ixo" << "a\"b.ixo";
    QTest::newRow("relative, a new name") << "say \"hi\"/new.ixo" << "say \"hi\"/new.ixo";
    QTest::newRow("no quote") << "plain.ixo" << "plain.ixo";
  }

  void aTypedPathIsTakenAsItIs() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("say \"hi\"")));
    guitest::put(dir.filePath(QStringLiteral("say \"hi\"/p.ixo")), "//IXO Program\r\n");
    guitest::put(dir.filePath(QStringLiteral("a\"b.ixo")), "//IXO Program\r\n");
    typed.replace(QStringLiteral("<dir>"), dir.path());
    for (const FileDialog::Mode mode : {FileDialog::Mode::Open, FileDialog::Mode::Save}) {
      FileDialog dialog(mode, QStringLiteral("Open"), QStringLiteral("IXO files"),
                        QStringLiteral("*.ixo"));
      dialog.setStartFolder(dir.path());
      guitest::Modals modals;
      modals.on<QFileDialog>([&](QFileDialog *d) {
        typeAndConfirm(d, typed);
        if (d->isVisible()) d->reject();
      });
      const std::optional<QString> got = dialog.execute(nullptr);
      QVERIFY(got);
      QCOMPARE(*got, QDir::toNativeSeparators(dir.filePath(chosen)));
    }
  }

  // A typed folder whose name holds a quote is gone into, as any typed folder is.
  void aTypedFolderWithAQuoteIsOpened() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("say \"hi\"")));
    FileDialog dialog(FileDialog::Mode::Open, QStringLiteral("Open"), QStringLiteral("IXO files"),
                      QStringLiteral("*.ixo"));
    dialog.setStartFolder(dir.path());
    QString folder;
    guitest::Modals modals;
    modals.on<QFileDialog>([&](QFileDialog *d) {
      typeAndConfirm(d, QStringLiteral("say \"hi\""));
      folder = d->directory().absolutePath();
      const bool stillOpen = d->isVisible();
      d->reject();
      QVERIFY(stillOpen);
    });
    QVERIFY(!dialog.execute(nullptr));
    QCOMPARE(folder, dir.filePath(QStringLiteral("say \"hi\"")));
  }
};

QTEST_MAIN(FileDialogTest)
#include "filedialog_test.moc"
