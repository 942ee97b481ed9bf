// The tool windows driven through their real controls, offscreen.
#include "editor/errordisplay.h"
#include "editor/tools/BracketsRefForm.h"
#include "editor/tools/CrossRefForm.h"
#include "editor/tools/linesContaining.h"
#include "editor/tools/Aboutrtf.h"
#include "editor/tools/helpFormrtf.h"
#include "editor/tools/toolcommands.h"
#include "editor/tools/toolwindow.h"
#include "editor/tools/viewercommands.h"
#include "tests/support/guitest.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using guitest::answerNextMessageBox;
using guitest::onNextModal;

class ToolWindowsTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<QWidget> owner;  // stands in for the main window
  QString path;

  void writeProgram(const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  template <typename W> int windowsOf() const { return owner->findChildren<W *>().size(); }

private slots:
  void init() {
    owner = std::make_unique<QWidget>();
    path = QDir::current().absoluteFilePath(QStringLiteral("toolwindows fixture.ixo"));
    writeProgram("int x = (1;\r\nprint(x);\r\n// don't\r\n");
  }
  void cleanup() {
    owner.reset();  // the windows go with their owner
    QFile::remove(path);
  }

  void linesContainingFiltersTheSavedFile() {
    openLinesContaining(owner.get(), path);
    TLinesContForm *w = LinesContForm;
    QVERIFY(w && w->isVisible() && w->parentWidget() == owner.get() && w->isWindow());
    QCOMPARE(w->windowTitle(), QStringLiteral("Lines Containing"));
    QVERIFY(w->FoundText->toPlainText().isEmpty());  // nothing is read before a press

    QTest::keyClicks(w->FindText, QStringLiteral("x)"));
    QTest::mouseClick(w->ContainingButton, Qt::LeftButton);
    QCOMPARE(w->FoundText->toPlainText(), QStringLiteral("print(x);\n"));
    QTest::mouseClick(w->NotContainingButton, Qt::LeftButton);
    QCOMPARE(w->FoundText->toPlainText(), QStringLiteral("int x = (1;\n// don't\n"));

    // Each press reads the file again; a missing file keeps the old result.
    writeProgram("sax)\xE9\n");
    QTest::mouseClick(w->ContainingButton, Qt::LeftButton);
    QCOMPARE(w->FoundText->toPlainText(), QString::fromUtf8("sax)\u00E9\n"));
    QFile::remove(path);
    QString seen;
    answerNextMessageBox(QMessageBox::Ok, &seen);
    QTest::mouseClick(w->NotContainingButton, Qt::LeftButton);
    QCOMPARE(seen, QStringLiteral("File not found"));
    QVERIFY(w->isVisible());
    QCOMPARE(w->FoundText->toPlainText(), QString::fromUtf8("sax)\u00E9\n"));
  }

  void closeButtonClosesTheWindowOpenedLast() {
    struct Kind {
      std::function<void()> open;
      std::function<QWidget *()> current;
      std::function<QAbstractButton *(QWidget *)> closeButton;
    };
    const QList<Kind> kinds = {
        {[&] { openLinesContaining(owner.get(), path); }, [] { return LinesContForm.data(); },
         [](QWidget *w) { return static_cast<TLinesContForm *>(w)->CloseFoundButton; }},
        {[&] { openBracketsCheck(owner.get(), path); }, [] { return BracketsReferenceForm.data(); },
         [](QWidget *w) { return static_cast<TBracketsReferenceForm *>(w)->ButtonClose; }},
        {[&] { openCrossReference(owner.get(), path); }, [] { return CReferenceForm.data(); },
         [](QWidget *w) { return static_cast<TCReferenceForm *>(w)->CRefCloseButton; }},
    };
    for (const Kind &kind : kinds) {
      kind.open();
      QWidget *older = kind.current();
      kind.open();
      QWidget *newer = kind.current();
      QVERIFY(older && newer && older != newer);
      QVERIFY(older->isVisible() && newer->isVisible());

      QTest::mouseClick(kind.closeButton(older), Qt::LeftButton);
      QVERIFY(older->isVisible());
      QVERIFY(!newer->isVisible());
      QCOMPARE(kind.current(), newer);  // closing hides; the window lives on

      older->close();  // the title-bar close hides the window itself
      QVERIFY(!older->isVisible());
    }
  }

  void bracketsAndCrossReferenceShowTheirReports() {
    openBracketsCheck(owner.get(), path);
    QCOMPARE(BracketsReferenceForm->windowTitle(), QStringLiteral("Brackets Check"));
    QCOMPARE(BracketsReferenceForm->bracketsRichEd->toPlainText(),
             QStringLiteral("Superficial Brackets Check:\nToo many opening  (    brackets.\n"));
    QVERIFY(BracketsReferenceForm->bracketsRichEd->isReadOnly());

    openCrossReference(owner.get(), path);
    QCOMPARE(CReferenceForm->windowTitle(), QStringLiteral("Cross-Reference"));
    const QString text = CReferenceForm->CRefText->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("Cross-reference of: ") + path +
                            QStringLiteral(", with numbered code...\n\n1    1 \ndon    3 \n")));
    QVERIFY(text.endsWith(QStringLiteral("\n1  int x = (1;\n2  print(x);\n3  // don't\n")));
    QVERIFY(CReferenceForm->CRefText->isReadOnly());
  }

  void copySelectionPutsTheSelectionOnTheClipboard() {
    openCrossReference(owner.get(), path);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(CReferenceForm->CopyCRefButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));  // nothing selected
    QTextCursor cursor = CReferenceForm->CRefText->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(15, QTextCursor::KeepAnchor);
    CReferenceForm->CRefText->setTextCursor(cursor);
    QTest::mouseClick(CReferenceForm->CopyCRefButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Cross-reference"));

    openLinesContaining(owner.get(), path);
    TLinesContForm *w = LinesContForm;
    QTest::mouseClick(w->NotContainingButton, Qt::LeftButton);  // empty text: every line
    w->FoundText->selectAll();
    QTest::mouseClick(w->CopyFoundButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("int x = (1;\nprint(x);\n// don't\n"));
  }

  void printCancelledPrintsNothing() {
    openLinesContaining(owner.get(), path);
    TLinesContForm *w = LinesContForm;
    bool shown = false;
    onNextModal<QPrintDialog>([&](QPrintDialog *dialog) {
      shown = true;
      dialog->reject();
    });
    QTest::mouseClick(w->PrintFoundButton, Qt::LeftButton);
    QVERIFY(shown);
    QVERIFY(w->FoundPrintDialog->printer()->docName().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
  }

  void printConfirmedPrintsTheWholeResultUnderTheProgramPath() {
    openLinesContaining(owner.get(), path);
    TLinesContForm *w = LinesContForm;
    QTest::mouseClick(w->NotContainingButton, Qt::LeftButton);
    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("toolwindows print.pdf"));
    QFile::remove(pdf);
    onNextModal<QPrintDialog>([&](QPrintDialog *dialog) {
      // Choose the dialog's own "print to file" destination, as a person would.
      auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
      auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
      QVERIFY(printers && fileName);
      printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
      fileName->setText(pdf);
      dialog->accept();
    });
    QTest::mouseClick(w->PrintFoundButton, Qt::LeftButton);
    QCOMPARE(w->FoundPrintDialog->printer()->docName(), path);
    QFile out(pdf);
    QVERIFY(out.open(QIODevice::ReadOnly));
    // The job title is the document title of the PDF, in UTF-16 big-endian.
    QByteArray title("/Title (\xFE\xFF");
    for (const QChar c : path) title += char(c.unicode() >> 8), title += char(c.unicode() & 0xFF);
    QVERIFY(out.readAll().contains(title));
    out.close();
    QFile::remove(pdf);
  }

  void unreadableFileOpensNoWindow() {
    openBracketsCheck(owner.get(), path);
    openCrossReference(owner.get(), path);
    QPointer<TBracketsReferenceForm> brackets = BracketsReferenceForm;
    QPointer<TCReferenceForm> crossRef = CReferenceForm;
    const QString missing = QDir::current().absoluteFilePath(QStringLiteral("no such.ixo"));
    const QString expected = QStringLiteral("Cannot open file ") + missing;

    QString seen;
    answerNextMessageBox(QMessageBox::Ok, &seen);
    QVERIFY(!runCommand(owner.get(), [&] { openBracketsCheck(owner.get(), missing); }));
    QCOMPARE(seen, expected);
    QCOMPARE(windowsOf<TBracketsReferenceForm>(), 1);
    QCOMPARE(BracketsReferenceForm, brackets);

    seen.clear();
    answerNextMessageBox(QMessageBox::Ok, &seen);
    QVERIFY(!runCommand(owner.get(), [&] { openCrossReference(owner.get(), missing); }));
    QCOMPARE(seen, expected);
    QCOMPARE(windowsOf<TCReferenceForm>(), 1);
    QCOMPARE(CReferenceForm, crossRef);
  }

  // Every tool window and viewer: the designed outer size less a Windows frame (8-pixel
  // borders, 30-pixel caption) at its designed place, its controls in the one dialog font
  // (or a font of their own), a window role for screen readers, and Escape that acts as its
  // Close button (closing the window of its kind opened last).
  void everyWindowSharesSizeRuleFontRoleAndEscape() {
    QTemporaryDir docs;
    for (const char *name : {"helpfile.rtf", "aboutfile.rtf"}) {
      QFile f(docs.filePath(QString::fromLatin1(name)));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("{\\rtf1 Text}");
    }
    struct Kind {
      const char *name;
      std::function<void()> open;
      std::function<QWidget *()> current;
      QSize outer;
      QPoint place;
    };
    const QList<Kind> kinds = {
        {"Lines Containing", [&] { openLinesContaining(owner.get(), path); },
         [] { return LinesContForm.data(); }, {715, 480}, {276, 125}},
        {"Brackets Check", [&] { openBracketsCheck(owner.get(), path); },
         [] { return BracketsReferenceForm.data(); }, {464, 352}, {666, 219}},
        {"Cross-Reference", [&] { openCrossReference(owner.get(), path); },
         [] { return CReferenceForm.data(); }, {685, 480}, {408, 102}},
        {"Editor Help", [&] { openHelpViewer(owner.get(), docs.path()); },
         [] { return HelpForm.data(); }, {705, 487}, {206, 189}},
        {"About IXO", [&] { openAboutViewer(owner.get(), docs.path()); },
         [] { return AboutForm.data(); }, {589, 534}, {295, 137}},
    };
    const QFont dialogFont = windowfonts::dialogFont();
    for (const Kind &kind : kinds) {
      kind.open();
      QWidget *older = kind.current();
      QVERIFY2(older, kind.name);
      QCOMPARE(older->windowTitle(), QString::fromLatin1(kind.name));
      QCOMPARE(older->size(), kind.outer - QSize(16, 38));
      QCOMPARE(older->pos(), kind.place);
      for (auto *button : older->findChildren<QPushButton *>()) {
        QCOMPARE(QFontInfo(button->font()).family(), QFontInfo(dialogFont).family());
        QCOMPARE(QFontInfo(button->font()).pixelSize(), 11);
        // The caption fits its designed button.
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 4 <= button->width(),
                 qPrintable(button->text()));
      }
      QAccessibleInterface *access = QAccessible::queryAccessibleInterface(older);
      QVERIFY(access);
      QCOMPARE(access->role(), QAccessible::Window);

      kind.open();
      QWidget *newer = kind.current();
      older->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(older));
      // As after a click into the window's text.
      QWidget *target = older->findChild<QAbstractScrollArea *>();
      target->setFocus();
      QTest::keyClick(target, Qt::Key_Escape);
      QVERIFY2(!newer->isVisible(), kind.name);
      QVERIFY(older->isVisible());
      newer->show();
      newer->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(newer));
      newer->findChild<QAbstractScrollArea *>()->setFocus();
      QTest::keyClick(newer->findChild<QAbstractScrollArea *>(), Qt::Key_Escape);
      QVERIFY(!newer->isVisible());
      older->close();
    }
  }

  // The search text is one line: line breaks pasted from the real clipboard are dropped.
  void pastedLineBreaksLeaveTheSearchText() {
    openLinesContaining(owner.get(), path);
    TLinesContForm *w = LinesContForm;
    QGuiApplication::clipboard()->setText(QStringLiteral("x\r\n)"));
    w->FindText->setFocus();
    QTest::keyClick(w->FindText, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->FindText->text(), QStringLiteral("x)"));
    QTest::mouseClick(w->ContainingButton, Qt::LeftButton);
    QCOMPARE(w->FoundText->toPlainText(), QStringLiteral("print(x);\n"));
  }

  void controlsHaveAccessibleNames() {
    openLinesContaining(owner.get(), path);
    openBracketsCheck(owner.get(), path);
    openCrossReference(owner.get(), path);
    for (QWidget *window : {static_cast<QWidget *>(LinesContForm.data()),
                            static_cast<QWidget *>(BracketsReferenceForm.data()),
                            static_cast<QWidget *>(CReferenceForm.data())}) {
      for (auto *button : window->findChildren<QPushButton *>())
        QCOMPARE(button->accessibleName(), button->text());
      for (auto *edit : window->findChildren<QPlainTextEdit *>())
        QVERIFY(!edit->accessibleName().isEmpty());
    }
    QCOMPARE(LinesContForm->FindText->accessibleName(), QStringLiteral("Show Lines"));
  }
};

QTEST_MAIN(ToolWindowsTest)
#include "toolwindows_test.moc"
