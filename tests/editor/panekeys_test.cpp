// Every character a keyboard layout types reaches the pane, in the key events Windows and
// wine give for it: AltGr, dead keys, Alt with a code on the number pad, an input method.
// Keys held with Alt or Ctrl that type no character still type nothing.
#include "editor/editorpane.h"
#include "editor/tovicode.h"

#include <Qsci/qscilexer.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// One key message as Qt's platform layer hands it on: press or release, Qt's key (0 for a key
// Qt cannot name), the modifiers, the text.
struct Key {
  QTest::KeyAction action;
  int key;
  Qt::KeyboardModifiers mods;
  QString text;
};

Key press(int key, Qt::KeyboardModifiers mods, const char *text) {
  return {QTest::Press, key, mods, QString::fromUtf8(text)};
}
Key release(int key, Qt::KeyboardModifiers mods, const char *text) {
  return {QTest::Release, key, mods, QString::fromUtf8(text)};
}

} // namespace

Q_DECLARE_METATYPE(Key)

class PaneKeysTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<TMainForm> w;

  EditorPane *pane() const { return w->pane(); }
  QByteArray paneBytes() const { return QByteArray::fromStdString(pane()->wholeText()); }

  // Delivers the messages as the application does: each press offered to the shortcuts
  // first, unless the pane claims it.
  void deliver(const std::vector<Key> &keys) {
    for (const Key &k : keys)
      QTest::sendKeyEvent(k.action, pane(), Qt::Key(k.key), k.text, k.mods);
  }

private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    w = std::make_unique<TMainForm>(dir->path());
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->SetProgramFileName(dir->filePath(QStringLiteral("p.ixo")));
    pane()->setFocus();
  }
  void cleanup() { w.reset(); }

  void layoutCharactersAreTyped_data() {
    QTest::addColumn<std::vector<Key>>("keys");
    QTest::addColumn<QByteArray>("typed");
    const auto ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    // Windows: AltGr is left Ctrl and right Alt; the key comes with its character.
    QTest::newRow("Windows AltGr+7, de") << std::vector<Key>{
        press(Qt::Key_Control, Qt::ControlModifier, ""),
        press(Qt::Key_Alt, ctrlAlt, ""),
        press(Qt::Key_BraceLeft, ctrlAlt, "{"),
        release(Qt::Key_BraceLeft, ctrlAlt, "{"),
        release(Qt::Key_Alt, Qt::ControlModifier, ""),
        release(Qt::Key_Control, Qt::NoModifier, "")} << QByteArray("{");
    // The characters whose keys are also Ctrl+Alt shortcuts or commands elsewhere.
    QTest::newRow("Windows AltGr, de: @ \\ | ~ [ ] } and the euro sign") << std::vector<Key>{
        press(Qt::Key_At, ctrlAlt, "@"), press(Qt::Key_Backslash, ctrlAlt, "\\"),
        press(Qt::Key_Bar, ctrlAlt, "|"), press(Qt::Key_AsciiTilde, ctrlAlt, "~"),
        press(Qt::Key_BracketLeft, ctrlAlt, "["), press(Qt::Key_BracketRight, ctrlAlt, "]"),
        press(Qt::Key_BraceRight, ctrlAlt, "}"), press(0x20ac, ctrlAlt, "\u20ac")}
        << QByteArray("@\\|~[]}\x80");
    QTest::newRow("Windows AltGr+Shift, pl") << std::vector<Key>{
        press(0x104, ctrlAlt | Qt::ShiftModifier, "\u0104"),
        press(0x119, ctrlAlt, "\u0119")} << QByteArray("??");  // not in Windows-1252
    // wine: AltGr is a key of its own that Qt cannot name (VK_OEM_8, or 0xE4 for the right
    // Alt key), then the key comes alone with its character.
    QTest::newRow("wine AltGr+7 AltGr+E, de") << std::vector<Key>{
        press(0, Qt::NoModifier, ""),
        press(Qt::Key_BraceLeft, Qt::NoModifier, "{"),
        release(Qt::Key_BraceLeft, Qt::NoModifier, "{"),
        release(0, Qt::NoModifier, ""),
        press(0, Qt::NoModifier, ""),
        press(0x20ac, Qt::NoModifier, "\u20ac")} << QByteArray("{\x80");
    // wine: a composed letter is a key of its own, its character named as Qt's key.
    QTest::newRow("wine dead keys, de") << std::vector<Key>{
        press(Qt::Key_Eacute, Qt::NoModifier, "\u00e9"),
        release(Qt::Key_Eacute, Qt::NoModifier, "\u00e9"),
        press(Qt::Key_Eacute, Qt::NoModifier, "\u00e0"),
        release(Qt::Key_Eacute, Qt::NoModifier, "\u00e0")} << QByteArray("\xe9\xe0");
    // Windows: the dead key types nothing; the letter typed next comes with the composed
    // character, also a blank ("´" then blank gives the accent itself).
    QTest::newRow("Windows dead keys, fr") << std::vector<Key>{
        press(Qt::Key_Dead_Circumflex, Qt::NoModifier, ""),
        press(Qt::Key_O, Qt::NoModifier, "\u00f4"),
        press(Qt::Key_Dead_Acute, Qt::NoModifier, ""),
        press(Qt::Key_E, Qt::NoModifier, "\u00e9"),
        press(Qt::Key_Dead_Grave, Qt::ShiftModifier, ""),
        press(Qt::Key_A, Qt::NoModifier, "\u00e0"),
        press(Qt::Key_Dead_Acute, Qt::NoModifier, ""),
        press(Qt::Key_Space, Qt::NoModifier, "\u00b4")} << QByteArray("\xf4\xe9\xe0\xb4");
    // Alt+0123: the digits with Alt type nothing; once Alt is released the character comes
    // alone, as a key Qt cannot name.
    QTest::newRow("Alt+0123 on the number pad") << std::vector<Key>{
        press(Qt::Key_Alt, Qt::NoModifier, ""),
        press(Qt::Key_0, Qt::AltModifier | Qt::KeypadModifier, ""),
        press(Qt::Key_1, Qt::AltModifier | Qt::KeypadModifier, ""),
        press(Qt::Key_2, Qt::AltModifier | Qt::KeypadModifier, ""),
        press(Qt::Key_3, Qt::AltModifier | Qt::KeypadModifier, ""),
        release(Qt::Key_Alt, Qt::NoModifier, ""),
        press(0, Qt::NoModifier, "{"), release(0, Qt::NoModifier, "{")}
        << QByteArray("{");
  }
  void layoutCharactersAreTyped() {
    QFETCH(std::vector<Key>, keys);
    QFETCH(QByteArray, typed);
    deliver(keys);
    QCOMPARE(paneBytes(), typed);
  }

  // A shortcut on the keys of an AltGr character does not take the character; without a
  // character the keys are the shortcut's.
  void altGrCharactersComeBeforeShortcuts() {
    auto *shortcut = new QAction(w.get());
    shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Q));
    shortcut->setShortcutContext(Qt::ApplicationShortcut);
    w->addAction(shortcut);
    QSignalSpy triggered(shortcut, &QAction::triggered);
    const auto ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    deliver({press(Qt::Key_Q, ctrlAlt, "@")});
    QCOMPARE(paneBytes(), QByteArray("@"));
    QCOMPARE(triggered.count(), 0);
    deliver({press(Qt::Key_Q, ctrlAlt, "")});
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(paneBytes(), QByteArray("@"));
  }

  // Keys with Alt or Ctrl that type no character of the layout still type nothing.
  void altAndCtrlWithAKeyTypeNothing() {
    deliver({press(Qt::Key_X, Qt::AltModifier, "x"),
             press(Qt::Key_R, Qt::AltModifier | Qt::ShiftModifier, "r"),
             press(Qt::Key_Q, Qt::ControlModifier, "\x11"),
             press(Qt::Key_7, Qt::AltModifier, "7")});
    QCOMPARE(paneBytes(), QByteArray());
  }

  // A line is high enough for the accents of capitals at every size of the pane, so the line
  // a key repaints shows Ü with its dots.
  void capitalsWithAccentsFitTheirLine() {
    for (int points = 6; points <= 24; ++points) {
      pane()->setFontSize(points);
      const QFontMetrics metrics(pane()->lexer()->font(0), pane());
      const QRect glyphs = metrics.tightBoundingRect(QString::fromUtf8("ÜÖÄÅÁ"));
      const long lineHeight = pane()->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL);
      QVERIFY2(lineHeight >= -glyphs.top() + metrics.descent(),
               qPrintable(QStringLiteral("%1 pt: line %2, accents %3 above the baseline")
                              .arg(points).arg(lineHeight).arg(-glyphs.top())));
    }
  }

  // A text that an input method commits goes in as typed; a composition shows while it lasts.
  void inputMethodTextGoesIn() {
    QInputMethodEvent composing(QStringLiteral("\u00ea"), {});
    QApplication::sendEvent(pane(), &composing);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\u00ea\u20ac"));
    QApplication::sendEvent(pane(), &commit);
    QCOMPARE(paneBytes(), QByteArray("\xea\x80"));
  }
};

QTEST_MAIN(PaneKeysTest)
#include "panekeys_test.moc"
