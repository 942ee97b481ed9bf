// Accessible names for the parts Qt's own widgets add to a window (scroll bars, splitter
// handles, a toolbar's extension button, the menu bar), which have none: a screen reader
// would say only their kind.
#pragma once

class QWidget;

// Names each such part of `window` that has no name yet, by what it is.
void nameWindowParts(QWidget *window);
