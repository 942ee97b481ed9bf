// Opens the three tool windows on a program file so that they can be looked at:
//   tools_showcase FILE [SEARCH]
#include "editor/errordisplay.h"
#include "editor/tools/linesContaining.h"
#include "editor/tools/toolcommands.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  const QString path = QString::fromLocal8Bit(argv[1]);
  QWidget owner;
  runCommand(&owner, [&] { openCrossReference(&owner, path); });
  runCommand(&owner, [&] { openBracketsCheck(&owner, path); });
  runCommand(&owner, [&] { openLinesContaining(&owner, path); });
  if (argc > 2 && LinesContForm) {
    LinesContForm->FindText->setText(QString::fromLocal8Bit(argv[2]));
    LinesContForm->ContainingButton->click();
  }
  return app.exec();
}
