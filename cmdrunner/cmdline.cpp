#include "cmdrunner/cmdline.h"

#include "platform/shellrun.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

bool isSeparator(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 1 && u <= 32;
}

bool isRegularFile(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isExecutableFile(const std::string &path) {
  return isRegularFile(path) && ::access(path.c_str(), X_OK) == 0;
}

std::string currentFolder() {
  std::string buf(4096, '\0');
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    if (buf.size() > (1u << 20)) return ".";
    buf.resize(buf.size() * 2);
  }
  return buf.c_str();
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

std::vector<CommandWord> splitCommandLine(std::string_view line) {
  if (const auto nul = line.find('\0'); nul != std::string_view::npos) line = line.substr(0, nul);
  std::vector<CommandWord> words;
  std::size_t i = 0;
  const std::size_t n = line.size();
  for (;;) {
    for (;;) {
      while (i < n && isSeparator(line[i])) ++i;
      if (i + 1 < n && line[i] == '"' && line[i + 1] == '"')
        i += 2;
      else
        break;
    }
    if (i >= n) break;
    const std::size_t start = i;
    CommandWord word;
    while (i < n && !isSeparator(line[i])) {
      if (line[i] == '"') {
        ++i;
        while (i < n && line[i] != '"') word.text += line[i++];
        if (i < n) ++i;
      } else {
        word.text += line[i++];
      }
    }
    word.raw = std::string(line.substr(start, i - start));
    words.push_back(std::move(word));
  }
  return words;
}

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
  const std::string local = inFolder(currentFolder(), name);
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
