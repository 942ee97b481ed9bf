// The search commands' SearchDialogPort over the Find and Replace dialogs: fills a dialog from the
// search settings, shows it, and copies its choices back.
#pragma once

#include "core/search/searchcommands.h"

class TTextSearchDialog;
class TTextReplaceDialog;

class WindowSearchDialogPort : public SearchDialogPort {
public:
  // A TTextReplaceDialog also takes and gives the replace text and its history.
  explicit WindowSearchDialogPort(TTextSearchDialog &dialog);

  void fill(const TSearchSettings &settings) override;
  bool execute() override;
  void readBack(TSearchSettings &settings) override;

private:
  TTextSearchDialog &dialog_;
  TTextReplaceDialog *replaceDialog_;
};
