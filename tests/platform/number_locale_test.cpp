/*
 * Compares the separators the host reports under a chosen LC_ALL, then swaps a user locale in and
 * out by pointer.
 */
#include "platform/number_locale.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace zn {
namespace {

TEST(NumberLocale, UnknownOrPlainEnvironmentLocaleUsesAPointWithoutGrouping) {
  for (const char* name : {"C", "xx_NOWHERE.UTF-8"}) {
    test::TScopedEnv env;
    env.Set("LC_ALL", name);
    const TNumberLocale locale = HostNumberLocale();
    EXPECT_EQ(locale.DecimalSeparator, ".") << name;
    EXPECT_EQ(locale.GroupSeparator, "") << name;
  }
}

TEST(NumberLocale, InstalledSeparatorsWinUntilRemoved) {
  const TNumberLocale comma{",", "."};
  // Installing returns the pointer it displaces, so the last call can put the earlier state back.
  // The address itself is kept, so comma must outlive its installation.
  const TNumberLocale* previous = InstallUserNumberLocale(&comma);
  EXPECT_EQ(&UserNumberLocale(), &comma);
  EXPECT_EQ(InstallUserNumberLocale(previous), &comma);
  InstallUserNumberLocale(nullptr);
  EXPECT_FALSE(UserNumberLocale().DecimalSeparator.empty());
  InstallUserNumberLocale(previous);
}

}  // namespace
}  // namespace zn
