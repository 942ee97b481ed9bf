#include "editor/paneaccessibility.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessibleWidget>
#include <QWidget>

#include <utility>

namespace {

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

unsigned long paneModEventMask() {
  unsigned long mask = QsciScintillaBase::SC_MOD_BEFOREINSERT |
                       QsciScintillaBase::SC_MOD_BEFOREDELETE | QsciScintillaBase::SC_MOD_CONTAINER;
  if (QAccessible::isActive())
    mask |= QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT;
  return mask;
}

PaneAccessibilityWatch::PaneAccessibilityWatch(QWidget *pane, std::function<void()> changed)
    : pane_(pane), changed_(std::move(changed)) {
  QAccessible::installActivationObserver(this);
}

PaneAccessibilityWatch::~PaneAccessibilityWatch() { QAccessible::removeActivationObserver(this); }

void PaneAccessibilityWatch::accessibilityActiveChanged(bool active) {
  changed_();
  if (!active) return;
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(pane_);
  if (iface && !iface->textInterface())
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}
