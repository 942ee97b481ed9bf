#include "core/tools/bracketscheck.h"

#include "core/tools/programlines.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

// Each step of the check is a left-to-right pass with a little state, so the steps run as
// a chain of stages over pieces of the text: no step needs the whole text, and a program
// of any size is checked in a few small buffers.

namespace {

// Markers that stand for the comment openers and closers while comments are found.
constexpr char kStart = '\x91';
constexpr char kEnd = '\x92';

class Stage {
public:
  virtual ~Stage() = default;
  virtual void put(std::string_view piece) = 0;
  virtual void finish() = 0;
};

// Collects what reaches it.
class Collect final : public Stage {
public:
  explicit Collect(std::string &out) : out_(out) {}
  void put(std::string_view piece) override { out_.append(piece); }
  void finish() override {}

private:
  std::string &out_;
};

class Substitute final : public Stage {
public:
  Substitute(std::string_view find, std::string_view replacement, Stage &next)
      : find_(find), replacement_(replacement), next_(next) {}

  void put(std::string_view piece) override {
    if (find_.empty()) {
      next_.put(piece);
      return;
    }
    // The bytes held back from the last piece may begin an occurrence that this piece ends.
    std::string_view text = piece;
    if (!held_.empty()) {
      held_.append(piece);
      joined_.swap(held_);
      held_.clear();
      text = joined_;
    }
    out_.clear();
    size_t from = 0;
    for (;;) {
      const size_t at = text.find(find_, from);
      if (at == std::string_view::npos) break;
      out_.append(text, from, at - from);
      out_ += replacement_;
      from = at + find_.size();
    }
    // Hold back the tail that an occurrence could still start in.
    const size_t rest = text.size() - from;
    const size_t hold = std::min(rest, find_.size() - 1);
    out_.append(text, from, rest - hold);
    held_.assign(text.substr(text.size() - hold));
    next_.put(out_);
  }

  void finish() override {
    if (!held_.empty()) next_.put(held_);
    held_.clear();
    next_.finish();
  }

private:
  std::string find_, replacement_;
  Stage &next_;
  std::string held_, joined_, out_;
};

class Strip final : public Stage {
public:
  Strip(char open, char close, std::string_view keep, Stage &next)
      : open_(open), close_(close), next_(next) {
    for (const char c : keep) kept_[static_cast<unsigned char>(c)] = true;
  }

  void put(std::string_view piece) override {
    out_.resize(piece.size());
    char *dst = out_.data();
    const char *p = piece.data();
    const char *const end = p + piece.size();
    while (p < end) {
      if (!inside_) {
        // Outside, every byte is copied; only the opener changes the state.
        const void *hit = std::memchr(p, open_, static_cast<size_t>(end - p));
        const char *stop = hit ? static_cast<const char *>(hit) : end;
        std::memcpy(dst, p, static_cast<size_t>(stop - p));
        dst += stop - p;
        p = stop;
        if (p == end) break;
        *dst++ = *p++;
        inside_ = !kept_[static_cast<unsigned char>(open_)];  // a kept opener opens nothing
      } else {
        const char c = *p++;
        if (kept_[static_cast<unsigned char>(c)]) {
          *dst++ = c;
        } else if (c == close_) {
          *dst++ = c;
          inside_ = false;
        }
      }
    }
    next_.put(std::string_view(out_.data(), static_cast<size_t>(dst - out_.data())));
  }

  void finish() override { next_.finish(); }

private:
  char open_, close_;
  std::array<bool, 256> kept_{};
  bool inside_ = false;
  Stage &next_;
  std::string out_;
};

// Counts the brackets of the stripped text and writes the report at the end.
class Count final : public Stage {
public:
  explicit Count(std::string &report) : report_(report) {
    kindOf_.fill(-1);
    for (size_t k = 0; k < kinds_.size(); ++k) {
      kindOf_[static_cast<unsigned char>(kinds_[k].open)] = static_cast<signed char>(k);
      kindOf_[static_cast<unsigned char>(kinds_[k].close)] = static_cast<signed char>(k);
    }
    kindOf_[static_cast<unsigned char>('\r')] = kLineBreak;
  }

  void put(std::string_view piece) override {
    for (const char c : piece) {
      const int k = kindOf_[static_cast<unsigned char>(c)];
      if (k < 0) continue;
      if (k == kLineBreak) {
        ++line_;
        continue;
      }
      Kind &kind = kinds_[static_cast<size_t>(k)];
      kind.counter += c == kind.open ? 1 : -1;
      if (kind.counter < 0 && kind.firstDeficitLine == 0) kind.firstDeficitLine = line_;
    }
  }

  void finish() override {
    report_.clear();
    for (const Kind &kind : kinds_) {
      if (kind.counter > 0) {
        report_ += "Too many opening  ";
        report_ += kind.open;
        report_ += "    brackets.\r\n";
      } else if (kind.counter < 0) {
        report_ += "Too many closing  ";
        report_ += kind.close;
        report_ += "   brackets at line " + std::to_string(kind.firstDeficitLine) + ".\r\n";
      }
    }
    if (report_.empty()) report_ = "No Problems Found.\r\n";
  }

private:
  struct Kind {
    char open, close;
    long counter = 0;
    long firstDeficitLine = 0;  // 0: unset
  };
  static constexpr int kLineBreak = 3;
  std::array<Kind, 3> kinds_{{{'[', ']'}, {'{', '}'}, {'(', ')'}}};
  std::array<signed char, 256> kindOf_{};
  long line_ = 1;
  std::string &report_;
};

// The stripping steps in their order, ending in the count. The order matters: literals
// are emptied before comments are recognised, and line comments go before block comments.
class Check {
public:
  explicit Check(std::string &report) : count_(report) {
    const std::string start(1, kStart), end(1, kEnd);
    Stage *next = &count_;
    // Built back to front: each stage feeds the one made before it.
    next = add<Substitute>(end, "*/", *next);
    next = add<Substitute>(start, "/*", *next);
    next = add<Strip>(kStart, kEnd, "\r", *next);
    next = add<Substitute>("*/", end, *next);
    next = add<Substitute>("/*", start, *next);
    next = add<Substitute>(start, "//", *next);
    next = add<Strip>(kStart, '\r', "", *next);
    next = add<Substitute>("//", start, *next);
    next = add<Strip>('"', '"', "", *next);
    first_ = add<Strip>('\'', '\'', "", *next);
  }
  Stage &first() { return *first_; }

private:
  template <typename S, typename... A> Stage *add(A &&...args) {
    stages_.push_back(std::make_unique<S>(std::forward<A>(args)...));
    return stages_.back().get();
  }
  Count count_;
  std::vector<std::unique_ptr<Stage>> stages_;
  Stage *first_ = nullptr;
};

constexpr size_t kPiece = 64 * 1024;

} // namespace

std::string SubstituteAll(std::string_view find, std::string_view replacement,
                          std::string_view text) {
  std::string out;
  Collect collect(out);
  Substitute stage(find, replacement, collect);
  stage.put(text);
  stage.finish();
  return out;
}

std::string StripBetween(char open, char close, std::string_view text, std::string_view keep) {
  std::string out;
  Collect collect(out);
  Strip stage(open, close, keep, collect);
  stage.put(text);
  stage.finish();
  return out;
}

std::string CheckBrackets(const std::string &programText) {
  std::string report;
  Check check(report);
  for (size_t at = 0; at < programText.size(); at += kPiece)
    check.first().put(std::string_view(programText).substr(at, kPiece));
  check.first().finish();
  return report;
}

std::string CheckBracketsFile(const std::string &path) {
  std::string report;
  Check check(report);
  CrLfJoiner joiner;
  std::string text;
  ReadProgramBytes(path, [&](std::string_view bytes) {
    text.clear();
    joiner.put(bytes, text);
    check.first().put(text);
  });
  text.clear();
  joiner.finish(text);
  check.first().put(text);
  check.first().finish();
  return report;
}

std::string BracketsWindowText(const std::string &report) {
  return "Superficial Brackets Check:\r" + report;
}

long BracketsReportLine(std::string_view windowLine) {
  constexpr std::string_view kAt = " at line ";
  const size_t at = windowLine.rfind(kAt);
  if (at == std::string_view::npos) return 0;
  long line = 0;
  for (size_t i = at + kAt.size(); i < windowLine.size() && windowLine[i] >= '0' && windowLine[i] <= '9'; ++i)
    line = line * 10 + (windowLine[i] - '0');
  return line;
}
