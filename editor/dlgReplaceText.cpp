/*
 * Extends the search dialog with a second history box. The base constructor builds the shared
 * controls, this one makes room among them and then does the finishing steps once for all. On
 * closing, each box's list is updated in turn.
 */
#include "editor/dlgReplaceText.h"

#include "editor/screenfit.h"
#include "editor/tools/toolwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TTextReplaceDialog::TTextReplaceDialog(QWidget *parent) : TTextSearchDialog(parent, Finish::ByDerived) {
  setWindowTitle(QStringLiteral("Replace text"));
  setFixedSize(332, 210);

  cbReplaceText = makeHistoryBox(this, QStringLiteral("Replace with:"));
  cbReplaceText->setGeometry(96, 37, 228, 21);
  Label2 = new QLabel(QStringLiteral("&Replace with:"), this);
  Label2->setGeometry(8, 41, 65, 13);
  Label2->setBuddy(cbReplaceText);

  // The dialog is 30 taller than the base one, and all that stood below the search box moves down
  // by as much: the groups from 40 to 70, the buttons from 149 to 179.
  gbSearchOptions->move(8, 70);
  rgSearchDirection->move(170, 70);
  btnOK->move(170, 179);
  btnCancel->move(249, 179);

  // Puts the new box between two neighbours of the base dialog's tab chain; the rest of that chain
  // stands.
  setTabOrder(cbSearchText, cbReplaceText);
  setTabOrder(cbReplaceText, cbSearchCaseSensitive);
  toolwindow::applyDialogFont(this);
  fitToScreen(this);
  cbSearchText->setFocus();
}

std::string TTextReplaceDialog::replaceText() const { return editText(cbReplaceText); }
void TTextReplaceDialog::setReplaceText(const std::string &text) {
  setEditText(cbReplaceText, text);
}
std::string TTextReplaceDialog::replaceTextHistory() const { return history(cbReplaceText); }
void TTextReplaceDialog::setReplaceTextHistory(const std::string &text) {
  setHistory(cbReplaceText, text);
}

void TTextReplaceDialog::FormCloseQuery(QObject *sender, bool &canClose) {
  TTextSearchDialog::FormCloseQuery(sender, canClose);
  if (closingWithOk()) rememberEditText(cbReplaceText);
}
