// The pane's accessibility workaround. QScintilla's accessible for the pane converts the
// caret's byte position into a character position on every view update and every edit,
// counting from the start of the text: typing near the end of a large program would cost
// tens of milliseconds per key. While no assistive technology is active the pane gets a
// plain accessible instead, and hears of edits only before they are made; once one becomes
// active, QScintilla's full text interface and notifications are used.
#pragma once

#include <QAccessible>

#include <functional>

class QWidget;

// Installs the plain accessible for widgets of class EditorPane (once) and gives `parent`
// back: called before the pane's base class is built, which may already ask for its
// accessible.
QWidget *withPaneAccessible(QWidget *parent);

// The edit notifications the pane asks Scintilla for: those sent before an edit and the
// container steps (the undo and redo of Replace All runs); those sent after it as well while
// assistive technology is active. (The mask is matched against every bit of a
// notification's type, so no SC_PERFORMED_* bit here.)
unsigned long paneModEventMask();

// Tells the pane when assistive technology comes or goes (it asks for the notifications
// anew), and drops the plain accessible made while none was active, so that the full one
// replaces it.
class PaneAccessibilityWatch : public QAccessible::ActivationObserver {
public:
  PaneAccessibilityWatch(QWidget *pane, std::function<void()> changed);
  ~PaneAccessibilityWatch() override;
  PaneAccessibilityWatch(const PaneAccessibilityWatch &) = delete;
  PaneAccessibilityWatch &operator=(const PaneAccessibilityWatch &) = delete;
  void accessibilityActiveChanged(bool active) override;

private:
  QWidget *pane_;
  std::function<void()> changed_;
};
