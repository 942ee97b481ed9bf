// Leads from a line of a tool window's read-only text to a line of the program: a double
// click, or Enter, on a line asks `lineAt` which program line it names (0 for none) and
// hands a line it names to `go`. The text's caret can be moved with the keys for Enter.
#pragma once

#include <QObject>

#include <functional>

class QPlainTextEdit;
class QTextBlock;

class LineFollower : public QObject {
public:
  // The block the line is in and the column in it (characters) where it was chosen.
  using LineAt = std::function<long(const QTextBlock &block, int column)>;
  LineFollower(QPlainTextEdit *text, LineAt lineAt, std::function<void(long)> go);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  bool choose(const class QTextCursor &at);

  QPlainTextEdit *text_;
  // Compared with, never called: the viewport's events still come while the text is being
  // destroyed, when it is no longer a text to ask for its viewport.
  const QObject *viewport_;
  LineAt lineAt_;
  std::function<void(long)> go_;
};
