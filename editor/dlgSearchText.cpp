/*
 * Lays out the search dialog at fixed coordinates and carries its settings between the controls
 * and the callers' byte strings. The controls themselves hold the state: the accessors read and
 * write them directly, and each text is converted on its way in or out. Every way of closing
 * through accept() or reject() ends in done(), which notes whether it was OK, asks the virtual
 * FormCloseQuery and only then closes. The history lists change there, or when a caller sets them.
 */
#include "editor/dlgSearchText.h"

#include "core/codepage.h"
#include "core/search/searchsettings.h"
#include "editor/heldkeys.h"
#include "editor/screenfit.h"
#include "editor/singleline.h"
#include "editor/tools/toolwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Screen readers get the caption without its mnemonic mark: "C&ase sensitivity" becomes "Case
// sensitivity". Every ampersand goes, so a caption with a doubled one would lose both.
QString plainCaption(QString caption) { return caption.remove(QLatin1Char('&')); }

// The controls hold Unicode while callers and histories use Windows-1252 bytes; this and toBytes
// are the two crossings, with UTF-8 as the step between.
QString fromBytes(const std::string &bytes) {
  return QString::fromStdString(cp1252::toUtf8(bytes));
}

std::string toBytes(const QString &text) { return cp1252::fromUtf8(text.toStdString()); }

// The position is relative to the parent, so `top` counts from the upper edge of the group box,
// not of the dialog.
QCheckBox *makeCheckBox(QWidget *parent, const QString &caption, int top) {
  auto *box = new QCheckBox(caption, parent);
  box->setGeometry(8, top, 140, 17);
  box->setAccessibleName(plainCaption(caption));
  return box;
}

}  // namespace

// The plain search dialog has no controls to add, so it does at once the finishing steps that the
// protected constructor leaves to its caller.
TTextSearchDialog::TTextSearchDialog(QWidget *parent) : TTextSearchDialog(parent, Finish::ByDerived) {
  toolwindow::applyDialogFont(this);
  fitToScreen(this);
  cbSearchText->setFocus();
}

// The Finish parameter has no name because it only selects this overload. Font, screen fit and
// focus are not dealt with here: whoever delegates to it must do them after placing the last
// control.
TTextSearchDialog::TTextSearchDialog(QWidget *parent, Finish)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Search Text"));
  setFixedSize(332, 180);
  move(132, 168);
  // Group captions sit on the frame line, as on the system the layout was drawn for, so
  // that the boxes placed inside the groups clear the frame.
  setStyleSheet(QStringLiteral(
      "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
      " left: 6px; padding: 0 2px; }"));

  cbSearchText = makeHistoryBox(this, QStringLiteral("Search for:"));
  cbSearchText->setGeometry(96, 8, 228, 21);
  Label1 = new QLabel(QStringLiteral("&Search for:"), this);
  Label1->setGeometry(8, 12, 52, 13);
  Label1->setBuddy(cbSearchText);

  gbSearchOptions = new QGroupBox(QStringLiteral("Options"), this);
  gbSearchOptions->setGeometry(8, 40, 154, 127);
  gbSearchOptions->setAccessibleName(QStringLiteral("Options"));
  cbSearchCaseSensitive = makeCheckBox(gbSearchOptions, QStringLiteral("C&ase sensitivity"), 17);
  cbSearchWholeWords = makeCheckBox(gbSearchOptions, QStringLiteral("&Whole words only"), 39);
  cbSearchFromCursor = makeCheckBox(gbSearchOptions, QStringLiteral("Search from &caret"), 61);
  cbSearchSelectedOnly = makeCheckBox(gbSearchOptions, QStringLiteral("&Selected text only"), 83);
  cbRegularExpression = makeCheckBox(gbSearchOptions, QStringLiteral("&Regular expression"), 104);

  rgSearchDirection = new QGroupBox(QStringLiteral("Direction"), this);
  rgSearchDirection->setGeometry(170, 40, 154, 65);
  rgSearchDirection->setAccessibleName(QStringLiteral("Direction"));
  rbForward = new QRadioButton(QStringLiteral("&Forward"), rgSearchDirection);
  rbForward->setGeometry(8, 18, 138, 17);
  rbForward->setAccessibleName(QStringLiteral("Forward"));
  rbBackward = new QRadioButton(QStringLiteral("&Backward"), rgSearchDirection);
  rbBackward->setGeometry(8, 40, 138, 17);
  rbBackward->setAccessibleName(QStringLiteral("Backward"));
  // One direction is chosen from the start, so searchBackwards() gives false until someone changes
  // it.
  rbForward->setChecked(true);

  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setGeometry(170, 149, 75, 23);
  btnOK->setDefault(true);
  btnOK->setAccessibleName(QStringLiteral("OK"));
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setGeometry(249, 149, 75, 23);
  btnCancel->setAccessibleName(QStringLiteral("Cancel"));
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Each call links one pair, and together they form a single chain from the search box to Cancel.
  // A control added to the dialog needs its own link here.
  setTabOrder(cbSearchText, cbSearchCaseSensitive);
  setTabOrder(cbSearchCaseSensitive, cbSearchWholeWords);
  setTabOrder(cbSearchWholeWords, cbSearchFromCursor);
  setTabOrder(cbSearchFromCursor, cbSearchSelectedOnly);
  setTabOrder(cbSearchSelectedOnly, cbRegularExpression);
  setTabOrder(cbRegularExpression, rbForward);
  setTabOrder(rbForward, rbBackward);
  setTabOrder(rbBackward, btnOK);
  setTabOrder(btnOK, btnCancel);
}

QComboBox *TTextSearchDialog::makeHistoryBox(QWidget *parent, const QString &accessibleName) {
  auto *box = new QComboBox(parent);
  // Has to come first: a combo box has no line edit until it is editable, and the calls on
  // lineEdit() below would meet a null pointer.
  box->setEditable(true);
  // The list changes only when the dialog closes with OK, and typed text stays as typed.
  box->setInsertPolicy(QComboBox::NoInsert);
  // An editable combo box completes from its own list by default, which would add to what the user
  // types.
  box->setCompleter(nullptr);
  box->setAccessibleName(accessibleName);
  // The edit text holds the focus when the dialog opens: it answers to the label's name too.
  box->lineEdit()->setAccessibleName(accessibleName);
  box->view()->setAccessibleName(QStringLiteral("History"));
  // An entry never holds a line break: of a pasted text, the first line is kept.
  box->setValidator(new SingleLineValidator(box));
  // As in the pane, Alt with a letter no mnemonic takes types nothing. Keys reach the box,
  // which holds the focus for its field and hands them on to it.
  auto *heldKeys = new HeldKeysTypeNothing(box);
  box->installEventFilter(heldKeys);
  box->lineEdit()->installEventFilter(heldKeys);
  return box;
}

std::string TTextSearchDialog::editText(const QComboBox *box) {
  return toBytes(box->currentText());
}

void TTextSearchDialog::setEditText(QComboBox *box, const std::string &text) {
  box->setEditText(fromBytes(text));
}

// Reads from the top of the list and stops at kHistoryLimit entries, so in a longer list it is the
// entries at the bottom that are left out.
std::string TTextSearchDialog::history(const QComboBox *box) {
  std::vector<std::string> entries;
  for (int i = 0; i < box->count() && entries.size() < kHistoryLimit; ++i)
    entries.push_back(toBytes(box->itemText(i)));
  return historyText(entries);
}

void TTextSearchDialog::setHistory(QComboBox *box, const std::string &history) {
  // Kept aside because clear() empties the edit text too, and the first item added to an empty box
  // becomes the current one and would appear as if typed.
  const QString typed = box->currentText();
  box->clear();
  for (const std::string &entry : historyEntries(history)) box->addItem(fromBytes(entry));
  box->setEditText(typed);
}

// Copies the list out, lets rememberInHistory place the typed text in it, and fills the box again
// from the result.
void TTextSearchDialog::rememberEditText(QComboBox *box) {
  const std::string typed = editText(box);
  // An empty text is no entry: the list stays as it is.
  if (typed.empty()) return;
  std::vector<std::string> entries;
  for (int i = 0; i < box->count(); ++i) entries.push_back(toBytes(box->itemText(i)));
  rememberInHistory(entries, typed);
  box->clear();
  for (const std::string &entry : entries) box->addItem(fromBytes(entry));
  // Refilling the box has changed the edit text, so the typed one is put back; callers read it
  // after the dialog has closed.
  box->setEditText(fromBytes(typed));
}

bool TTextSearchDialog::searchBackwards() const { return rbBackward->isChecked(); }
// Ticks the wanted button instead of unticking the other: radio buttons in one group exclude each
// other, and the ticked one cannot be turned off by setChecked(false).
void TTextSearchDialog::setSearchBackwards(bool backwards) {
  (backwards ? rbBackward : rbForward)->setChecked(true);
}
bool TTextSearchDialog::searchCaseSensitive() const { return cbSearchCaseSensitive->isChecked(); }
void TTextSearchDialog::setSearchCaseSensitive(bool on) { cbSearchCaseSensitive->setChecked(on); }
bool TTextSearchDialog::searchFromCaret() const { return cbSearchFromCursor->isChecked(); }
void TTextSearchDialog::setSearchFromCaret(bool on) { cbSearchFromCursor->setChecked(on); }
bool TTextSearchDialog::searchSelectionOnly() const { return cbSearchSelectedOnly->isChecked(); }
void TTextSearchDialog::setSearchSelectionOnly(bool on) { cbSearchSelectedOnly->setChecked(on); }
bool TTextSearchDialog::searchWholeWords() const { return cbSearchWholeWords->isChecked(); }
void TTextSearchDialog::setSearchWholeWords(bool on) { cbSearchWholeWords->setChecked(on); }
bool TTextSearchDialog::searchRegularExpression() const { return cbRegularExpression->isChecked(); }
std::string TTextSearchDialog::searchText() const { return editText(cbSearchText); }
void TTextSearchDialog::setSearchText(const std::string &text) { setEditText(cbSearchText, text); }
std::string TTextSearchDialog::searchTextHistory() const { return history(cbSearchText); }
void TTextSearchDialog::setSearchTextHistory(const std::string &text) {
  setHistory(cbSearchText, text);
}

// On Cancel the list is left alone, though the edit text stays as typed. canClose is set whatever
// it held before, so an override that wants to refuse must do so after calling this.
void TTextSearchDialog::FormCloseQuery(QObject *, bool &canClose) {
  if (closingWithOk()) rememberEditText(cbSearchText);
  canClose = true;
}

// OK, Cancel, Escape and the window's close button all arrive here. The flag is set before the
// query because closingWithOk() is read inside it, and it is set anew at each closing, so a dialog
// shown again does not keep the earlier answer.
void TTextSearchDialog::done(int result) {
  closingWithOk_ = result == QDialog::Accepted;
  bool canClose = true;
  FormCloseQuery(this, canClose);
  // If an override refuses, the base done() is skipped and the dialog stays open.
  if (canClose) QDialog::done(result);
}
