/*
 * Puts the failures that runCommand catches into the editor's message box.
 */
#include "editor/errordisplay.h"

#include "editor/messagebox.h"

void showErrorMessage(QWidget *parent, const QString &text) { msgbox::error(parent, text); }
