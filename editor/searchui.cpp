#include "editor/searchui.h"

#include "platform/beep.h"

#include <QMessageBox>

bool WindowSearchUi::confirmSearchWholeText() {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"),
                  QString::fromUtf8(kNoSelectionQuestion.data(),
                                    static_cast<qsizetype>(kNoSelectionQuestion.size())),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  box.setTextFormat(Qt::PlainText);
  box.setEscapeButton(QMessageBox::No);
  box.setAccessibleName(QStringLiteral("Warning"));
  return box.exec() == QMessageBox::Yes;
}

void WindowSearchUi::beepNotFound() { informationBeep(); }
