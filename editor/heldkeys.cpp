#include "editor/heldkeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

QString typedText(const QKeyEvent &e) {
  const auto held = e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool altGr = held == (Qt::ControlModifier | Qt::AltModifier);
  return held && !altGr ? QString() : e.text();
}

bool HeldKeysTypeNothing::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto *key = static_cast<QKeyEvent *>(event);
  if (key->text().isEmpty() || !typedText(*key).isEmpty()) return false;
  QKeyEvent textless(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                     key->nativeVirtualKey(), key->nativeModifiers(), QString(),
                     key->isAutoRepeat(), key->count());
  // Sent on to the parents as any key the field leaves, so the original goes no further:
  // an editable combo box would hand it back to its field, text and all.
  QCoreApplication::sendEvent(watched, &textless);
  key->accept();
  return true;
}
