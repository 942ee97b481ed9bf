/*
 * Gives menu actions that carry a name property an accessible object that reports this name.
 * nameMenuEntry sets the property and, on its first call, installs a factory with Qt; when Qt
 * later asks for an action's accessible, the factory answers with a NamedMenuEntry, which reads
 * name, state and place from the live action and its menu at each query.
 */
#include "editor/menuaccessibility.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWindow>

namespace {

constexpr char kNameProperty[] = "accessibleName";

// A menu entry as a screen reader sees it, named by the action's property. Qt's own menu
// accessible asks for the accessible of each of its actions before it makes one itself.
class NamedMenuEntry : public QAccessibleInterface {
public:
  explicit NamedMenuEntry(QAction *action) : action_(action) {}

  // Goes false once the action is destroyed or belongs to no menu; the other queries then give
  // empty answers.
  bool isValid() const override { return action_ && menu(); }
  QObject *object() const override { return action_; }
  QWindow *window() const override {
    QMenu *m = menu();
    return m ? m->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface *parent() const override {
    return QAccessible::queryAccessibleInterface(menu());
  }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QAccessibleInterface *focusChild() const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && action_ ? action_->property(kNameProperty).toString() : QString();
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    QMenu *m = menu();
    // A closed menu has no place on the screen, so the rectangle is empty.
    if (!m || !m->isVisible()) return {};
    const QRect r = m->actionGeometry(action_);
    // actionGeometry is relative to the menu, while accessibles report screen coordinates.
    return QRect(m->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    QMenu *m = menu();
    if (!action_ || !m) return s;
    s.disabled = !action_->isEnabled();
    s.invisible = !m->isVisible() || !action_->isVisible();
    s.focusable = action_->isEnabled();
    s.focused = m->activeAction() == action_;
    return s;
  }

private:
  QMenu *menu() const {
    if (!action_) return nullptr;
    // An action can sit in several widgets, a toolbar for instance; the first menu among them
    // counts as its parent.
    for (QObject *o : action_->associatedObjects())
      if (auto *m = qobject_cast<QMenu *>(o)) return m;
    return nullptr;
  }
  // Becomes null by itself when the action is deleted, as Qt may hold this object longer than the
  // action lives.
  QPointer<QAction> action_;
};

QAccessibleInterface *namedEntryAccessible(const QString &className, QObject *object) {
  auto *action = qobject_cast<QAction *>(object);
  // Null for actions without the property leaves them to Qt's usual handling.
  if (className != QLatin1String("QAction") || !action || !action->property(kNameProperty).isValid())
    return nullptr;
  return new NamedMenuEntry(action);
}

} // namespace

void nameMenuEntry(QAction *entry, const QString &name) {
  static const bool installed = [] {
    QAccessible::installFactory(namedEntryAccessible);
    return true;
  }();
  (void)installed;
  entry->setProperty(kNameProperty, name);
}
