#include "core/userfolder.h"

#include "core/fileerror.h"
#include "core/pathparts.h"
#include "core/settingsfile.h"
#include "core/textlines.h"
#include "platform/files.h"

namespace {

void makeFolders(const std::string &folder) {
  for (const std::string &part : foldersOnTheWay(folder))
    if (const int e = makeFolder(part)) throwIoFailure(e, part);
}

void writeFile(const std::string &path, const std::string &bytes) {
  if (const int e = writeFileBytes(path, bytes, BinaryFile::Mode::WriteNew)) throwIoFailure(e, path);
}

} // namespace

void prepareUserFolder(const std::string &folder, const std::string &dataDir) {
  makeFolders(folder);
  for (const char *doc : {"helpfile.rtf", "aboutfile.rtf"}) {
    const std::string target = joinPath(folder, doc);
    const std::string source = joinPath(dataDir, doc);
    if (!pathExists(target) && pathExists(source)) writeFile(target, readWholeFile(source));
  }
  const std::string ini = joinPath(folder, settings::kFileName);
  if (!pathExists(ini)) settings::writeRunPagePath(ini, joinPath(dataDir, "empty-page.htm"));
}
