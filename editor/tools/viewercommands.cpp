#include "editor/tools/viewercommands.h"

#include "editor/tools/Aboutrtf.h"
#include "editor/tools/helpFormrtf.h"

#include <QDir>

void openHelpViewer(QWidget *owner, const QString &startFolder) {
  auto *form = new THelpForm(owner, QDir(startFolder).filePath(QStringLiteral("helpfile.rtf")));
  HelpForm = form;
  form->show();
}

void openAboutViewer(QWidget *owner, const QString &startFolder) {
  auto *form = new TAboutForm(owner, QDir(startFolder).filePath(QStringLiteral("aboutfile.rtf")));
  AboutForm = form;
  form->show();
}
