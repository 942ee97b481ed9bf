/*
 * Two objects are filtered because double clicks arrive at the viewport and key presses at the
 * text widget itself; both paths end in choose(), which turns a cursor into a program line.
 */
#include "editor/tools/linefollower.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <utility>

LineFollower::LineFollower(QPlainTextEdit *text, LineAt lineAt, std::function<void(long)> go)
    : QObject(text), text_(text), viewport_(text->viewport()), lineAt_(std::move(lineAt)), go_(std::move(go)) {
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->installEventFilter(this);
  text_->viewport()->installEventFilter(this);
}

bool LineFollower::choose(const QTextCursor &at) {
  const long line = lineAt_(at.block(), at.positionInBlock());
  // With no line to go to, false lets an Enter continue to the text widget.
  if (line <= 0) return false;
  go_(line);
  return true;
}

bool LineFollower::eventFilter(QObject *watched, QEvent *event) {
  if (watched == viewport_ && event->type() == QEvent::MouseButtonDblClick) {
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() == Qt::LeftButton)
      choose(text_->cursorForPosition(mouse->position().toPoint()));
  } else if (watched == text_ && event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad's Enter carries KeypadModifier, so that bit is masked out; Ctrl+Enter still fails
    // the test.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
      return choose(text_->textCursor());
  }
  // Double clicks are never consumed, so the text still selects the word.
  return false;
}
