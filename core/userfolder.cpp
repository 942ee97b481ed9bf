#include "core/userfolder.h"

#include "core/fileerror.h"
#include "core/pathparts.h"
#include "core/settingsfile.h"
#include "core/textlines.h"
#include "platform/files.h"

namespace {

void makeFolders(const std::string &folder) {
  std::string failed;
  if (const int e = makeUserFolder(folder, &failed)) throwIoFailure(e, failed);
}

void writeFile(const std::string &path, const std::string &bytes) {
  if (const int e = writeFileBytes(path, bytes, BinaryFile::Mode::WriteNew)) throwIoFailure(e, path);
}

} // namespace

int makeUserFolder(const std::string &folder, std::string *failed) {
  for (const std::string &part : foldersOnTheWay(folder)) {
    if (const int e = makeFolder(part)) {
      *failed = part;
      return e;
    }
  }
  return 0;
}

std::string userFolderFailureText(const std::string &folder, const std::string &reason,
                                  const std::string &fallback) {
  return "Cannot make the folder for your settings and documents:\r\n" + folder + "\r\n" +
         reason + ".\r\n\r\nThe editor works from its own folder instead:\r\n" + fallback;
}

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
