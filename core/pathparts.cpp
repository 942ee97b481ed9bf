/*
 * Splits, joins and lists paths purely as text, asking the given HostSyntax what counts as a
 * separator.
 */
#include "core/pathparts.h"

namespace {
size_t lastSeparator(std::string_view path, const HostSyntax &syntax) {
  return path.find_last_of(syntax.separators);
}
} // namespace

std::string fileNamePart(std::string_view path, const HostSyntax &syntax) {
  const auto at = lastSeparator(path, syntax);
  return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string folderPart(std::string_view path, const HostSyntax &syntax) {
  const auto at = lastSeparator(path, syntax);
  if (at == std::string_view::npos) return {};
  // "/a" has its separator at 0 and gives "/", while "a/b" drops it and gives "a".
  const bool keep = at == 0 || path[at] == ':' || syntax.isSeparator(path[at - 1]);
  return std::string(path.substr(0, keep ? at + 1 : at));
}

std::string joinPath(std::string_view folder, std::string_view name, const HostSyntax &syntax) {
  if (folder.empty()) return std::string(name);
  std::string path(folder);
  if (!syntax.isSeparator(path.back())) path += syntax.separator;
  path += name;
  return path;
}

std::vector<std::string> foldersOnTheWay(std::string_view folder, const HostSyntax &syntax) {
  // A drive's ":" ends no folder; only the path separators do.
  const auto isPathSeparator = [&](char c) { return c != ':' && syntax.isSeparator(c); };
  // A network path ("\\server\share\...") begins with two separators where a drive may be.
  size_t fixed = 0;
  if (syntax.isSeparator(':') && folder.size() > 1 && isPathSeparator(folder[0]) &&
      isPathSeparator(folder[1])) {
    int parts = 0;
    // Stops at the separator after the share: in "\\server\share\x" that is index 14. With no such
    // separator, fixed reaches the end and no folder is listed.
    for (fixed = 2; fixed < folder.size(); ++fixed)
      if (isPathSeparator(folder[fixed]) && ++parts == 2) break;
  }
  std::vector<std::string> folders;
  // Starting one past fixed skips a leading "/", so "/a/b" gives "/a" and then "/a/b".
  for (size_t at = fixed + 1; at <= folder.size(); ++at) {
    if (at != folder.size() && !isPathSeparator(folder[at])) continue;
    const std::string_view part = folder.substr(0, at);
    // A doubled or trailing separator would otherwise list the same folder twice: "a/" gives just
    // "a".
    if (isPathSeparator(part.back()) || (syntax.isSeparator(':') && part.back() == ':')) continue;
    folders.emplace_back(part);
  }
  return folders;
}
