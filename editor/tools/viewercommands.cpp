#include "editor/tools/viewercommands.h"

#include "editor/tools/Aboutrtf.h"
#include "editor/tools/helpFormrtf.h"

#include "core/pathparts.h"
#include "platform/filenames.h"

namespace {

// Joined as bytes: a start folder whose name is not UTF-8 keeps it (platform/filenames.h).
QString documentIn(const QString &folder, const char *name) {
  return qtFileName(joinPath(fileSystemPath(folder), name));
}

} // namespace

void openHelpViewer(QWidget *owner, const QString &startFolder) {
  auto *form = new THelpForm(owner, documentIn(startFolder, "helpfile.rtf"));
  HelpForm = form;
  form->show();
}

void openAboutViewer(QWidget *owner, const QString &startFolder) {
  auto *form = new TAboutForm(owner, documentIn(startFolder, "aboutfile.rtf"));
  AboutForm = form;
  form->show();
}
