#include "splice/splice.h"

#include "splice/iofailure.h"
#include "splice/linereader.h"
#include "splice/outputfile.h"
#include "splice/pagescan.h"

#include "splice/osfile.h"

#include <cstring>
#include <new>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kOpenTag = "<textarea";
constexpr std::string_view kCloseTag = "</textarea>";
constexpr char kCtrlZ = 26;

// The address in the caller: where an input/output failure was met.
#if defined(__GNUC__)
[[gnu::noinline]] std::uintptr_t here() {
  return reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
}
#else
std::uintptr_t here() { return 0; }
#endif

bool sameFile(const std::optional<FileId> &a, const std::optional<FileId> &b) {
  return a && b && *a == *b;
}

class PageSplice {
public:
  explicit PageSplice(const Parameters &p) : p_(p) {}

  Outcome run() {
    if (!page_.open(p_.page)) return Outcome::ioFailure(page_.error(), here());
    if (Outcome o = createOutput(); o.kind != Outcome::Kind::Done) return o;

    std::string_view line;
    for (;;) {
      std::string_view ahead;
      if (!page_.peek(ahead)) return Outcome::ioFailure(page_.error(), here());
      if (const PlainLines plain = plainLines(ahead); plain.size > 0) {
        const std::string_view lines = ahead.substr(0, plain.size);
        if (!(plain.mayEndWithLf ? out_.writeEndingCrLf(lines) : out_.write(lines))) return outputFailure(here());
        page_.skip(plain.size);
        continue;
      }
      const auto got = page_.next(line);
      if (got == LineReader::Result::End) break;
      if (got == LineReader::Result::Failure) return Outcome::ioFailure(page_.error(), here());
      if (line.find(kOpenTag) == std::string_view::npos) {
        if (!out_.writeLine(line)) return outputFailure(here());
        continue;
      }
      if (!writeWithoutCloseTags(line)) return outputFailure(here());
      if (Outcome o = copySource(); o.kind != Outcome::Kind::Done) return o;
      if (!out_.writeLine(kCloseTag)) return outputFailure(here());
    }

    if (!page_.close()) return Outcome::ioFailure(page_.error(), here());
    if (!out_.close()) return outputFailure(here());
    return Outcome::done();
  }

  // Writes out what is buffered after an early stop; the stop's own report is what counts.
  void keepCopiedLines() {
    if (out_.isOpen()) out_.flush();
  }

private:
  // Opens (or creates) the output and empties it, unless it is the page or an existing
  // source: emptying it would destroy the input. On Windows the share modes already
  // refuse that; where there are none, the identities of what was opened tell.
  Outcome createOutput() {
    // The source as it was: when the output is created under the source's name, copySource
    // meets that instead.
    const auto sourceId = fileIdOf(p_.source);
    if (!out_.open(p_.output)) return outputFailure(here());
    const auto outId = out_.id();
    if (sameFile(outId, page_.id()) || sameFile(outId, sourceId))
      return Outcome::ioFailure(iofailure::SharingViolation, here());
    if (!out_.empty()) return outputFailure(here());
    return Outcome::done();
  }

  // The line with every "</textarea>" taken out, left to right, then CR LF; one that only
  // arises from joining the text around a removal stays.
  bool writeWithoutCloseTags(std::string_view line) {
    for (size_t at; (at = line.find(kCloseTag)) != std::string_view::npos;
         line.remove_prefix(at + kCloseTag.size()))
      if (!out_.write(line.substr(0, at))) return false;
    return out_.writeLine(line);
  }

  Outcome copySource() {
    if (!isRegularFile(p_.source))
      return Outcome::stop(p_.source + " that you are inserting does not exist");
    LineReader source;
    if (!source.open(p_.source)) return Outcome::ioFailure(source.error(), here());
    // Reading the file being written would feed the output back into itself.
    if (sameFile(source.id(), out_.id())) return Outcome::ioFailure(iofailure::SharingViolation, here());

    std::string_view line;
    for (;;) {
      const auto got = source.next(line);
      if (got == LineReader::Result::End) break;
      if (got == LineReader::Result::Failure) return Outcome::ioFailure(source.error(), here());
      if (!out_.writeEscapedLine(line)) return outputFailure(here());
    }
    if (!source.close()) return Outcome::ioFailure(source.error(), here());
    return Outcome::done();
  }

  Outcome outputFailure(std::uintptr_t where) const { return Outcome::ioFailure(out_.error(), where); }

  const Parameters &p_;
  LineReader page_;
  OutputFile out_;
};

} // namespace

Outcome checkParameters(const std::vector<std::string> &args, Parameters &parameters) {
  if (args.size() != 3) return Outcome::stop(" - SPLICE needs 3 parameters");
  parameters = {args[0], args[1], args[2]};
  if (parameters.output == parameters.page) return Outcome::stop("param 3 cant be same as param 1");
  if (!isRegularFile(parameters.page)) return Outcome::stop(parameters.page + " not found!");
  return Outcome::done();
}

Outcome copyPage(const Parameters &parameters) {
  PageSplice splice(parameters);
  Outcome outcome;
  try {
    outcome = splice.run();
  } catch (const std::bad_alloc &) {
    outcome = Outcome::ioFailure(outOfMemoryCode(), here());
  }
  if (outcome.kind != Outcome::Kind::Done) splice.keepCopiedLines();
  return outcome;
}
