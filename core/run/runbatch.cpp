#include "core/run/runbatch.h"

#include "core/fileerror.h"
#include "platform/filestatus.h"

#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

std::string programFolder(const std::string &programPath) {
  const auto slash = programPath.rfind('/');
  if (slash == std::string::npos) return {};
  if (slash == 0 || programPath[slash - 1] == '/') return programPath.substr(0, slash + 1);
  return programPath.substr(0, slash);
}

std::string runPagePathFor(const std::string &programPath) {
  return programFolder(programPath) + "/" + RunPageName;
}

namespace {

// Why `path` cannot be quoted in the batch file, or an empty text when it can.
std::string unquotableReason(const std::string &path) {
  if (path.find('"') != std::string::npos) return "holds a double quote (\")";
  if (path.find_first_of("\r\n") != std::string::npos) return "holds a line break";
  return {};
}

std::string quoted(const std::string &path) { return '"' + path + '"'; }

} // namespace

bool makeRunBatch(const std::string &runPage, const std::string &program, std::string *text,
                  std::string *error) {
  for (const std::string *path : {&program, &runPage}) {
    const std::string reason = unquotableReason(*path);
    if (!reason.empty()) {
      *error = "Cannot run: the path\n" + *path + "\n" + reason +
               ", which the run's batch file cannot hold.\nRename the file or folder and "
               "run again.";
      return false;
    }
  }
  const std::string page = runPagePathFor(program);
  *text = "splice " + quoted(runPage) + ' ' + quoted(program) + ' ' + quoted(page) + "\r\n" +
          quoted(page) + "\r\n";
  return true;
}

std::string symbolicLinkRefusal(const std::string &path) {
  return "Cannot run: the file\n" + path +
         "\nis a symbolic link, and the run would write through it into the file it leads "
         "to.\nRemove the link and run again.";
}

bool runFilesAreNotLinks(const std::string &program, std::string *error) {
  for (const std::string &path :
       {programFolder(program) + "/" + RunBatchName, runPagePathFor(program)}) {
    if (isSymbolicLink(path)) {
      *error = symbolicLinkRefusal(path);
      return false;
    }
  }
  return true;
}

void writeRunBatchFile(const std::string &path, const std::string &text) {
  // O_NOFOLLOW closes the gap between the check before the run and this open.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0 && errno == ELOOP) throw FileError(symbolicLinkRefusal(path));
  if (fd < 0) throwIoFailure(errno, path);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      throwIoFailure(e, path);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) throwIoFailure(errno, path);
}
