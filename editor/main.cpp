#include "editor/tovicode.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ixoed"));
  TMainForm window(QDir::currentPath());
  MainForm = &window;
  window.show();
  return QApplication::exec();
}
