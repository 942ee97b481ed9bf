#include "cmdrunner/cmdline.h"

#include "platform/files.h"
#include "platform/shellrun.h"

#include <unistd.h>

#include <utility>

namespace {

bool isExecutableFile(const std::string &path) {
  return isRegularFile(path) && ::access(path.c_str(), X_OK) == 0;
}

// The current folder; "." when it cannot be named (removed, or out of reach), so that a file
// found there is still named as a path, with a "/" (a document handed to xdg-open never reads
// as an option or an address).
std::string currentFolderOrDot() {
  const std::string folder = currentFolder();
  return folder.empty() ? "." : folder;
}

std::string inFolder(const std::string &folder, const std::string &name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The entries of a search path that name a folder by an absolute path: an empty or relative
// entry names the current folder, or one below it.
std::string absoluteEntries(const std::string &searchPath) {
  std::string kept;
  std::size_t from = 0;
  while (from <= searchPath.size()) {
    auto colon = searchPath.find(':', from);
    if (colon == std::string::npos) colon = searchPath.size();
    if (colon > from && searchPath[from] == '/') {
      if (!kept.empty()) kept += ':';
      kept += searchPath.substr(from, colon - from);
    }
    from = colon + 1;
  }
  return kept;
}

} // namespace

bool isProgramName(const std::string &name) {
  const std::string file = name.substr(name.rfind('/') + 1);
  const auto dot = file.rfind('.');
  if (dot == std::string::npos || dot + 1 == file.size()) return true;
  std::string extension = file.substr(dot + 1);
  for (char &c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension == "exe" || extension == "com" || extension == "bat" || extension == "cmd";
}

CommandTarget findCommand(const std::string &name, const std::string &searchPath,
                          const std::string &ownFolder) {
  if (name.empty()) return {};
  const bool program = isProgramName(name);
  if (name.find('/') != std::string::npos) {
    if (program && isExecutableFile(name)) return {CommandKind::Program, name};
    if (isRegularFile(name)) return {CommandKind::Document, name};
    return {};
  }
  if (program) {
    // The installation's own tools first, then the search path; never the current folder,
    // which holds whatever came with the program (an unpacked archive can carry an
    // executable named splice).
    if (!ownFolder.empty()) {
      const std::string beside = inFolder(ownFolder, name);
      if (isExecutableFile(beside)) return {CommandKind::Program, beside};
    }
    // (An empty search path would be the current folder again.)
    if (const std::string folders = absoluteEntries(searchPath); !folders.empty())
      if (std::string onPath = findOnPath(name, folders); !onPath.empty())
        return {CommandKind::Program, std::move(onPath)};
  }
  const std::string local = inFolder(currentFolderOrDot(), name);
  if (isRegularFile(local)) return {CommandKind::Document, local};
  return {};
}

std::string notRecognizedMessage(const std::string &rawWord) {
  return "'" + rawWord +
         "' is not recognized as an internal or external command,\noperable program or batch "
         "file.\n";
}

std::vector<std::string> batchLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < bytes.size()) {
    auto lf = bytes.find('\n', from);
    const bool last = lf == std::string_view::npos;
    if (last) lf = bytes.size();
    std::size_t end = lf;
    if (!last && end > from && bytes[end - 1] == '\r') --end;
    lines.emplace_back(bytes.substr(from, end - from));
    from = lf + 1;
  }
  return lines;
}
