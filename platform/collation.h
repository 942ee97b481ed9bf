// Locale-aware comparison that ignores letter case (CompareString with NORM_IGNORECASE in
// the user's default locale). Strings are UTF-16, as ICU and CompareStringW take them.
#pragma once

#include <string>
#include <string_view>

struct UCollator;  // ICU's collator (POSIX build); unused on Windows

class Collation {
public:
  // The collator of the default locale at secondary strength (case is a tertiary
  // difference, so words that differ only in case are equal). Where the default locale is
  // C or POSIX, the root collation: ICU's POSIX collation orders by code point and would
  // keep "Count" and "count" apart. Throws std::runtime_error when ICU cannot open one.
  Collation();
  ~Collation();
  Collation(const Collation &) = delete;
  Collation &operator=(const Collation &) = delete;

  // Negative, 0 or positive as `a` sorts before, equal to, or after `b`.
  int compare(std::u16string_view a, std::u16string_view b) const;

  // A byte string whose plain byte order (std::string's <) is the collation order, and
  // which is equal for two strings exactly when compare() gives 0.
  std::string sortKey(std::u16string_view text) const;

  // The ICU locale whose rules are in use ("root" for the root collation).
  std::string localeName() const;

  // One collation of the process's default locale, opened on first use.
  static const Collation &userDefault();

private:
  UCollator *collator_ = nullptr;
  std::string locale_;
};
