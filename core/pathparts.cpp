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
