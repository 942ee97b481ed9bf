/*
 * Keeps accessibility work for the editor pane small until assistive technology is active. A
 * factory supplies a plain accessible while none is, the event mask adds after-edit notifications
 * once one is, and the watch swaps the plain accessible for the full one at that moment.
 * PaneReplaceNotice reports the editor's own replacements: constructed before the edit, finished
 * with done() after it.
 */
#include "editor/paneaccessibility.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessibleWidget>
#include <QWidget>

#include <cstdint>

#include <utility>

namespace {

// Declines by returning null, for other classes and also for the pane while assistive technology
// is active; Qt then goes on to other factories, which can supply the full accessible.
QAccessibleInterface *paneAccessible(const QString &className, QObject *object) {
  if (className != QLatin1String("EditorPane") || !object || !object->isWidgetType() ||
      QAccessible::isActive())
    return nullptr;
  return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

} // namespace

QWidget *withPaneAccessible(QWidget *parent) {
  static const bool installed = [] {
    QAccessible::installFactory(paneAccessible);
    return true;
  }();
  (void)installed;
  return parent;
}

unsigned long paneModEventMask(bool ownEdit) {
  unsigned long mask = QsciScintillaBase::SC_MOD_BEFOREINSERT |
                       QsciScintillaBase::SC_MOD_BEFOREDELETE | QsciScintillaBase::SC_MOD_CONTAINER;
  if (QAccessible::isActive() && !ownEdit)
    mask |= QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT;
  return mask;
}

namespace {

// Position and length are in bytes. The pointer leads into Scintilla's own buffer and holds only
// until the next change, so the text is copied into a QString at once.
QString paneText(QsciScintillaBase &pane, std::int64_t position, std::int64_t length) {
  if (length <= 0) return {};
  const auto *chars = reinterpret_cast<const char *>(pane.SendScintilla(
      QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(position), static_cast<long>(length)));
  return chars ? QString::fromUtf8(chars, static_cast<qsizetype>(length)) : QString();
}

// A byte position as the character offset QScintilla's accessible gives it: counted from
// the start of its line, whose offset the line character index keeps (allocated here when
// the accessible has not yet done so: a count from the start of the text would cost the
// text's length for each replacement).
int characterOffset(QsciScintillaBase &pane, std::int64_t position) {
  using Sci = QsciScintillaBase;
  if ((pane.SendScintilla(Sci::SCI_GETLINECHARACTERINDEX) & Sci::SC_LINECHARACTERINDEX_UTF32) == 0)
    pane.SendScintilla(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF32);
  // For example, a line that starts at byte 10 and character 8: for byte 14, with one two-byte
  // character in between, three characters are counted and the offset is 11.
  const auto at = static_cast<unsigned long>(position);
  const long line = pane.SendScintilla(Sci::SCI_LINEFROMPOSITION, at);
  const long lineOffset = pane.SendScintilla(Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                                             static_cast<long>(Sci::SC_LINECHARACTERINDEX_UTF32));
  const long lineStart = pane.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  return static_cast<int>(lineOffset +
                          pane.SendScintilla(Sci::SCI_COUNTCHARACTERS, static_cast<unsigned long>(lineStart),
                                             static_cast<long>(position)));
}

} // namespace

// Whether technology is active is settled here once: if it arrives before done(), no old text or
// offset was taken, and done() must stay silent.
PaneReplaceNotice::PaneReplaceNotice(QsciScintillaBase &pane, std::int64_t position, std::int64_t length)
    : pane_(pane), position_(position), active_(QAccessible::isActive()) {
  if (!active_) return;
  offset_ = characterOffset(pane_, position_);
  replaced_ = paneText(pane_, position_, length);
}

// Call it after the new text is in place; `newLength` is its length in bytes, read from the same
// start position.
void PaneReplaceNotice::done(std::int64_t newLength) {
  if (!active_) return;
  const QString put = paneText(pane_, position_, newLength);
  if (replaced_.isEmpty() && put.isEmpty()) return;
  // The event type follows from what is empty: nothing replaced is an insertion, nothing put in is
  // a removal, otherwise one update carries both texts.
  if (replaced_.isEmpty()) {
    QAccessibleTextInsertEvent event(&pane_, offset_, put);
    QAccessible::updateAccessibility(&event);
  } else if (put.isEmpty()) {
    QAccessibleTextRemoveEvent event(&pane_, offset_, replaced_);
    QAccessible::updateAccessibility(&event);
  } else {
    QAccessibleTextUpdateEvent event(&pane_, offset_, replaced_, put);
    QAccessible::updateAccessibility(&event);
  }
}

PaneAccessibilityWatch::PaneAccessibilityWatch(QWidget *pane, std::function<void()> changed)
    : pane_(pane), changed_(std::move(changed)) {
  QAccessible::installActivationObserver(this);
}

// Qt keeps a bare pointer to the observer and would otherwise call a destroyed object.
PaneAccessibilityWatch::~PaneAccessibilityWatch() { QAccessible::removeActivationObserver(this); }

void PaneAccessibilityWatch::accessibilityActiveChanged(bool active) {
  // Called for both coming and going, since the event mask depends on the state either way.
  changed_();
  if (!active) return;
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(pane_);
  // No text interface marks the plain accessible. Deleting it from Qt's cache makes the next query
  // run the factories again.
  if (iface && !iface->textInterface())
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}
