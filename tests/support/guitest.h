// Helpers for Qt Test cases that drive the real windows offscreen.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace guitest {

// Answers the next modal message box with `button`; `seen` receives its text.
inline void answerNextMessageBox(QMessageBox::StandardButton button, QString *seen = nullptr,
                                 int triesLeft = 2000) {
  QTimer::singleShot(0, [=] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box) {
      if (triesLeft > 0) answerNextMessageBox(button, seen, triesLeft - 1);
      return;
    }
    if (seen) *seen = box->text();
    box->button(button)->click();
  });
}

// Runs `act` on the next modal widget of type W once it is shown (a dialog of the editor's
// own, a file dialog, ...).
template <typename W>
void onNextModal(std::function<void(W *)> act, int triesLeft = 2000) {
  QTimer::singleShot(0, [=] {
    auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
    if (!w) {
      if (triesLeft > 0) onNextModal<W>(act, triesLeft - 1);
      return;
    }
    act(w);
  });
}

} // namespace guitest
