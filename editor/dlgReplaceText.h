// The Replace dialog: the Find dialog with a replacement text and its own history.
#pragma once

#include "editor/dlgSearchText.h"

class TTextReplaceDialog : public TTextSearchDialog {
  Q_OBJECT
public:
  explicit TTextReplaceDialog(QWidget *parent = nullptr);

  std::string replaceText() const;
  void setReplaceText(const std::string &text);
  std::string replaceTextHistory() const;
  void setReplaceTextHistory(const std::string &history);

  // The Find dialog's rule for the search text, then the same for the replacement text.
  void FormCloseQuery(QObject *sender, bool &canClose) override;

  QLabel *Label2 = nullptr;
  QComboBox *cbReplaceText = nullptr;
};
