// Opens tool windows on a program file so that they can be looked at:
//   tools_showcase FILE [all|lines|brackets|crossref] [SEARCH]
#include "editor/errordisplay.h"
#include "editor/tools/linesContaining.h"
#include "editor/tools/toolcommands.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

// Opens the chosen windows, or all three in turn, through runCommand and then hands over to the
// event loop; without a file argument it returns 2.
int main(int argc, char **argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  const QString path = QString::fromLocal8Bit(argv[1]);
  const QString which = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("all");
  const bool all = which == QStringLiteral("all");
  // Never shown itself; declared after app, so it and the windows it owns are destroyed first.
  QWidget owner;
  if (all || which == QStringLiteral("crossref"))
    runCommand(&owner, [&] { openCrossReference(&owner, path); });
  if (all || which == QStringLiteral("brackets"))
    runCommand(&owner, [&] { openBracketsCheck(&owner, path); });
  if (all || which == QStringLiteral("lines")) {
    runCommand(&owner, [&] { openLinesContaining(&owner, path); });
    // The pointer is null if no window was opened, so the search is filled in and run only when
    // there is one.
    if (argc > 3 && LinesContForm) {
      LinesContForm->FindText->setText(QString::fromLocal8Bit(argv[3]));
      LinesContForm->ContainingButton->click();
    }
  }
  return app.exec();
}
