// The main window's tool commands, after it has checked that a program file is named and
// saved it: create the window, make it the current window of its kind, show it modeless.
// A window that cannot be created throws (FileError with the failure text) before it
// becomes current, so the caller's error display shows the text and no window exists.
#pragma once

#include <QString>
#include <QWidget>

class TBracketsReferenceForm;
class TCReferenceForm;
class TLinesContForm;

TLinesContForm *openLinesContaining(QWidget *owner, const QString &programFileName);
TBracketsReferenceForm *openBracketsCheck(QWidget *owner, const QString &programFileName);
TCReferenceForm *openCrossReference(QWidget *owner, const QString &programFileName);
