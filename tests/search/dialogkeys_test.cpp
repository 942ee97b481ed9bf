// Keys held with Alt or Ctrl in the text fields of the Find and Replace dialogs: a letter
// that no mnemonic takes types nothing, as in the pane; AltGr (Ctrl and Alt on Windows)
// still types its character, and the mnemonics and the list key still work.
#include "editor/dlgReplaceText.h"
#include "editor/dlgSearchText.h"
#include "tests/support/guitest.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

class DialogKeysTest : public QObject {
  Q_OBJECT

  // A key as the system delivers it: to the widget with the focus (for a combo box's field,
  // the box itself).
  static void press(Qt::Key key, const QString &text, Qt::KeyboardModifiers mods) {
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::sendKeyEvent(QTest::Press, focus, key, text, mods);
    QTest::sendKeyEvent(QTest::Release, focus, key, text, mods);
  }

private slots:
  void heldKeysTypeOnlyAsAltGr_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("typed");
    const int alt = Qt::AltModifier, ctrl = Qt::ControlModifier, meta = Qt::MetaModifier;
    QTest::newRow("Alt+E, no mnemonic") << int(Qt::Key_E) << "e" << alt << "ab";
    QTest::newRow("Alt+Shift+E") << int(Qt::Key_E) << "E" << (alt | int(Qt::ShiftModifier)) << "ab";
    QTest::newRow("Alt+1") << int(Qt::Key_1) << "1" << alt << "ab";
    QTest::newRow("Meta+E") << int(Qt::Key_E) << "e" << meta << "ab";
    QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << "\x11" << ctrl << "ab";
    QTest::newRow("AltGr as Windows reports it: {") << int(Qt::Key_BraceLeft) << "{" << (ctrl | alt) << "ab{";
    QTest::newRow("AltGr on euro") << int(Qt::Key_E) << QString::fromUtf8("\u20ac") << (ctrl | alt)
                                   << QString::fromUtf8("ab\u20ac");
    QTest::newRow("AltGr as X reports it: @") << int(Qt::Key_At) << "@" << int(Qt::GroupSwitchModifier) << "ab@";
    QTest::newRow("plain e") << int(Qt::Key_E) << "e" << int(Qt::NoModifier) << "abe";
    QTest::newRow("Shift+E") << int(Qt::Key_E) << "E" << int(Qt::ShiftModifier) << "abE";
  }

  void heldKeysTypeOnlyAsAltGr() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, mods);
    QFETCH(QString, typed);
    TTextReplaceDialog replace;
    replace.show();
    replace.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&replace));
    for (QComboBox *box : {replace.cbSearchText, replace.cbReplaceText}) {
      box->setEditText(QStringLiteral("ab"));
      box->setFocus();
      box->lineEdit()->end(false);
      press(Qt::Key(key), text, Qt::KeyboardModifiers(mods));
      QCOMPARE(box->currentText(), typed);
    }
    replace.close();
    TTextSearchDialog find;
    find.show();
    find.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&find));
    find.cbSearchText->setEditText(QStringLiteral("ab"));
    find.cbSearchText->setFocus();
    press(Qt::Key(key), text, Qt::KeyboardModifiers(mods));
    QCOMPARE(find.cbSearchText->currentText(), typed);
  }

  // What held keys do in a field stays: Ctrl+A selects all, a mnemonic ticks its box,
  // Alt+Down opens the list.
  void heldKeysStillDoTheirWork() {
    TTextReplaceDialog replace;
    replace.cbReplaceText->addItems({QStringLiteral("one"), QStringLiteral("two")});
    replace.show();
    QVERIFY(QTest::qWaitForWindowExposed(&replace));
    replace.activateWindow();
    QLineEdit *field = replace.cbReplaceText->lineEdit();
    field->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&replace));
    replace.cbReplaceText->setEditText(QStringLiteral("abc"));

    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field->selectedText(), QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(field->selectedText(), QStringLiteral("a"));

    QTest::keyClick(field, Qt::Key_A, Qt::AltModifier);  // C&ase sensitivity
    QTRY_VERIFY(replace.cbSearchCaseSensitive->isChecked());
    QCOMPARE(replace.cbReplaceText->currentText(), QStringLiteral("abc"));

    field->setFocus();
    QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(replace.cbReplaceText->view()->isVisible());
    replace.cbReplaceText->hidePopup();
  }
};

QTEST_MAIN(DialogKeysTest)
#include "dialogkeys_test.moc"
