/*
 * Reports a surplus of opening or closing brackets for each of three kinds. CheckBrackets first
 * empties string literals and comments in several passes of StripBetween and SubstituteAll, then
 * counts the brackets left in a single walk. It compares totals and not nesting, so "([)]" passes.
 * Line numbers come from counting carriage returns in the stripped text.
 */
#include "editor/tools/bracketscheck.h"

#include <array>
#include <cstring>

namespace {

// Markers that stand for the comment openers and closers while comments are found.
constexpr char kStart = '\x91';
constexpr char kEnd = '\x92';

// The counter holds openers minus closers; firstDeficitLine is the line where it first fell below
// zero.
struct Kind {
  char open;
  char close;
  long counter = 0;
  long firstDeficitLine = 0;  // 0: unset
};

} // namespace

// Replaces matches from left to right without searching the replacement again: with "//" as the
// pattern, "///" becomes one replacement followed by "/".
std::string SubstituteAll(std::string_view find, std::string_view replacement,
                          std::string_view text) {
  // An empty pattern would match at each position without moving forward, and the loop would not
  // end.
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(replacement.size() > find.size() ? text.size() + text.size() / 4 : text.size());
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(find, from);
    if (at == std::string_view::npos) break;
    out.append(text, from, at - from);
    out += replacement;
    from = at + find.size();
  }
  out.append(text, from);
  return out;
}

// Drops what lies between delimiters but copies the delimiters themselves: with an apostrophe for
// both, a'b('c becomes a''c. Bytes in keep survive inside too. An opener without a closer drops
// the rest of the text except kept bytes.
std::string StripBetween(char open, char close, std::string_view text, std::string_view keep) {
  std::array<bool, 256> kept{};
  for (const char c : keep) kept[static_cast<unsigned char>(c)] = true;
  std::string out;
  // The output is never longer than the input, so the raw writes through dst stay in bounds; the
  // unused tail is cut off at the end.
  out.resize(text.size());
  char *dst = out.data();
  const char *p = text.data();
  const char *const end = p + text.size();
  bool inside = false;
  while (p < end) {
    if (!inside) {
      // Outside, every byte is copied; only the opener changes the state.
      const void *hit = std::memchr(p, open, static_cast<size_t>(end - p));
      const char *stop = hit ? static_cast<const char *>(hit) : end;
      std::memcpy(dst, p, static_cast<size_t>(stop - p));
      dst += stop - p;
      p = stop;
      if (p == end) break;
      *dst++ = *p++;
      // A kept opener is copied without opening.
      inside = !kept[static_cast<unsigned char>(open)];
    } else {
      const char c = *p++;
      // Tested before the closer, so a closer that is also in keep would be copied without ending
      // the section.
      if (kept[static_cast<unsigned char>(c)]) {
        *dst++ = c;
      } else if (c == close) {
        *dst++ = c;
        inside = false;
      }
    }
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  return out;
}

std::string CheckBrackets(const std::string &programText) {
  const std::string_view none;
  const std::string start(1, kStart);
  const std::string end(1, kEnd);
  // The order matters: literals are emptied before comments are recognised, and line
  // comments go before block comments.
  std::string t = StripBetween('\'', '\'', programText, none);
  t = StripBetween('"', '"', t, none);
  t = SubstituteAll("//", start, t);
  // The closing carriage return is copied, so removing a line comment does not shift the line
  // count.
  t = StripBetween(kStart, '\r', t, none);
  t = SubstituteAll(start, "//", t);
  // StripBetween takes only one-byte delimiters, so the two-byte comment signs are swapped for
  // markers and swapped back afterwards.
  t = SubstituteAll("/*", start, t);
  t = SubstituteAll("*/", end, t);
  // Keeping carriage returns lets a bracket after a multi-line comment still be counted on its own
  // line.
  t = StripBetween(kStart, kEnd, t, "\r");
  t = SubstituteAll(start, "/*", t);
  t = SubstituteAll(end, "*/", t);

  std::array<Kind, 3> kinds{{{'[', ']'}, {'{', '}'}, {'(', ')'}}};
  // Maps a byte to its index in kinds, to 3 for a carriage return, or to -1 for a byte to skip.
  std::array<signed char, 256> kindOf;
  kindOf.fill(-1);
  for (size_t k = 0; k < kinds.size(); ++k) {
    kindOf[static_cast<unsigned char>(kinds[k].open)] = static_cast<signed char>(k);
    kindOf[static_cast<unsigned char>(kinds[k].close)] = static_cast<signed char>(k);
  }
  kindOf[static_cast<unsigned char>('\r')] = 3;
  long line = 1;
  for (const char c : t) {
    const int k = kindOf[static_cast<unsigned char>(c)];
    if (k < 0) continue;
    if (k == 3) {
      ++line;
      continue;
    }
    Kind &kind = kinds[static_cast<size_t>(k)];
    kind.counter += c == kind.open ? 1 : -1;
    if (kind.counter < 0 && kind.firstDeficitLine == 0) kind.firstDeficitLine = line;
  }

  std::string report;
  for (const Kind &kind : kinds) {
    if (kind.counter > 0) {
      report += "Too many opening  ";
      report += kind.open;
      report += "    brackets.\r\n";
    } else if (kind.counter < 0) {
      report += "Too many closing  ";
      report += kind.close;
      report += "   brackets at line " + std::to_string(kind.firstDeficitLine) + ".\r\n";
    }
  }
  if (report.empty()) report = "No Problems Found.\r\n";
  return report;
}

std::string BracketsWindowText(const std::string &programText) {
  return "Superficial Brackets Check:\r" + CheckBrackets(programText);
}

