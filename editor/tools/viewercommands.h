// The Help menu's two commands, for the main window. Each opens another viewer, owned by
// `owner`, on the document in `startFolder` (the folder the editor was started in), makes
// it the current viewer of its kind and shows it modeless. A document that cannot be read
// throws FileError ("Cannot open file ./helpfile.rtf"); no window opens. Callers run them
// through runCommand, which shows the message.
#pragma once

#include <QString>

class QWidget;

void openHelpViewer(QWidget *owner, const QString &startFolder);
void openAboutViewer(QWidget *owner, const QString &startFolder);
