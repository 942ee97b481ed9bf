// Helpers for Qt Test cases that drive the real windows offscreen.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

namespace guitest {

// The bytes of the file at `path`, or "<missing>" when it cannot be read.
inline QByteArray slurp(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

// Makes `bytes` the whole content of the file at `path`; a file that cannot be written fails
// the test.
inline void put(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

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

// Chooses the print dialog's own "Print to File (PDF)" destination with the file `pdf`, as a
// person would, and prints.
inline void printToPdf(QPrintDialog *dialog, const QString &pdf) {
  auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
  auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
  QVERIFY(printers && fileName);
  printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
  fileName->setText(pdf);
  dialog->accept();
}

// The visible controls of `window` that reach outside the widget that holds them, and so
// are cut off where they do: each as "class name (x,y w x h) in parent w x h". The parts
// of a scroll area's viewport scroll and are left out.
inline QStringList controlsOutside(QWidget *window) {
  QStringList outside;
  for (QWidget *control : window->findChildren<QWidget *>()) {
    QWidget *parent = control->parentWidget();
    if (control->isWindow() || !control->isVisibleTo(window)) continue;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(parent->parentWidget());
        area && area->viewport() == parent)
      continue;
    if (parent->rect().contains(control->geometry())) continue;
    const QRect g = control->geometry();
    outside << QStringLiteral("%1 %2 (%3,%4 %5x%6) in %7x%8")
                   .arg(QString::fromLatin1(control->metaObject()->className()),
                        control->objectName())
                   .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                   .arg(parent->width()).arg(parent->height());
  }
  return outside;
}

} // namespace guitest
