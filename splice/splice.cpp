#include "splice/splice.h"

#include "splice/iofailure.h"
#include "splice/linereader.h"
#include "splice/outputfile.h"

#include <cerrno>
#include <optional>
#include <string_view>
#include <sys/stat.h>

namespace {

constexpr std::string_view kOpenTag = "<textarea";
constexpr std::string_view kCloseTag = "</textarea>";

// The address in the caller: where an input/output failure was met.
#if defined(__GNUC__)
[[gnu::noinline]] std::uintptr_t here() {
  return reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
}
#else
std::uintptr_t here() { return 0; }
#endif

bool isExistingFile(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::optional<struct stat> statOf(const std::string &path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return st;
}

std::optional<struct stat> fstatOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return st;
}

// Where the file system gives no inode numbers (0), nothing can be told.
bool sameFile(const std::optional<struct stat> &a, const std::optional<struct stat> &b) {
  return a && b && a->st_ino != 0 && a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}

// The line with every "</textarea>" taken out, left to right; one that only arises from
// joining the text around a removal stays.
std::string withoutCloseTags(std::string_view line) {
  std::string kept;
  kept.reserve(line.size());
  size_t from = 0;
  for (size_t at; (at = line.find(kCloseTag, from)) != std::string_view::npos;
       from = at + kCloseTag.size())
    kept.append(line.substr(from, at - from));
  kept.append(line.substr(from));
  return kept;
}

class PageSplice {
public:
  explicit PageSplice(const Parameters &p) : p_(p) {}

  Outcome run() {
    if (!page_.open(p_.page))
      return Outcome::ioFailure(ioFailureCode(page_.error(), p_.page), here());
    if (Outcome o = createOutput(); o.kind != Outcome::Kind::Done) return o;

    std::string_view line;
    for (;;) {
      const auto got = page_.next(line);
      if (got == LineReader::Result::End) break;
      if (got == LineReader::Result::Failure)
        return Outcome::ioFailure(ioFailureCode(page_.error(), p_.page), here());
      if (line.find(kOpenTag) == std::string_view::npos) {
        if (!out_.writeLine(line)) return outputFailure(here());
        continue;
      }
      if (!out_.writeLine(withoutCloseTags(line))) return outputFailure(here());
      if (Outcome o = copySource(); o.kind != Outcome::Kind::Done) return o;
      if (!out_.writeLine(kCloseTag)) return outputFailure(here());
    }

    if (!page_.close()) return Outcome::ioFailure(ioFailureCode(page_.error(), p_.page), here());
    if (!out_.close()) return outputFailure(here());
    return Outcome::done();
  }

  // Writes out what is buffered after an early stop; the stop's own report is what counts.
  void keepCopiedLines() {
    if (out_.fd() >= 0) out_.flush();
  }

private:
  // Creates (or opens) the output and empties it, unless it is the page or an existing
  // source: Windows share modes refuse that, and emptying it would destroy the input.
  Outcome createOutput() {
    const auto pageId = fstatOf(page_.fd());
    const auto sourceId = statOf(p_.source);
    const auto clashes = [&](const std::optional<struct stat> &outId) {
      return sameFile(outId, pageId) || sameFile(outId, sourceId);
    };
    if (clashes(statOf(p_.output))) return Outcome::ioFailure(iofailure::SharingViolation, here());
    if (!out_.open(p_.output)) return outputFailure(here());
    // Checked again on what was really opened, in case the path changed meanwhile.
    if (clashes(fstatOf(out_.fd()))) return Outcome::ioFailure(iofailure::SharingViolation, here());
    if (!out_.empty()) return outputFailure(here());
    return Outcome::done();
  }

  Outcome copySource() {
    if (!isExistingFile(p_.source))
      return Outcome::stop(p_.source + " that you are inserting does not exist");
    LineReader source;
    if (!source.open(p_.source))
      return Outcome::ioFailure(ioFailureCode(source.error(), p_.source), here());
    // Reading the file being written would feed the output back into itself.
    if (sameFile(fstatOf(source.fd()), fstatOf(out_.fd())))
      return Outcome::ioFailure(iofailure::SharingViolation, here());

    std::string_view line;
    for (;;) {
      const auto got = source.next(line);
      if (got == LineReader::Result::End) break;
      if (got == LineReader::Result::Failure)
        return Outcome::ioFailure(ioFailureCode(source.error(), p_.source), here());
      if (!out_.writeEscapedLine(line)) return outputFailure(here());
    }
    if (!source.close())
      return Outcome::ioFailure(ioFailureCode(source.error(), p_.source), here());
    return Outcome::done();
  }

  Outcome outputFailure(std::uintptr_t where) const {
    return Outcome::ioFailure(ioFailureCode(out_.error(), p_.output), where);
  }

  const Parameters &p_;
  LineReader page_;
  OutputFile out_;
};

} // namespace

Outcome checkParameters(const std::vector<std::string> &args, Parameters &parameters) {
  if (args.size() != 3) return Outcome::stop(" - SPLICE needs 3 parameters");
  parameters = {args[0], args[1], args[2]};
  if (parameters.output == parameters.page) return Outcome::stop("param 3 cant be same as param 1");
  if (!isExistingFile(parameters.page)) return Outcome::stop(parameters.page + " not found!");
  return Outcome::done();
}

Outcome copyPage(const Parameters &parameters) {
  PageSplice splice(parameters);
  Outcome outcome = splice.run();
  if (outcome.kind != Outcome::Kind::Done) splice.keepCopiedLines();
  return outcome;
}
