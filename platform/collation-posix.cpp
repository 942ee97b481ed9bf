/*
 * Wraps one ICU collator, which the constructor opens and the destructor closes. Comparison and
 * sort keys both use that collator at the same strength, so their orders agree. The shared
 * instance is a function static, opened at the first request.
 */
#include "platform/collation.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <stdexcept>

namespace {

bool isPosixLocale(const char *name) {
  const std::string n = name ? name : "";
  return n.empty() || n == "c" || n == "C" || n == "posix" || n == "POSIX" ||
         n == "en_US_POSIX" || n.ends_with("_POSIX");
}

} // namespace

Collation::Collation() {
  const char *deflt = uloc_getDefault();
  locale_ = isPosixLocale(deflt) ? "root" : deflt;
  UErrorCode status = U_ZERO_ERROR;
  // ICU knows the root collation by an empty name; "root" is only what localeName() reports.
  collator_ = ucol_open(locale_ == "root" ? "" : locale_.c_str(), &status);
  if (U_FAILURE(status)) {
    status = U_ZERO_ERROR;
    locale_ = "root";
    collator_ = ucol_open("", &status);
  }
  if (U_FAILURE(status) || !collator_) throw std::runtime_error("No collation available");
  // Set after the fallback, so it applies whichever collator was opened.
  ucol_setStrength(collator_, UCOL_SECONDARY);
}

Collation::~Collation() {
  if (collator_) ucol_close(collator_);
}

int Collation::compare(std::u16string_view a, std::u16string_view b) const {
  return ucol_strcoll(collator_, a.data(), static_cast<int32_t>(a.size()), b.data(),
                      static_cast<int32_t>(b.size()));
}

std::string Collation::sortKey(std::u16string_view text) const {
  std::string key(text.size() * 2 + 8, '\0');
  for (;;) {
    const int32_t need = ucol_getSortKey(collator_, text.data(), static_cast<int32_t>(text.size()),
                                         reinterpret_cast<uint8_t *>(key.data()),
                                         static_cast<int32_t>(key.size()));
    // ICU returns the full length needed, terminating zero included, even when the buffer is too
    // small. Three characters start with 14 bytes; if 20 are needed, the second pass has 20 and
    // the key keeps 19.
    if (need <= static_cast<int32_t>(key.size())) {
      key.resize(need > 0 ? need - 1 : 0);  // drop the terminating zero byte
      return key;
    }
    key.resize(need);
  }
}

std::string Collation::localeName() const { return locale_; }

const Collation &Collation::userDefault() {
  static const Collation collation;
  return collation;
}
