// A line of tens of kilobytes is laid out and coloured again after a change only where it
// changed. Typed into with real key events, the pane must then show what a pane given the
// same text from the start shows: every character at the same place, in the same colour.
#include "editor/editorpane.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <string>

namespace {

using Sci = QsciScintillaBase;

// About 150 KB on one line between two short ones: operators, strings, comments, a word with a
// non-ASCII letter, and tabs in its first 30 KB only (a tab's width depends on where it
// starts). Long enough that a change's effect on the colours reaches past the piece the lexer
// is given at a time.
std::string program() {
  std::string line;
  for (int i = 0; line.size() < 30000; ++i)
    line += "\tx" + std::to_string(i) + " = f(a, \"t\xe9xt\") + 42; /* note */";
  while (line.size() < 150000) line += " total = compute(item) * 7; /* 'c' caf\xe9 */ s = \"c\";";
  return "first line\n" + line + "\nlast line\n";  // as a file holds it: Windows-1252
}

std::string textOf(EditorPane &pane) {
  const long n = pane.SendScintilla(Sci::SCI_GETLENGTH);
  std::string text(static_cast<size_t>(n) + 1, '\0');
  pane.SendScintilla(Sci::SCI_GETTEXT, static_cast<unsigned long>(n + 1), text.data());
  text.resize(static_cast<size_t>(n));
  return text;
}

void showAndSettle(EditorPane &pane) {
  pane.resize(800, 300);
  pane.show();
  QVERIFY(QTest::qWaitForWindowExposed(&pane));
  QCoreApplication::processEvents();
}

}  // namespace

class LongLineTest : public QObject {
  Q_OBJECT

 private slots:
  void editsShowAsTheSameTextLaidOutAnew_data();
  void editsShowAsTheSameTextLaidOutAnew();
};

void LongLineTest::editsShowAsTheSameTextLaidOutAnew_data() {
  QTest::addColumn<int>("at");        // where in the long line the keys go (-1: its end)
  QTest::addColumn<QString>("keys");  // typed; \b is Backspace, \x16 Ctrl+V, \x1a Ctrl+Z, \x19 Ctrl+Y
  QTest::addColumn<bool>("settle");   // the pane drawn after each key, or only after all
  // In the pane the line is UTF-8, where the file's \xe9 takes two bytes.
  std::string line = program().substr(program().find('\n') + 1);
  for (size_t i = 0; (i = line.find('\xe9', i)) != std::string::npos; i += 2) line.replace(i, 1, "\xc3\xa9");
  const int inNote = static_cast<int>(line.find("note", 20000)) + 2;
  QTest::newRow("type at the end") << -1 << "abc" << true;
  QTest::newRow("type at the start, before the tabs") << 0 << "q" << true;
  QTest::newRow("type among the tabs") << 15000 << "wide \xc3\xa9" << true;
  QTest::newRow("type after the tabs") << 45000 << "y = 1;" << true;
  QTest::newRow("delete after the tabs") << 45000 << "\b\b\b" << true;
  QTest::newRow("open a comment") << 40000 << "/*" << true;
  QTest::newRow("close a comment early") << inNote << "*/" << true;
  QTest::newRow("comment out the rest of the line") << 45000 << "//" << true;
  QTest::newRow("open a string") << 50000 << "\"" << true;
  QTest::newRow("undo opening a comment") << 40000 << "/*\x1a" << true;
  QTest::newRow("undo and redo it") << 40000 << "/*\x1a\x19" << true;
  QTest::newRow("paste 100 KB of code") << 35000 << "\x16" << true;
  QTest::newRow("two keys before the pane is drawn") << 45000 << "/*" << false;
  QTest::newRow("type at the end, then delete it") << -1 << "ab\b\b" << true;
  QTest::newRow("delete at the end") << -1 << "\b" << true;
}

void LongLineTest::editsShowAsTheSameTextLaidOutAnew() {
  QFETCH(int, at);
  QFETCH(QString, keys);
  QFETCH(bool, settle);
  std::string piece;
  while (piece.size() < 100000) piece += "k = (k + 3) * \"s\"; /* c */ ";
  QApplication::clipboard()->setText(QString::fromStdString(piece));
  EditorPane edited;
  edited.setWholeText(program());
  showAndSettle(edited);
  const long lineStart = edited.SendScintilla(Sci::SCI_POSITIONFROMLINE, 1UL);
  const long lineEnd = edited.SendScintilla(Sci::SCI_GETLINEENDPOSITION, 1UL);
  const long pos = at < 0 ? lineEnd : lineStart + at;
  edited.SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(pos));
  edited.setFocus();
  QCoreApplication::processEvents();
  for (const QChar c : keys) {
    if (c == '\b')
      QTest::keyClick(&edited, Qt::Key_Backspace);
    else if (c == '\x16')
      QTest::keyClick(&edited, Qt::Key_V, Qt::ControlModifier);
    else if (c == '\x1a')
      QTest::keyClick(&edited, Qt::Key_Z, Qt::ControlModifier);
    else if (c == '\x19')
      QTest::keyClick(&edited, Qt::Key_Y, Qt::ControlModifier);
    else  // with its text, as a keyboard gives a letter QTest has no key for
      QTest::sendKeyEvent(QTest::Click, &edited,
                          c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown,
                          QString(c), Qt::NoModifier);
    if (settle) QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();

  EditorPane fresh;
  fresh.SendScintilla(Sci::SCI_SETTEXT, 0UL, textOf(edited).c_str());
  showAndSettle(fresh);
  fresh.SendScintilla(Sci::SCI_GOTOPOS, edited.SendScintilla(Sci::SCI_GETCURRENTPOS));
  fresh.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
  QCoreApplication::processEvents();
  QCOMPARE(textOf(fresh), textOf(edited));

  // Both views scrolled to the line's start, so that x is counted from the same place.
  for (EditorPane *pane : {&edited, &fresh}) pane->SendScintilla(Sci::SCI_SETXOFFSET, 0UL);
  const long end = edited.SendScintilla(Sci::SCI_GETLINEENDPOSITION, 1UL);
  int differentX = 0, differentStyle = 0;
  long firstX = -1, firstStyle = -1;
  for (long p = lineStart; p <= end; ++p) {
    const long x1 = edited.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, p);
    const long x2 = fresh.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, p);
    // Positions are sums of fractional widths: where two sums differ in their last bits, a
    // pixel can round the other way.
    if (std::abs(x1 - x2) > 1 && differentX++ == 0) firstX = p - lineStart;
    if (edited.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(p)) !=
            fresh.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(p)) &&
        differentStyle++ == 0)
      firstStyle = p - lineStart;
  }
  QVERIFY2(differentX == 0, qPrintable(QStringLiteral("%1 characters placed elsewhere, first at %2")
                                           .arg(differentX)
                                           .arg(firstX)));
  QVERIFY2(differentStyle == 0,
           qPrintable(QStringLiteral("%1 characters coloured otherwise, first at %2")
                          .arg(differentStyle)
                          .arg(firstStyle)));
}

QTEST_MAIN(LongLineTest)
#include "longline_test.moc"
