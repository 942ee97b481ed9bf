#include "platform/collation.h"

#include <windows.h>

namespace {

// char16_t and the W calls' wchar_t are both UTF-16 code units on Windows.
const wchar_t *wide(std::u16string_view text) {
  return reinterpret_cast<const wchar_t *>(text.data());
}

} // namespace

// The user's default locale; nothing to open.
Collation::Collation() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0) {
    for (const wchar_t *c = name; *c; ++c) locale_ += static_cast<char>(*c);
  }
}

Collation::~Collation() = default;

// CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE).
int Collation::compare(std::u16string_view a, std::u16string_view b) const {
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wide(a), static_cast<int>(a.size()),
                        wide(b), static_cast<int>(b.size())) -
         CSTR_EQUAL;
}

// LCMapStringW(LCMAP_SORTKEY | NORM_IGNORECASE): the key whose byte order is CompareStringW's.
std::string Collation::sortKey(std::u16string_view text) const {
  const int need = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, wide(text),
                                static_cast<int>(text.size()), nullptr, 0);
  if (need <= 0) return {};
  std::string key(static_cast<size_t>(need), '\0');
  LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, wide(text), static_cast<int>(text.size()),
               reinterpret_cast<LPWSTR>(key.data()), need);
  key.resize(static_cast<size_t>(need) - 1);  // drop the terminating zero byte
  return key;
}

std::string Collation::localeName() const { return locale_; }

const Collation &Collation::userDefault() {
  static const Collation collation;
  return collation;
}
