#include "platform/collation.h"

#include "core/codepage.h"

#include <windows.h>

#include <vector>

namespace {

// Windows-1252 bytes to UTF-16; every byte of the code page lies in the BMP.
std::wstring toUtf16(std::string_view bytes) {
  std::wstring out(bytes.size(), L'\0');
  for (size_t i = 0; i < bytes.size(); ++i)
    out[i] = static_cast<wchar_t>(cp1252::toUnicode(static_cast<unsigned char>(bytes[i])));
  return out;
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
int Collation::compare(std::string_view a, std::string_view b) const {
  const std::wstring ua = toUtf16(a);
  const std::wstring ub = toUtf16(b);
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, ua.data(), static_cast<int>(ua.size()),
                        ub.data(), static_cast<int>(ub.size())) -
         CSTR_EQUAL;
}

// LCMapStringW(LCMAP_SORTKEY | NORM_IGNORECASE): the key whose byte order is CompareStringW's.
std::string Collation::sortKey(std::string_view text) const {
  const std::wstring u = toUtf16(text);
  const int need = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, u.data(),
                                static_cast<int>(u.size()), nullptr, 0);
  if (need <= 0) return {};
  std::string key(static_cast<size_t>(need), '\0');
  LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, u.data(), static_cast<int>(u.size()),
               reinterpret_cast<LPWSTR>(key.data()), need);
  key.resize(static_cast<size_t>(need) - 1);  // drop the terminating zero byte
  return key;
}

std::string Collation::localeName() const { return locale_; }

const Collation &Collation::userDefault() {
  static const Collation collation;
  return collation;
}
