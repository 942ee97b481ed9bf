/*
 * Works out the caret's line and shown column by counting from the last place whose column was
 * known, asking Scintilla only when that place cannot serve. Each result becomes the next starting
 * point. beforeChange() has to run while the old text is still there, since it reads that text to
 * move the point back.
 */
#include "editor/panecaret.h"

#include "core/caretstatus.h"

#include <Qsci/qsciscintilla.h>

#include <string_view>

namespace {
// The view points into Scintilla's own buffer: use it before the text changes.
std::string_view textBetween(QsciScintilla &pane, long from, long to) {
  if (to <= from) return {};
  const auto *chars = reinterpret_cast<const char *>(pane.SendScintilla(
      QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
  return chars ? std::string_view(chars, static_cast<size_t>(to - from)) : std::string_view();
}
} // namespace

CaretPlace PaneCaret::place() {
  const long caret = pane_.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
  const long line = pane_.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret);
  const long main = pane_.SendScintilla(QsciScintillaBase::SCI_GETMAINSELECTION);
  const long virtualSpace =
      pane_.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNCARETVIRTUALSPACE, main);
  long column = 0;
  if (known_ && line == line_ && caret >= position_) {
    column = columnAfter(textBetween(pane_, position_, caret), column_, pane_.tabWidth());
  } else if (known_ && line == line_ && caret < position_ &&
             (column = columnBefore(textBetween(pane_, caret, position_), column_)) >= 0) {
  } else {
    // Also reached when columnBefore gave a negative column, which is overwritten here.
    column = pane_.SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, static_cast<unsigned long>(caret));
  }
  known_ = true;
  line_ = line;
  position_ = caret;
  column_ = column;
  // column_ leaves out virtual space: column 7 with 2 blanks past the end shows as 10.
  return {line + 1, column + virtualSpace + 1};
}

void PaneCaret::beforeChange(long position, long length) {
  (void)length;
  // A change at or after the kept place leaves its column as it was.
  if (!known_ || position >= position_) return;
  // The text before the known place changes: keep the place where the change starts, when
  // its column can be told from here.
  const long line = pane_.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
  const long column = line == line_ ? columnBefore(textBetween(pane_, position, position_), column_) : -1;
  if (column < 0) {
    known_ = false;
    return;
  }
  position_ = position;
  column_ = column;
}
