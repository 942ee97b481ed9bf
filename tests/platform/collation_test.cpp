/*
 * Checks Collation under several ICU default locales: which locale it settles on, which
 * differences compare() counts, and that sortKey() orders words as compare() does. The first two
 * tests set the process-wide default through DefaultLocale before constructing a Collation; the
 * last takes whatever default is in force.
 */
#include "platform/collation.h"

#include <gtest/gtest.h>

#include <unicode/uloc.h>

namespace {
// Sets ICU's default locale for the life of one test.
class DefaultLocale {
public:
  // The name is copied before the default changes, since uloc_getDefault returns a pointer to
  // ICU's own storage.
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
    EXPECT_EQ(collation.compare(u"Count", u"count"), 0) << name;
  }
}

TEST(Collation, IgnoresCaseButNotLetters) {
  for (const char *name : {"en_US_POSIX", "de_DE", "en_US"}) {
    DefaultLocale locale(name);
    const Collation collation;
    EXPECT_EQ(collation.compare(u"COUNT", u"count"), 0) << name;
    // By code unit 'B' (0x42) would come before 'a' (0x61), so a plain binary comparison fails
    // here.
    EXPECT_LT(collation.compare(u"a", u"B"), 0) << name;
    EXPECT_LT(collation.compare(u"B", u"c"), 0) << name;
    EXPECT_NE(collation.compare(u"ab", u"a_b"), 0) << name;
    EXPECT_NE(collation.compare(u"e", u"\u00E9"), 0) << name;  // an accent is a secondary difference
  }
}

TEST(Collation, SortKeysFollowCompare) {
  const Collation collation;
  const std::vector<std::u16string> words = {u"x_1", u"X1", u"@name", u"Zeta", u"alpha", u"ALPHA",
                                             u"10", u"2", u"\u00C9t\u00E9", u"ete", u"Ete", u"_"};
  for (size_t i = 0; i < words.size(); ++i) {
    for (size_t j = 0; j < words.size(); ++j) {
      const int c = collation.compare(words[i], words[j]);
      const std::string ka = collation.sortKey(words[i]), kb = collation.sortKey(words[j]);
      // Only the sign of c matters, and the keys compare as unsigned bytes. The loops visit both
      // (i, j) and (j, i), so "greater" is covered too.
      EXPECT_EQ(c < 0, ka < kb) << "words " << i << " and " << j;
      EXPECT_EQ(c == 0, ka == kb) << "words " << i << " and " << j;
    }
  }
}
