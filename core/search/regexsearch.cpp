#define PCRE2_CODE_UNIT_WIDTH 8
#include "core/search/regexsearch.h"

#include "core/codepage.h"

#include <pcre2.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Layout of PCRE2's character tables (pcre2_maketables).
constexpr int kLcc = 0, kFcc = 256, kCbits = 512, kCtypes = 832, kTablesLength = 1088;
constexpr int kCbitSpace = 0, kCbitDigit = 64, kCbitUpper = 96, kCbitLower = 128,
              kCbitWord = 160, kCbitGraph = 192, kCbitPrint = 224, kCbitPunct = 256;
constexpr unsigned char kCtypeLetter = 0x02, kCtypeLower = 0x04, kCtypeWord = 0x10;

std::array<unsigned char, kTablesLength> makeTables() {
  std::array<unsigned char, kTablesLength> t{};
  // The C locale gives the ASCII half; the code page's tables give the rest.
  const uint8_t *base = pcre2_maketables(nullptr);
  std::memcpy(t.data(), base, kTablesLength);
  pcre2_maketables_free(nullptr, base);
  auto setBit = [&](int cbit, int c, bool on) {
    unsigned char &byte = t[kCbits + cbit + c / 8];
    const auto mask = static_cast<unsigned char>(1u << (c % 8));
    byte = on ? (byte | mask) : (byte & ~mask);
  };
  for (int c = 0x80; c < 0x100; ++c) {
    const auto b = static_cast<unsigned char>(c);
    const unsigned char lower = cp1252::toLower(b);
    const unsigned char upper = cp1252::toUpper(b);
    const bool alpha = cp1252::isAlpha(b);
    const bool isUpper = lower != b;
    const bool isLower = alpha && !isUpper;
    const bool alnum = cp1252::isAlphaNumeric(b);
    const bool undefined = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
    const bool graph = !undefined && c != 0xA0 && c != 0xAD;
    t[kLcc + c] = lower;
    t[kFcc + c] = isUpper ? lower : upper;
    setBit(kCbitSpace, c, false);
    setBit(kCbitDigit, c, false);
    setBit(kCbitUpper, c, isUpper);
    setBit(kCbitLower, c, isLower);
    setBit(kCbitWord, c, alnum);
    setBit(kCbitGraph, c, graph);
    setBit(kCbitPrint, c, graph || c == 0xA0);
    setBit(kCbitPunct, c, graph && !alnum);
    t[kCtypes + c] = static_cast<unsigned char>((alpha ? kCtypeLetter : 0) |
                                                (isLower ? kCtypeLower : 0) |
                                                (alnum ? kCtypeWord : 0));
  }
  return t;
}

std::string pcreMessage(int code) {
  PCRE2_UCHAR buffer[256];
  if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0)
    return "error " + std::to_string(code);
  return reinterpret_cast<const char *>(buffer);
}

}  // namespace

const unsigned char *cp1252PcreTables() {
  static const std::array<unsigned char, kTablesLength> tables = makeTables();
  return tables.data();
}

// Limits, in PCRE2's match-limit units (2.5 to 10 ns each with JIT). Each attempt first
// gets what an ordinary line needs; an attempt that needs more is tried again with four
// times as much, up to PCRE2's own default for one attempt. The extra work is counted
// across the run, so an expression that backtracks heavily on many lines ends with the
// limit message within a few seconds instead of going on for minutes.
constexpr uint32_t kOrdinaryLimit = 100'000;
constexpr uint32_t kAttemptLimit = 10'000'000;
constexpr uint64_t kRunBudget = 100'000'000;
// Backtracking depth and memory of the interpreter (JIT has its stack for this).
constexpr uint32_t kDepthLimit = 1'000'000;
constexpr uint32_t kHeapLimitKib = 64 * 1024;

struct RegexSearch::Compiled {
  pcre2_code *code = nullptr;
  pcre2_match_data *data = nullptr;
  pcre2_match_context *context = nullptr;
  pcre2_jit_stack *jitStack = nullptr;
  bool jit = false;
  uint64_t heavyWork = 0;  // units spent beyond kOrdinaryLimit by attempts of this run

  ~Compiled() {
    pcre2_match_data_free(data);
    pcre2_match_context_free(context);
    pcre2_jit_stack_free(jitStack);
    pcre2_code_free(code);
  }

  // Matches from `offset`; false when there is no further match.
  bool match(std::string_view subject, std::size_t offset) {
    // An empty view may have no data at all; PCRE2 needs a real subject.
    const auto *s = reinterpret_cast<PCRE2_SPTR>(subject.data() ? subject.data() : "");
    int rc = 0;
    uint32_t limit = kOrdinaryLimit;
    for (;;) {
      pcre2_set_match_limit(context, limit);
      rc = jit ? pcre2_jit_match(code, s, subject.size(), offset, 0, data, context)
               : pcre2_match(code, s, subject.size(), offset, 0, data, context);
      if (rc != PCRE2_ERROR_MATCHLIMIT) {
        // An attempt that needed more than the limit before it spent at least that much.
        if (limit > kOrdinaryLimit) heavyWork += limit / 4;
        break;
      }
      heavyWork += limit;
      if (limit == kAttemptLimit || heavyWork > kRunBudget) break;
      limit = std::min(limit * 4, kAttemptLimit);
    }
    if (rc >= 0) return true;
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    throw SearchPatternError("Regular expression failed: " + pcreMessage(rc));
  }

  // Lists every match in `subject` by the engine's stepping rule.
  template <typename Each> void forEach(std::string_view subject, Each each) {
    std::size_t offset = 0;
    while (offset <= subject.size() && match(subject, offset)) {
      const PCRE2_SIZE *ov = pcre2_get_ovector_pointer(data);
      // \K in a lookahead can end a match before it starts; treat it as empty there.
      const std::size_t start = ov[0];
      const std::size_t end = ov[1] < ov[0] ? ov[0] : ov[1];
      each(start, end);
      offset = end > start ? end : start + 1;
    }
  }
};

RegexSearch::RegexSearch() = default;
RegexSearch::~RegexSearch() = default;

void RegexSearch::setPattern(std::string_view pattern, SearchOptions options) {
  pattern_.assign(pattern);
  caseless_ = (options & SearchOption::sfMatchCase) == 0;
  compiled_.reset();
}

RegexSearch::Compiled &RegexSearch::compiled() {
  if (compiled_) return *compiled_;
  auto c = std::make_unique<Compiled>();
  pcre2_compile_context *cc = pcre2_compile_context_create(nullptr);
  pcre2_set_character_tables(cc, cp1252PcreTables());
  int error = 0;
  PCRE2_SIZE offset = 0;
  c->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(),
                          caseless_ ? PCRE2_CASELESS : 0, &error, &offset, cc);
  pcre2_compile_context_free(cc);
  if (!c->code)
    throw SearchPatternError("Invalid regular expression at offset " + std::to_string(offset) +
                             ": " + pcreMessage(error));
  c->jit = pcre2_jit_compile(c->code, PCRE2_JIT_COMPLETE) == 0;
  c->data = pcre2_match_data_create_from_pattern(c->code, nullptr);
  c->context = pcre2_match_context_create(nullptr);
  pcre2_set_depth_limit(c->context, kDepthLimit);
  pcre2_set_heap_limit(c->context, kHeapLimitKib);
  if (c->jit) {
    // Room for deeply nested expressions on long lines.
    c->jitStack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
    pcre2_jit_stack_assign(c->context, nullptr, c->jitStack);
  }
  compiled_ = std::move(c);
  return *compiled_;
}

void RegexSearch::findAll(std::string_view line, std::vector<SearchMatch> &matches) {
  matches.clear();
  compiled().forEach(line, [&](std::size_t start, std::size_t end) {
    matches.push_back({static_cast<int>(start), static_cast<int>(end - start)});
  });
}

std::string RegexSearch::replacement(std::string_view matched, std::string_view replaceText) {
  Compiled &c = compiled();
  std::string out;
  std::size_t copied = 0;
  c.forEach(matched, [&](std::size_t start, std::size_t end) {
    if (start > copied) out.append(matched.substr(copied, start - copied));
    const PCRE2_SIZE *ov = pcre2_get_ovector_pointer(c.data);
    const uint32_t pairs = pcre2_get_ovector_count(c.data);
    out += expandReplacement(replaceText, [&](int n) -> std::string_view {
      if (n == 0) return matched.substr(start, end - start);
      if (static_cast<uint32_t>(n) >= pairs || ov[2 * n] == PCRE2_UNSET) return {};
      return matched.substr(ov[2 * n], ov[2 * n + 1] - ov[2 * n]);
    });
    copied = std::max(copied, end);
  });
  out.append(matched.substr(copied));
  return out;
}
