// The pane's accessible converts byte positions to character offsets and back by the
// document's line character index: the offsets are the characters counted from the text's
// start, in lines of characters of one to four bytes and after edits the index follows, and
// a conversion counts within its line only.
#include "pane.h"

#include <QAccessible>
#include <QAccessibleTextInterface>

#include <gtest/gtest.h>

#include <string>

namespace {

using qscitest::Pane;
using qscitest::Sci;

const std::string kLine = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80 z\n";  // a é € 😀 z

std::string lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += std::to_string(i) + kLine;
  return text;
}

// Every character offset of the text gives its character, the count is the text's, and the
// caret's offset is the characters before it.
void expectOffsetsOf(Pane &pane) {
  const std::string text = pane.text();
  const QList<uint> chars = QString::fromStdString(text).toUcs4();
  QAccessibleInterface *access = QAccessible::queryAccessibleInterface(&pane.widget());
  ASSERT_NE(access, nullptr);
  QAccessibleTextInterface *textAccess = access->textInterface();
  ASSERT_NE(textAccess, nullptr);
  ASSERT_EQ(textAccess->characterCount(), chars.size());
  for (int k = 0; k < chars.size(); ++k) {
    const char32_t c = chars[k];
    ASSERT_EQ(textAccess->text(k, k + 1), QString::fromUcs4(&c, 1)) << "offset " << k;
  }
  for (const long byte : {0L, 1L, 3L, 6L, static_cast<long>(text.size() / 2), static_cast<long>(text.size())}) {
    const long position = pane.send(Sci::SCI_POSITIONBEFORE, static_cast<unsigned long>(byte + 1));
    pane.caretTo(std::min<long>(position, static_cast<long>(text.size())));
    const long at = pane.send(Sci::SCI_GETCURRENTPOS);
    EXPECT_EQ(textAccess->cursorPosition(), QString::fromStdString(text.substr(0, static_cast<size_t>(at))).toUcs4().size())
        << "caret at byte " << at;
  }
}

TEST(AccessibleOffsets, areTheCharactersBefore) {
  QAccessible::setActive(true);
  Pane pane(lines(40));
  expectOffsetsOf(pane);
  // A line inserted, lines joined, a character cut in the middle of the text, and undone.
  const long middle = pane.lineStart(20);
  pane.widget().SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(middle), "\xe2\x82\xac\xe2\x82\xac\nxy");
  expectOffsetsOf(pane);
  pane.send(Sci::SCI_DELETERANGE, static_cast<unsigned long>(pane.lineEnd(10) - 2), 7);
  expectOffsetsOf(pane);
  pane.send(Sci::SCI_UNDO);
  pane.send(Sci::SCI_UNDO);
  expectOffsetsOf(pane);
  QAccessible::setActive(false);
}

TEST(AccessibleOffsets, countWithinTheirLineOnly) {
  QAccessible::setActive(true);
  Pane pane(lines(100000));  // 1.7 MB
  QAccessibleTextInterface *textAccess = QAccessible::queryAccessibleInterface(&pane.widget())->textInterface();
  ASSERT_NE(textAccess, nullptr);
  pane.caretTo(0);
  pane.takeCounted();
  // The caret's offset near the end, and a character read there.
  const long end = pane.send(Sci::SCI_GETLENGTH);
  pane.caretTo(end - 2);
  const int offset = textAccess->cursorPosition();
  EXPECT_EQ(textAccess->text(offset, offset + 1), QStringLiteral("z"));
  EXPECT_LT(pane.takeCounted(), 100);
  QAccessible::setActive(false);
}

}  // namespace
