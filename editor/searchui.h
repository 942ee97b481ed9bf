// The boxes and the beep of the search commands, for a window.
#pragma once

#include "core/search/searchcommands.h"

class QWidget;

class WindowSearchUi : public SearchUi {
public:
  explicit WindowSearchUi(QWidget *parent) : parent_(parent) {}
  // A warning box with Yes and No over the window.
  bool confirmSearchWholeText() override;
  void beepNotFound() override;

private:
  QWidget *parent_;
};
