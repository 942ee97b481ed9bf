#include "editor/errordisplay.h"

#include "platform/messagebox.h"

void showErrorMessage(QWidget *parent, const QString &text) { msgbox::error(parent, text); }
