// Keys held with Alt, Ctrl or Meta type nothing into the editor's text fields: a letter that
// no command or mnemonic takes would otherwise land in the text (Alt+E as "e"). AltGr still
// types its character; Windows reports it as Ctrl and Alt together.
#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;

// The text that `e` types: its own text for plain, shifted and AltGr keys, else empty.
QString typedText(const QKeyEvent &e);

// Installed on a text field: a key press whose text typedText drops reaches the field (and,
// when the field leaves it, its parents) without that text, so it still moves, selects or
// opens what it would, and types nothing.
class HeldKeysTypeNothing : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};
