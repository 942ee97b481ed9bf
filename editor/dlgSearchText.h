// The Find dialog: gathers the choices of one search and keeps the drop-down history of
// search texts. It knows nothing of the editor; the search commands fill it, show it and
// read it back. Texts go in and out as Windows-1252 bytes.
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TTextSearchDialog : public QDialog {
  Q_OBJECT
public:
  explicit TTextSearchDialog(QWidget *parent = nullptr);

  // One accessor per setting, each tied to one control.
  bool searchBackwards() const;
  void setSearchBackwards(bool backwards);
  bool searchCaseSensitive() const;
  void setSearchCaseSensitive(bool on);
  bool searchFromCaret() const;
  void setSearchFromCaret(bool on);
  bool searchSelectionOnly() const;
  void setSearchSelectionOnly(bool on);
  bool searchWholeWords() const;
  void setSearchWholeWords(bool on);
  // Read only: the box always opens unticked.
  bool searchRegularExpression() const;
  std::string searchText() const;
  void setSearchText(const std::string &text);
  // History form: up to 10 entries, newest first, joined by CR LF. Writing replaces the
  // list and keeps the edit text.
  std::string searchTextHistory() const;
  void setSearchTextHistory(const std::string &history);

  // Runs as the dialog closes: on OK, the typed search text goes to the top of its list.
  // Never refuses.
  virtual void FormCloseQuery(QObject *sender, bool &canClose);

  void done(int result) override;

  QLabel *Label1 = nullptr;
  QComboBox *cbSearchText = nullptr;
  QGroupBox *gbSearchOptions = nullptr;
  QCheckBox *cbSearchCaseSensitive = nullptr;
  QCheckBox *cbSearchWholeWords = nullptr;
  QCheckBox *cbSearchFromCursor = nullptr;
  QCheckBox *cbSearchSelectedOnly = nullptr;
  QCheckBox *cbRegularExpression = nullptr;
  QGroupBox *rgSearchDirection = nullptr;
  QRadioButton *rbForward = nullptr;
  QRadioButton *rbBackward = nullptr;
  QPushButton *btnOK = nullptr;
  QPushButton *btnCancel = nullptr;

protected:
  // For a derived dialog, which places its own controls and then gives all of them the
  // font (and, on a desktop with a larger font, the growth) once, and fits itself to the
  // screen: the controls grow from their designed places only once.
  enum class Finish { ByDerived };
  TTextSearchDialog(QWidget *parent, Finish);

  // Whether the dialog is closing with OK (valid inside FormCloseQuery).
  bool closingWithOk() const { return closingWithOk_; }

  // Helpers for editable history combo boxes, shared with the Replace dialog.
  static QComboBox *makeHistoryBox(QWidget *parent, const QString &accessibleName);
  static std::string editText(const QComboBox *box);
  static void setEditText(QComboBox *box, const std::string &text);
  static std::string history(const QComboBox *box);
  static void setHistory(QComboBox *box, const std::string &history);
  // The close-query rule for one box: a non-empty edit text goes first in the list.
  static void rememberEditText(QComboBox *box);

private:
  bool closingWithOk_ = false;
};
