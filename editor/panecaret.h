// Where the caret is, as the status text shows it: its line and the column the pane shows
// (tabs expanded, the blanks past a line's end counted), both from 1. Counting a column from
// the line's start would cost milliseconds in a line of megabytes after every key, so the
// last place is kept and the next counted from it where the text between is unchanged.
#pragma once

class QsciScintilla;

struct CaretPlace {
  long line = 1;
  long column = 1;
  friend bool operator==(const CaretPlace &, const CaretPlace &) = default;
};

class PaneCaret {
public:
  explicit PaneCaret(QsciScintilla &pane) : pane_(pane) {}

  CaretPlace place();
  // Before `length` bytes at `position` are deleted or text is inserted there (length 0).
  void beforeChange(long position, long length);
  // After a change the pane was not told of in advance.
  void forget() { known_ = false; }

private:
  QsciScintilla &pane_;
  // A place whose column is known: the column of the character at `position`.
  bool known_ = false;
  long line_ = 0;
  long position_ = 0;
  long column_ = 0;
};
