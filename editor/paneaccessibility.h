// The pane's accessibility workaround. QScintilla's accessible for the pane converts the
// caret's byte position into a character position on every view update and every edit
// (within the caret's line, by the document's line character index): work nobody needs
// while no assistive technology is active. Then the pane gets a plain accessible instead,
// and hears of edits only before they are made; once one becomes active, QScintilla's full
// text interface and notifications are used.
#pragma once

#include <QAccessible>
#include <QString>

#include <cstdint>
#include <functional>

class QsciScintillaBase;
class QWidget;

// Installs the plain accessible for widgets of class EditorPane (once) and gives `parent`
// back: called before the pane's base class is built, which may already ask for its
// accessible.
QWidget *withPaneAccessible(QWidget *parent);

// The edit notifications the pane asks Scintilla for: those sent before an edit and the
// container steps (the undo and redo of Replace All runs); those sent after it as well while
// assistive technology is active. (The mask is matched against every bit of a
// notification's type, so no SC_PERFORMED_* bit here.) While the editor makes replacements
// of its own (`ownEdit`), those sent after an edit are left out too: a PaneReplaceNotice
// tells of them.
unsigned long paneModEventMask(bool ownEdit = false);

// Tells assistive technology of a stretch of the pane's text that the editor replaces with
// Scintilla's notifications of it off: made before the replacement, it keeps the text
// replaced, and done() sends one update of that text by the text put in. Scintilla's own
// notifications would carry no removed text while the undo history records nothing (a
// screen reader would hear a deletion of nothing), and a run notified piece by piece
// would be heard in as many steps. Does nothing while no assistive technology is active.
class PaneReplaceNotice {
public:
  PaneReplaceNotice(QsciScintillaBase &pane, std::int64_t position, std::int64_t length);
  void done(std::int64_t newLength);

private:
  QsciScintillaBase &pane_;
  std::int64_t position_;
  bool active_;
  int offset_ = 0;
  QString replaced_;
};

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
