// The editor's message boxes (MessageDlg and ShowMessage on Windows); every box of the
// editor is built here. Texts are given with CR LF line breaks, as the editor keeps them; the
// box shows them as lines, always as plain text (a file name such as "<b>.ixo" is no markup).
#pragma once

#include <QString>

class QWidget;

namespace msgbox {

// The answer to a box with Yes, No and Cancel: Cancel also when it was closed without an
// answer, Other for any other ending.
enum class Answer { Yes, No, Cancel, Other };

// Confirmation box (question icon) with Yes, No and Cancel.
Answer askYesNoCancel(QWidget *parent, const QString &text);
// Confirmation box (question icon) with Yes and No: true for Yes.
bool askYesNo(QWidget *parent, const QString &text);
// As askYesNo, with Yes the default button and Esc answering No.
bool askYesNoYesDefault(QWidget *parent, const QString &text);
// Information box (information icon) with OK.
void inform(QWidget *parent, const QString &text);
// Plain box with OK.
void show(QWidget *parent, const QString &text);
// Warning box with Yes and No (Esc answers No): true for Yes.
bool warnYesNo(QWidget *parent, const QString &text);
// As warnYesNo, but No is also the default button: Enter alone never writes over another's
// work.
bool warnBeforeOverwrite(QWidget *parent, const QString &text);
// Error box (critical icon) with OK: the application's default error display.
void error(QWidget *parent, const QString &text);

// The text as shown: CR LF and lone CR become line breaks.
QString displayText(const QString &text);

} // namespace msgbox
