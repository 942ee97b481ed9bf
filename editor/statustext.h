// The read-only status text in the toolbar, right of Run: the caret's line and column and,
// while the program has changed since it was last saved, "Modified".
#pragma once

#include <QLabel>

class EditorPane;

class StatusText : public QLabel {
  Q_OBJECT
public:
  StatusText(EditorPane *pane, QWidget *parent);
  // Shows the pane's state as it is now (done whenever the pane says it may have changed).
  void refresh();

private:
  EditorPane *pane_;
};
