#include "platform/collation.h"

#include <gtest/gtest.h>

#include <unicode/uloc.h>

namespace {
// Sets ICU's default locale for the life of one test.
class DefaultLocale {
public:
  explicit DefaultLocale(const char *name) : saved_(uloc_getDefault()) {
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault(name, &status);
  }
  ~DefaultLocale() {
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault(saved_.c_str(), &status);
  }

private:
  std::string saved_;
};
} // namespace

TEST(Collation, PosixLocalesUseTheRootCollation) {
  for (const char *name : {"en_US_POSIX", "c", "posix"}) {
    DefaultLocale locale(name);
    const Collation collation;
    EXPECT_EQ(collation.localeName(), "root") << name;
    EXPECT_EQ(collation.compare("Count", "count"), 0) << name;
  }
}

TEST(Collation, IgnoresCaseButNotLetters) {
  for (const char *name : {"en_US_POSIX", "de_DE", "en_US"}) {
    DefaultLocale locale(name);
    const Collation collation;
    EXPECT_EQ(collation.compare("COUNT", "count"), 0) << name;
    EXPECT_LT(collation.compare("a", "B"), 0) << name;
    EXPECT_LT(collation.compare("B", "c"), 0) << name;
    EXPECT_NE(collation.compare("ab", "a_b"), 0) << name;
    EXPECT_NE(collation.compare("e", "\xE9"), 0) << name;  // an accent is a secondary difference
  }
}

TEST(Collation, SortKeysFollowCompare) {
  const Collation collation;
  const std::vector<std::string> words = {"x_1", "X1", "@name", "Zeta", "alpha", "ALPHA", "10", "2",
                                          "\xC9t\xE9", "ete", "Ete", "_"};
  for (const auto &a : words) {
    for (const auto &b : words) {
      const int c = collation.compare(a, b);
      const std::string ka = collation.sortKey(a), kb = collation.sortKey(b);
      EXPECT_EQ(c < 0, ka < kb) << a << " " << b;
      EXPECT_EQ(c == 0, ka == kb) << a << " " << b;
    }
  }
}
