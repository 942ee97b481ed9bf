/*
 * Keeps a label in step with an editor pane: the constructor connects the pane's StatusChanged to
 * refresh and calls it once, so the label is filled before any signal arrives.
 */
#include "editor/statustext.h"

#include "core/caretstatus.h"
#include "editor/editorpane.h"

StatusText::StatusText(EditorPane *pane, QWidget *parent) : QLabel(parent), pane_(pane) {
  setObjectName(QStringLiteral("StatusText"));
  setAccessibleName(QStringLiteral("Status"));
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setFocusPolicy(Qt::NoFocus);
  connect(pane_, &EditorPane::StatusChanged, this, &StatusText::refresh);
  refresh();
}

void StatusText::refresh() {
  const CaretPlace place = pane_->caretPlace();
  const QString text = QString::fromStdString(
      caretStatusText(place.line, place.column, pane_->isModifiedFlag()));
  // The signal may come with line, column and flag unchanged; the label is then left alone.
  if (text == this->text()) return;
  setText(text);
  // Screen readers read the text as the label's value.
  setAccessibleDescription(text);
}
