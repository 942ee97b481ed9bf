/*
 * Matches the widgets below a window by their Qt class and gives those it recognises a fixed
 * English accessible name.
 */
#include "editor/partnames.h"

#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QToolBar>
#include <QToolButton>

namespace {

QString nameOf(QWidget *part) {
  if (auto *bar = qobject_cast<QScrollBar *>(part))
    return bar->orientation() == Qt::Vertical ? QStringLiteral("Vertical scroll bar")
                                              : QStringLiteral("Horizontal scroll bar");
  if (qobject_cast<QSplitterHandle *>(part)) return QStringLiteral("Splitter");
  if (qobject_cast<QSplitter *>(part)) return QStringLiteral("Split view");
  // Shown when the window is too narrow for the toolbar: it opens the rest of the toolbar.
  if (qobject_cast<QToolButton *>(part) && qobject_cast<QToolBar *>(part->parentWidget()) &&
      part->objectName() == QLatin1String("qt_toolbar_ext_button"))
    return QStringLiteral("More");
  if (qobject_cast<QToolBar *>(part)) return QStringLiteral("Toolbar");
  if (qobject_cast<QMenuBar *>(part)) return QStringLiteral("Menu bar");
  // The empty string tells nameWindowParts to leave the widget as it is.
  return {};
}

} // namespace

void nameWindowParts(QWidget *window) {
  // The search goes down through all levels but finds only widgets that exist now, so parts
  // created later need another call.
  for (QWidget *part : window->findChildren<QWidget *>()) {
    // Keeps a name set earlier, so calling again renames nothing.
    if (!part->accessibleName().isEmpty()) continue;
    const QString name = nameOf(part);
    if (!name.isEmpty()) part->setAccessibleName(name);
  }
}
