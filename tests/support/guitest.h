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
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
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

// A program and the two help documents in a folder of their own: what the tool windows and
// the viewers open.
struct ProgramFolder {
  QTemporaryDir dir;
  QString program = dir.filePath(QStringLiteral("prog.ixo"));
  ProgramFolder() {
    put(program, "class A {\r\n  int x = (1 + 2);\r\n}\r\n");
    for (const char *doc : {"helpfile.rtf", "aboutfile.rtf"})
      put(dir.filePath(QString::fromLatin1(doc)), "{\\rtf1 Text}");
  }
};

// Answers the modal boxes and dialogs that a command opens, one after the other, in the order
// given: each step acts on the next modal widget that appears, while the object lives. Declare
// it before the command and check done() after it.
//   guitest::Modals m;
//   m.file(path).box(QMessageBox::No);
//   window.actions().OpenMenuItem->trigger();
//   QVERIFY(m.done());
//   QCOMPARE(m.texts, QStringList{"..."});
class Modals {
public:
  Modals() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
  }
  ~Modals() { timer_.stop(); }
  Modals(const Modals &) = delete;
  Modals &operator=(const Modals &) = delete;

  // A message box: click `button`; its text is recorded in `texts`.
  Modals &box(QMessageBox::StandardButton button) {
    return on<QMessageBox>([this, button](QMessageBox *b) {
      texts << b->text();
      b->button(button)->click();
    });
  }
  // A file dialog: choose `path`, or cancel when it is empty; its title and filters are
  // recorded, and the name it starts with in `*startName`.
  Modals &file(const QString &path, QString *startName = nullptr) {
    return on<QFileDialog>([this, path, startName](QFileDialog *d) {
      titles << d->windowTitle();
      filters << d->nameFilters().join(QLatin1Char('|'));
      if (startName) *startName = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
      if (path.isEmpty()) {
        d->reject();
      } else {
        d->selectFile(path);
        static_cast<QDialog *>(d)->accept();
      }
    });
  }
  // Any other modal dialog: close it with Cancel.
  Modals &cancel() {
    return on<QDialog>([](QDialog *d) { d->reject(); });
  }
  // A modal widget of type W (a dialog of the editor's own, a print dialog, ...): `act` works
  // it and closes it.
  template <typename W>
  Modals &on(std::function<void(W *)> act) {
    steps_.push_back([act](QWidget *w) {
      auto *typed = qobject_cast<W *>(w);
      if (!typed) return false;
      act(typed);
      return true;
    });
    if (!timer_.isActive()) timer_.start();
    return *this;
  }
  // Every step has been taken.
  bool done() const { return steps_.empty(); }
  // The text of the message box answered last, empty while none was.
  QString lastText() const { return texts.isEmpty() ? QString() : texts.last(); }

  QStringList texts;
  QStringList titles;
  QStringList filters;

private:
  void poll() {
    if (steps_.empty()) return;
    QWidget *w = QApplication::activeModalWidget();
    if (!w || w == handled_.data()) return;
    if (steps_.front()(w)) {
      handled_ = w;
      steps_.pop_front();
    }
  }
  QTimer timer_;
  std::deque<std::function<bool(QWidget *)>> steps_;
  QPointer<QWidget> handled_;
};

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
