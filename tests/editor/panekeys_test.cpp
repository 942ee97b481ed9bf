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

// One key message as Qt's platform layer hands it on: press or release, Qt's key, the
// modifiers, the text, the native virtual key and modifiers, whether it is a repeat.
struct Key {
  QEvent::Type type;
  int key;
  Qt::KeyboardModifiers mods;
  QString text;
  quint32 virtualKey = 0;
  quint32 nativeMods = 0;
  bool repeat = false;
};

Key press(int key, Qt::KeyboardModifiers mods, const char *text, quint32 vk = 0) {
  return {QEvent::KeyPress, key, mods, QString::fromUtf8(text), vk};
}
Key release(int key, Qt::KeyboardModifiers mods, const char *text, quint32 vk = 0) {
  return {QEvent::KeyRelease, key, mods, QString::fromUtf8(text), vk};
}

// The native modifier bits Qt's Windows layer sets: left Ctrl, right Alt.
constexpr quint32 kControlLeft = 0x02, kAltRight = 0x40;

} // namespace

Q_DECLARE_METATYPE(Key)

class PaneKeysTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<TMainForm> w;

  EditorPane *pane() const { return w->pane(); }
  QByteArray paneBytes() const { return QByteArray::fromStdString(pane()->wholeText()); }

  // Delivers the messages as the application does: a shortcut override before each press.
  void deliver(const std::vector<Key> &keys) {
    for (const Key &k : keys) {
      if (k.type == QEvent::KeyPress) {
        QKeyEvent override(QEvent::ShortcutOverride, k.key, k.mods, 0, k.virtualKey, k.nativeMods,
                           k.text, k.repeat);
        override.ignore();
        QApplication::sendEvent(pane(), &override);
        // Unclaimed, the keys go to the shortcuts first, as in the application.
        if (!override.isAccepted() && k.key && tryShortcut(QKeySequence(k.key | k.mods)))
          continue;
      }
      QKeyEvent e(k.type, k.key, k.mods, 0, k.virtualKey, k.nativeMods, k.text, k.repeat);
      QApplication::sendEvent(pane(), &e);
    }
  }
  bool tryShortcut(const QKeySequence &keys) {
    for (QAction *a : w->findChildren<QAction *>())
      if (a->isEnabled() && a->shortcuts().contains(keys)) {
        a->trigger();
        return true;
      }
    return false;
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
        press(Qt::Key_Control, Qt::ControlModifier, "", 0x11),
        press(Qt::Key_Alt, ctrlAlt, "", 0x12),
        {QEvent::KeyPress, Qt::Key_BraceLeft, ctrlAlt, QStringLiteral("{"), '7', kControlLeft | kAltRight},
        release(Qt::Key_BraceLeft, ctrlAlt, "{", '7'),
        release(Qt::Key_Alt, Qt::ControlModifier, "", 0x12),
        release(Qt::Key_Control, Qt::NoModifier, "", 0x11)} << QByteArray("{");
    // The characters whose keys are also Ctrl+Alt shortcuts or commands elsewhere.
    QTest::newRow("Windows AltGr, de: @ \\ | ~ [ ] } and the euro sign") << std::vector<Key>{
        press(Qt::Key_At, ctrlAlt, "@", 'Q'), press(Qt::Key_Backslash, ctrlAlt, "\\", 0xdb),
        press(Qt::Key_Bar, ctrlAlt, "|", 0xe2), press(Qt::Key_AsciiTilde, ctrlAlt, "~", 0xbb),
        press(Qt::Key_BracketLeft, ctrlAlt, "[", '8'), press(Qt::Key_BracketRight, ctrlAlt, "]", '9'),
        press(Qt::Key_BraceRight, ctrlAlt, "}", '0'), press(0x20ac, ctrlAlt, "\u20ac", 'E')}
        << QByteArray("@\\|~[]}\x80");
    QTest::newRow("Windows AltGr+Shift, pl") << std::vector<Key>{
        press(0x104, ctrlAlt | Qt::ShiftModifier, "\u0104", 'A'),
        press(0x119, ctrlAlt, "\u0119", 'E')} << QByteArray("??");  // not in Windows-1252
    // wine: AltGr is a key of its own (VK_OEM_8) and the key comes alone with its character.
    QTest::newRow("wine AltGr+7, de") << std::vector<Key>{
        press(0, Qt::NoModifier, "", 0xdf),
        press(Qt::Key_BraceLeft, Qt::NoModifier, "{", '7'),
        release(Qt::Key_BraceLeft, Qt::NoModifier, "{", '7')} << QByteArray("{");
    // Dead keys: the dead key types nothing; the composed letter comes with its text, also
    // after a blank ("´" then blank gives the accent itself).
    QTest::newRow("dead keys, fr") << std::vector<Key>{
        press(Qt::Key_Dead_Circumflex, Qt::NoModifier, "", 0xdd),
        press(0, Qt::NoModifier, "\u00f4", 0xfc),
        press(Qt::Key_Dead_Acute, Qt::NoModifier, "", 0xdd),
        press(0, Qt::NoModifier, "\u00e9", 0xfc),
        press(Qt::Key_Dead_Grave, Qt::ShiftModifier, "", 0xdd),
        press(0, Qt::NoModifier, "\u00e0", 0xfc),
        press(Qt::Key_Dead_Acute, Qt::NoModifier, "", 0xdd),
        press(Qt::Key_Space, Qt::NoModifier, "\u00b4", ' ')} << QByteArray("\xf4\xe9\xe0\xb4");
    // Alt+0123: the digits with Alt type nothing, the character comes once Alt is released.
    QTest::newRow("Alt+0123 on the number pad") << std::vector<Key>{
        press(Qt::Key_Alt, Qt::NoModifier, "", 0x12),
        press(Qt::Key_0, Qt::AltModifier | Qt::KeypadModifier, "", 0x60),
        press(Qt::Key_1, Qt::AltModifier | Qt::KeypadModifier, "", 0x61),
        press(Qt::Key_2, Qt::AltModifier | Qt::KeypadModifier, "", 0x62),
        press(Qt::Key_3, Qt::AltModifier | Qt::KeypadModifier, "", 0x63),
        release(Qt::Key_Alt, Qt::NoModifier, "", 0x12),
        press(0, Qt::NoModifier, "{", 0x7b), release(0, Qt::NoModifier, "{", 0x7b)}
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
    deliver({press(Qt::Key_Q, ctrlAlt, "@", 'Q')});
    QCOMPARE(paneBytes(), QByteArray("@"));
    QCOMPARE(triggered.count(), 0);
    deliver({press(Qt::Key_Q, ctrlAlt, "", 'Q')});
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(paneBytes(), QByteArray("@"));
  }

  // Keys with Alt or Ctrl that type no character of the layout still type nothing.
  void altAndCtrlWithAKeyTypeNothing() {
    deliver({press(Qt::Key_X, Qt::AltModifier, "x", 'X'),
             press(Qt::Key_R, Qt::AltModifier | Qt::ShiftModifier, "r", 'R'),
             press(Qt::Key_Q, Qt::ControlModifier, "\x11", 'Q'),
             press(Qt::Key_7, Qt::AltModifier, "7", '7')});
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
