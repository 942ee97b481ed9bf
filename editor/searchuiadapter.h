// The search commands' SearchUi for a window: the boxes, the beep and the progress dialog.
#pragma once

#include "core/search/searchcommands.h"

#include <QElapsedTimer>

#include <chrono>
#include <memory>

class QProgressDialog;
class QWidget;

class WindowSearchUi : public SearchUi {
public:
  // `replacing` chooses the progress dialog's wording.
  explicit WindowSearchUi(QWidget *parent, bool replacing = false);
  ~WindowSearchUi() override;
  WindowSearchUi(const WindowSearchUi &) = delete;
  WindowSearchUi &operator=(const WindowSearchUi &) = delete;

  // A warning box with Yes and No over the window.
  bool confirmSearchWholeText() override;
  void beepNotFound() override;
  // Once the run has taken longer than progressDelay(), a modal progress dialog with a
  // Cancel button shows how far it has come, and the window keeps being painted. False
  // from the moment Cancel (or Esc, or the close box) was pressed.
  bool advance(int done, int total) override;

  // How long a run goes before its dialog shows: half a second, unless a test changes it.
  static std::chrono::milliseconds progressDelay();
  static void setProgressDelay(std::chrono::milliseconds delay);

private:
  void showProgress(int total);

  QWidget *parent_;
  bool replacing_;
  QElapsedTimer running_;
  qint64 lastRefresh_ = 0;
  std::unique_ptr<QProgressDialog> dialog_;
};
