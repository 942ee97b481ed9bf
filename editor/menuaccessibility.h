// Names for menu entries that show no caption. A screen reader says a menu entry by its
// caption; an entry whose caption is empty on screen carries the name it should say in its
// action's "accessibleName" property (nameMenuEntry), and gets an accessible of its own.
#pragma once

#include <QString>

class QAction;

// Gives `entry` (an action in a menu) the accessible name `name`, leaving its caption as it
// is; installs the accessible for such entries (once).
void nameMenuEntry(QAction *entry, const QString &name);
