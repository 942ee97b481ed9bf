#include "core/userfolder.h"

#include "core/fileerror.h"
#include "core/pathparts.h"
#include "core/settingsfile.h"
#include "core/textlines.h"
#include "platform/files.h"
#include "platform/hostsyntax.h"

namespace {

// Each folder on the way, from the first: the text before every separator, then the whole.
void makeFolders(const std::string &folder) {
  const HostSyntax &syntax = hostSyntax();
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && !syntax.isSeparator(folder[at])) continue;
    const std::string part = folder.substr(0, at);
    // A drive ("C:") is no folder to make.
    if (part.back() == ':' && syntax.isSeparator(':')) continue;
    if (const int e = makeFolder(part)) throwIoFailure(e, part);
  }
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
