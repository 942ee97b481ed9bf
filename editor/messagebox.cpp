/*
 * Builds and runs modal message boxes through one helper, run(), so that they share font,
 * plain-text format and line-break handling. The public functions differ in icon, title, buttons
 * and the button that Esc stands for, and turn the button pressed into a bool or an Answer.
 */
#include "editor/messagebox.h"

#include <QMessageBox>

namespace msgbox {

namespace {

// Returns the button that ended the box. `escape` must be one of `buttons`; an empty
// `accessibleName` means the title is used, and NoButton as the default leaves that choice to Qt.
int run(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape,
        const QString &accessibleName = {},
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
  QMessageBox box(icon, title, displayText(text), buttons, parent);
  // The owner's window font: the texts' lines are laid out for it and fit without wrapping.
  if (parent) box.setFont(parent->window()->font());
  // A file name such as "<b>.ixo" is text, not markup.
  box.setTextFormat(Qt::PlainText);
  // Closing the window counts as this button too, so a box dismissed without an answer gives the
  // cautious one.
  box.setEscapeButton(escape);
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  box.setAccessibleName(accessibleName.isEmpty() ? title : accessibleName);
  return box.exec();
}

} // namespace

QString displayText(const QString &text) {
  QString shown = text;
  // The pairs go first: "a\r\nb" becomes "a\nb", while replacing lone CRs first would leave two
  // line breaks.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

Answer askYesNoCancel(QWidget *parent, const QString &text) {
  switch (run(parent, QMessageBox::Question, QStringLiteral("Confirm"), text,
              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
  case QMessageBox::Yes: return Answer::Yes;
  case QMessageBox::No: return Answer::No;
  case QMessageBox::Cancel: return Answer::Cancel;
  default: return Answer::Other;
  }
}

bool askYesNo(QWidget *parent, const QString &text) {
  // Compared with Yes alone, so that any other ending counts as a refusal.
  return run(parent, QMessageBox::Question, QStringLiteral("Confirm"), text,
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool askYesNoYesDefault(QWidget *parent, const QString &text) {
  // Enter answers Yes here while Esc still answers No; the empty braces keep the title as the
  // accessible name.
  return run(parent, QMessageBox::Question, QStringLiteral("Confirm"), text,
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No, {}, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

void inform(QWidget *parent, const QString &text) {
  run(parent, QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok,
      QMessageBox::Ok);
}

void show(QWidget *parent, const QString &text) {
  run(parent, QMessageBox::NoIcon, QStringLiteral("ixoed"), text, QMessageBox::Ok, QMessageBox::Ok);
}

bool warnYesNo(QWidget *parent, const QString &text) {
  return run(parent, QMessageBox::Warning, QStringLiteral("Warning"), text,
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool warnBeforeOverwrite(QWidget *parent, const QString &text) {
  // No serves both Enter and Esc, so agreeing takes a deliberate choice of Yes.
  return run(parent, QMessageBox::Warning, QStringLiteral("Warning"), text,
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No, {}, QMessageBox::No) ==
         QMessageBox::Yes;
}

void error(QWidget *parent, const QString &text) {
  // The title is only the program's name, so the accessible name says that this is an error.
  run(parent, QMessageBox::Critical, QStringLiteral("ixoed"), text, QMessageBox::Ok,
      QMessageBox::Ok, QStringLiteral("Error"));
}

} // namespace msgbox
