#include "editor/errordisplay.h"

#include <QMessageBox>

void showErrorMessage(QWidget *parent, const QString &text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("ixoed"), text, QMessageBox::Ok, parent);
  box.setAccessibleName(QStringLiteral("Error"));
  box.exec();
}
