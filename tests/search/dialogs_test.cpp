// The Find and Replace dialogs, driven as a person would, offscreen.
#include "editor/dlgReplaceText.h"
#include "editor/dlgSearchText.h"
#include "editor/searchdialogportadapter.h"
#include "editor/tools/toolwindow.h"
#include "tests/support/guitest.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

// Opens the Find and Replace dialogs through WindowSearchDialogPort and checks their layout, tab
// order, fonts and the way settings and histories pass through them. A round trip has a fixed
// order: fill() loads a TSearchSettings into the dialog, run() shows it while a lambda plays the
// user, and readBack() copies the outcome into a settings object. Histories travel as one string,
// newest entry first, with CR LF between entries. The class has no fields, so the tests share only
// the static helpers and build their own dialogs.
class DialogsTest : public QObject {
  Q_OBJECT

  // Shows `dialog` through the driver and lets `act` work the open dialog.
  static bool run(WindowSearchDialogPort &driver, std::function<void(TTextSearchDialog *)> act) {
    // The handler must be registered before execute(), which does not return until the dialog is
    // closed. The result is true when the dialog was accepted with OK and false after Cancel, Esc
    // or the close box.
    guitest::Modals modal;
    modal.on<TTextSearchDialog>([act](TTextSearchDialog *d) {
      act(d);
      if (d->isVisible()) d->reject();  // a failed check inside `act` must not hang the test
    });
    return driver.execute();
  }

  // Lists the drop-down entries only; text in the edit field that is not an entry does not show up
  // here.
  static QStringList items(const QComboBox *box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
    return list;
  }

  // Selecting everything first makes the typed keys replace the old text instead of adding to it.
  static void type(QComboBox *box, const QString &text) {
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
  }

  // The widgets that Tab visits, from `first` on, once round.
  static QList<QWidget *> tabOrder(QWidget *first) {
    // The focus chain is a ring, so the walk ends when it is back at the start. A widget that
    // passes its focus on is counted as the one it passes it to, and the contains() check keeps
    // that one from being listed twice.
    QList<QWidget *> order;
    QWidget *w = first;
    do {
      QWidget *target = w->focusProxy() ? w->focusProxy() : w;
      if ((w->focusPolicy() & Qt::TabFocus) && !order.contains(target)) order << target;
      w = w->nextInFocusChain();
    } while (w != first);
    // The edit field inside a combo box is reported as the combo box, so that callers can compare
    // with the dialog's own members.
    QList<QWidget *> owners;
    for (QWidget *t : order) {
      auto *combo = qobject_cast<QComboBox *>(t->parentWidget());
      QWidget *owner = combo ? combo : t;
      if (!owners.contains(owner)) owners << owner;
    }
    return owners;
  }

private slots:
  void layoutCaptionsAndTabOrder() {
    TTextSearchDialog find;
    QCOMPARE(find.windowTitle(), QStringLiteral("Search Text"));
    QCOMPARE(find.size(), QSize(332, 180));
    QCOMPARE(find.cbSearchText->geometry(), QRect(96, 8, 228, 21));
    QCOMPARE(find.gbSearchOptions->geometry(), QRect(8, 40, 154, 127));
    QCOMPARE(find.cbRegularExpression->geometry(), QRect(8, 104, 140, 17));
    QCOMPARE(find.btnCancel->geometry(), QRect(249, 149, 75, 23));
    QCOMPARE(find.Label1->text(), QStringLiteral("&Search for:"));
    QCOMPARE(find.rbBackward->text(), QStringLiteral("&Backward"));
    QVERIFY(find.btnOK->isDefault());
    // The accessible name is the label's caption without the mnemonic's ampersand.
    QCOMPARE(find.cbSearchText->accessibleName(), QStringLiteral("Search for:"));
    // Both radio buttons are expected, since the walk asks only for the focus policy and not for
    // which one is checked.
    QCOMPARE(tabOrder(find.cbSearchText),
             (QList<QWidget *>{find.cbSearchText, find.cbSearchCaseSensitive,
                               find.cbSearchWholeWords, find.cbSearchFromCursor,
                               find.cbSearchSelectedOnly, find.cbRegularExpression,
                               find.rbForward, find.rbBackward, find.btnOK, find.btnCancel}));

    TTextReplaceDialog replace;
    QCOMPARE(replace.windowTitle(), QStringLiteral("Replace text"));
    QCOMPARE(replace.size(), QSize(332, 210));
    QCOMPARE(replace.cbReplaceText->geometry(), QRect(96, 37, 228, 21));
    // Wider than designed where the font needs it for the whole caption.
    QCOMPARE(replace.Label2->pos(), QPoint(8, 41));
    QVERIFY(replace.Label2->width() >= 65);
    // What follows the extra row sits 30 pixels lower than in the Find dialog: the options move
    // from 40 to 70, the buttons from 149 to 179, and the height grows from 180 to 210.
    QCOMPARE(replace.gbSearchOptions->pos(), QPoint(8, 70));
    QCOMPARE(replace.rgSearchDirection->pos(), QPoint(170, 70));
    QCOMPARE(replace.btnOK->pos(), QPoint(170, 179));
    QCOMPARE(replace.cbReplaceText->accessibleName(), QStringLiteral("Replace with:"));
    const QList<QWidget *> order = tabOrder(replace.cbSearchText);
    QCOMPARE(order.mid(0, 3), (QList<QWidget *>{replace.cbSearchText, replace.cbReplaceText,
                                                 replace.cbSearchCaseSensitive}));
    QCOMPARE(order.last(), static_cast<QWidget *>(replace.btnCancel));
  }

  void fillsFromSettingsAndReadsBack() {
    TSearchSettings in;
    in.Backwards = true;
    in.CaseSensitive = true;
    in.FromCaret = true;
    in.SelectionOnly = true;
    in.WholeWords = true;
    in.RegularExpression = true;
    // Settings hold single-byte text: the byte E9 must appear in the box as U+00E9 and come back
    // as the same byte.
    in.SearchText = "caf\xE9";
    in.SearchHistory = "one\r\ntwo";
    in.ReplaceText = "r";
    in.ReplaceHistory = "x\r\ny";

    TTextReplaceDialog dialog;
    WindowSearchDialogPort driver(dialog);
    driver.fill(in);
    QVERIFY(dialog.rbBackward->isChecked());
    QVERIFY(dialog.cbSearchCaseSensitive->isChecked());
    QVERIFY(dialog.cbSearchWholeWords->isChecked());
    // The one option that is not restored: the box starts unchecked although the setting is true.
    QVERIFY(!dialog.cbRegularExpression->isChecked());
    QCOMPARE(dialog.cbSearchText->currentText(), QString::fromUtf8("caf\u00e9"));
    QCOMPARE(items(dialog.cbSearchText), (QStringList{"one", "two"}));
    QCOMPARE(dialog.cbReplaceText->currentText(), QStringLiteral("r"));
    QCOMPARE(items(dialog.cbReplaceText), (QStringList{"x", "y"}));

    QVERIFY(run(driver, [](TTextSearchDialog *d) { d->btnOK->click(); }));
    TSearchSettings out;
    driver.readBack(out);
    QCOMPARE(out.SearchText, in.SearchText);
    // OK puts the current text in front of the old entries, in the search and the replace history
    // alike.
    QCOMPARE(out.SearchHistory, std::string("caf\xE9\r\none\r\ntwo"));
    QCOMPARE(out.ReplaceHistory, std::string("r\r\nx\r\ny"));
    QVERIFY(out.Backwards && out.CaseSensitive && out.FromCaret && out.SelectionOnly &&
            out.WholeWords);
    QVERIFY(!out.RegularExpression);
  }

  void regularExpressionBoxIsReadBack() {
    TTextSearchDialog dialog;
    WindowSearchDialogPort driver(dialog);
    TSearchSettings s;
    s.RegularExpression = true;
    driver.fill(s);
    // A failed check in the lambda returns only from the lambda. run() then rejects the dialog and
    // yields false, so the outer QVERIFY fails too.
    QVERIFY(run(driver, [](TTextSearchDialog *d) {
      // Unchecked in spite of the setting, so the click below turns the option on.
      QVERIFY(!d->cbRegularExpression->isChecked());
      QCOMPARE(d->focusWidget(), static_cast<QWidget *>(d->cbSearchText));
      d->cbRegularExpression->click();
      QTest::keyClicks(d->cbSearchText->lineEdit(), "a+");
      QTest::keyClick(d->cbSearchText->lineEdit(), Qt::Key_Return);  // the default button
    }));
    driver.readBack(s);
    QVERIFY(s.RegularExpression);
    QCOMPARE(s.SearchText, std::string("a+"));
    QCOMPARE(s.SearchHistory, std::string("a+"));
  }

  void okKeepsHistoriesUpToDate() {
    TTextReplaceDialog dialog;
    WindowSearchDialogPort driver(dialog);
    TSearchSettings s;
    // Ten entries, the most a history keeps: bar, foo and 1 to 8.
    s.SearchHistory = "bar\r\nfoo\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8";
    s.ReplaceHistory = "keep";
    driver.fill(s);
    QVERIFY(run(driver, [](TTextSearchDialog *d) {
      type(d->cbSearchText, "Foo");
      d->btnOK->click();
    }));
    driver.readBack(s);
    // "Foo" matches the old "foo" regardless of case: that entry goes, the new spelling moves to
    // the front, and the count stays at ten.
    QCOMPARE(s.SearchHistory, std::string("Foo\r\nbar\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8"));
    QCOMPARE(s.ReplaceText, std::string());
    QCOMPARE(s.ReplaceHistory, std::string("keep"));  // an empty text stays out

    TTextReplaceDialog again;
    // A second dialog starts from the settings just read back, as a later search would.
    WindowSearchDialogPort driver2(again);
    driver2.fill(s);
    QVERIFY(run(driver2, [](TTextSearchDialog *d) {
      type(d->cbSearchText, "new");
      static_cast<TTextReplaceDialog *>(d)->cbReplaceText->setEditText("with");
      d->btnOK->click();
    }));
    driver2.readBack(s);
    // "new" matches nothing, so it would be the eleventh entry, and the oldest one, "8", drops off
    // the end.
    QCOMPARE(s.SearchHistory, std::string("new\r\nFoo\r\nbar\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7"));
    QCOMPARE(s.ReplaceHistory, std::string("with\r\nkeep"));
  }

  // An entry never holds a line break: of a text with line breaks pasted with Ctrl+V from
  // the clipboard, the first line goes in at the caret, and the history gets that text.
  void pastedLinesLeaveTheFirstInTheBox() {
    TTextReplaceDialog dialog;
    WindowSearchDialogPort driver(dialog);
    TSearchSettings s;
    driver.fill(s);
    QVERIFY(run(driver, [](TTextSearchDialog *d) {
      auto *replace = static_cast<TTextReplaceDialog *>(d)->cbReplaceText;
      for (QComboBox *box : {d->cbSearchText, replace}) {
        // The brackets show where the paste lands: with the caret at 1, between them, "foo" must
        // give "<foo>" and leave the caret at 1 + 3 = 4.
        type(box, QStringLiteral("<>"));
        box->lineEdit()->setCursorPosition(1);
        // The text has all three line endings, CR LF, LF and a lone CR, and none of them may reach
        // the box.
        QGuiApplication::clipboard()->setText(QStringLiteral("foo\r\nbar\nbaz\r"));
        box->lineEdit()->setFocus();
        QTest::keyClick(box->lineEdit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->currentText(), QStringLiteral("<foo>"));
        QCOMPARE(box->lineEdit()->cursorPosition(), 4);
      }
      d->btnOK->click();
    }));
    driver.readBack(s);
    QCOMPARE(s.SearchText, std::string("<foo>"));
    QCOMPARE(s.SearchHistory, std::string("<foo>"));
    QCOMPARE(s.ReplaceHistory, std::string("<foo>"));
  }

  // Every control lies inside the dialog, the Replace dialog's moved ones too.
  void everyControlFitsItsDialog() {
    TTextSearchDialog search;
    TTextReplaceDialog replace;
    // The casts give the braced list a single element type, which the loop needs.
    for (QDialog *dialog : {static_cast<QDialog *>(&search), static_cast<QDialog *>(&replace)}) {
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      QCOMPARE(guitest::controlsOutside(dialog), QStringList());
    }
  }

  // The edit text that holds the focus answers to the label's name; every control draws in
  // the one dialog font, the same as the other windows'.
  void editTextsAreNamedAndOneFontServesAll() {
    TTextReplaceDialog dialog;
    QCOMPARE(dialog.cbSearchText->lineEdit()->accessibleName(), QStringLiteral("Search for:"));
    QCOMPARE(dialog.cbReplaceText->lineEdit()->accessibleName(), QStringLiteral("Replace with:"));
    const QFont font = windowfonts::dialogFont();
    for (QWidget *control : dialog.findChildren<QWidget *>()) {
      // The dialog is never shown here, so isVisible() would be false throughout and the loop
      // would check nothing. isVisibleTo() tells whether the control would appear along with the
      // dialog.
      if (!control->isVisibleTo(&dialog)) continue;
      // QFontInfo describes the font really used for drawing, so two requests that resolve to the
      // same font count as equal.
      QCOMPARE(QFontInfo(control->font()).pixelSize(), QFontInfo(font).pixelSize());
      QCOMPARE(QFontInfo(control->font()).family(), QFontInfo(font).family());
    }
  }

  void emptySearchTextStaysOutOfTheHistory() {
    TTextSearchDialog dialog;
    WindowSearchDialogPort driver(dialog);
    TSearchSettings s;
    s.SearchHistory = "a";
    driver.fill(s);
    // OK is clicked with nothing typed; the history must come back without an empty entry in
    // front.
    QVERIFY(run(driver, [](TTextSearchDialog *d) { d->btnOK->click(); }));
    driver.readBack(s);
    QCOMPARE(s.SearchHistory, std::string("a"));
  }

  void anyCloseButOkLeavesTheLists_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
  }

  void anyCloseButOkLeavesTheLists() {
    QFETCH(int, how);
    TTextReplaceDialog dialog;
    WindowSearchDialogPort driver(dialog);
    TSearchSettings s;
    s.SearchHistory = "foo";
    s.ReplaceHistory = "bar";
    driver.fill(s);
    const bool ok = run(driver, [how](TTextSearchDialog *d) {
      type(d->cbSearchText, "typed");
      static_cast<TTextReplaceDialog *>(d)->cbReplaceText->setEditText("typed too");
      // These three ways close the dialog themselves, so the reject() in run() is not what
      // produces the false result.
      if (how == 0) d->btnCancel->click();
      if (how == 1) QTest::keyClick(d->cbSearchText->lineEdit(), Qt::Key_Escape);
      if (how == 2) d->close();
    });
    QVERIFY(!ok);
    // The boxes themselves are checked, without readBack(): the typed texts must not have become
    // entries.
    QCOMPARE(items(dialog.cbSearchText), QStringList{"foo"});
    QCOMPARE(items(dialog.cbReplaceText), QStringList{"bar"});
  }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
