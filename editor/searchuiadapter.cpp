#include "editor/searchuiadapter.h"

#include "editor/messagebox.h"
#include "platform/beep.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QString>

namespace {

// How often the dialog is updated and the window repainted while the run goes on.
constexpr qint64 kRefreshMs = 50;

}  // namespace

WindowSearchUi::WindowSearchUi(QWidget *parent, bool replacing,
                               std::chrono::milliseconds progressDelay)
    : parent_(parent), replacing_(replacing), progressDelay_(progressDelay) {}

WindowSearchUi::~WindowSearchUi() = default;

bool WindowSearchUi::confirmSearchWholeText() {
  return msgbox::warnYesNo(parent_, QString::fromUtf8(kNoSelectionQuestion.data(),
                                                      static_cast<qsizetype>(kNoSelectionQuestion.size())));
}

void WindowSearchUi::beepNotFound() { informationBeep(); }

void WindowSearchUi::showProgress(int total) {
  dialog_ = std::make_unique<QProgressDialog>(parent_);
  // The dialog's own Cancel button: one given with setCancelButton brings a second Escape
  // shortcut beside the dialog's first, and two such shortcuts leave Escape without effect.
  dialog_->setCancelButtonText(QStringLiteral("Cancel"));
  auto *cancel = dialog_->findChild<QPushButton *>();
  cancel->setAccessibleName(QStringLiteral("Cancel"));
  dialog_->setWindowTitle(replacing_ ? QStringLiteral("Replace") : QStringLiteral("Search"));
  dialog_->setLabelText(replacing_ ? QStringLiteral("Replacing...")
                                   : QStringLiteral("Searching..."));
  dialog_->setAccessibleName(dialog_->windowTitle());
  // Modal: while the run goes on, only the dialog takes input.
  dialog_->setWindowModality(Qt::ApplicationModal);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setMinimumDuration(0);
  dialog_->setRange(0, total);
  dialog_->show();
  // The keyboard goes to the dialog, so Escape reaches it without a click first.
  dialog_->activateWindow();
  cancel->setFocus();
}

bool WindowSearchUi::advance(int done, int total) {
  if (!running_.isValid()) running_.start();
  const qint64 now = running_.elapsed();
  if (!dialog_) {
    if (now < progressDelay_.count()) return true;
    showProgress(total);
    lastRefresh_ = now - kRefreshMs;
  }
  // A new count (the replacements being made after the walk's lines) shows at once.
  const bool newCount = dialog_->maximum() != total;
  if (newCount) dialog_->setRange(0, total);
  if (newCount || now - lastRefresh_ >= kRefreshMs) {
    lastRefresh_ = now;
    dialog_->setValue(done);
    QApplication::processEvents();
  }
  return !dialog_->wasCanceled();
}
