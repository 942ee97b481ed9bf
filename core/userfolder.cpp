/*
 * Sets up a user's folder and chooses the run page written into a new settings file.
 * prepareUserFolder makes the folders first, because the files go into them, and then adds only
 * what is missing, so it can run again over a folder already in use. makeUserFolder reports
 * failure by return value, which makeFolders turns into an exception for prepareUserFolder.
 */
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
  // Stops at the first folder that fails; those made before it stay, and failed is written only in
  // that case.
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

std::string machineRunPage(const std::vector<std::string> &settingsFiles,
                           const std::string &installerPage) {
  const std::string given = settings::trimControls(installerPage);
  if (!given.empty()) return given;
  for (const std::string &file : settingsFiles) {
    if (!isRegularFile(file)) continue;
    try {
      // The first regular file decides: its result is returned even when empty, and later files
      // are not consulted.
      return settings::readRunPagePath(file);
    } catch (const FileError &) {
      // A file a user may not read sets nothing for that user; the sample page serves.
      return {};
    }
  }
  return {};
}

std::string newUserRunPage(const std::string &dataDir, const std::string &machinePage) {
  return machinePage.empty() ? joinPath(dataDir, "empty-page.htm") : machinePage;
}

void prepareUserFolder(const std::string &folder, const std::string &dataDir,
                       const std::string &runPage) {
  makeFolders(folder);
  for (const char *doc : {"helpfile.rtf", "aboutfile.rtf"}) {
    const std::string target = joinPath(folder, doc);
    const std::string source = joinPath(dataDir, doc);
    // A document absent from dataDir is skipped without an error, while a failed write throws.
    if (!pathExists(target) && pathExists(source)) writeFile(target, readWholeFile(source));
  }
  const std::string ini = joinPath(folder, settings::kFileName);
  if (!pathExists(ini)) settings::writeRunPagePath(ini, runPage);
}
