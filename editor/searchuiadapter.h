// The search commands' SearchUi for a window: the boxes, the beep and the progress dialog.
#pragma once

#include "core/search/searchcommands.h"

#include <QElapsedTimer>

#include <chrono>
#include <memory>

class QProgressDialog;
class QWidget;

// How long a run goes before its progress dialog shows.
inline constexpr std::chrono::milliseconds kSearchProgressDelay{500};

class WindowSearchUi : public SearchUi {
public:
  // `replacing` chooses the progress dialog's wording; the dialog shows once a run has taken
  // longer than `progressDelay`.
  explicit WindowSearchUi(QWidget *parent, bool replacing = false,
                          std::chrono::milliseconds progressDelay = kSearchProgressDelay);
  ~WindowSearchUi() override;
  WindowSearchUi(const WindowSearchUi &) = delete;
  WindowSearchUi &operator=(const WindowSearchUi &) = delete;

  // A warning box with Yes and No over the window.
  bool confirmSearchWholeText() override;
  void beepNotFound() override;
  // Once the run has taken longer than the delay, a modal progress dialog with a
  // Cancel button shows how far it has come, and the window keeps being painted. False
  // from the moment Cancel (or Esc, or the close box) was pressed.
  bool advance(int done, int total) override;

private:
  void showProgress(int total);

  QWidget *parent_;
  bool replacing_;
  std::chrono::milliseconds progressDelay_;
  QElapsedTimer running_;
  qint64 lastRefresh_ = 0;
  std::unique_ptr<QProgressDialog> dialog_;
};
