/*
 * Checks that the decimal and group separators, set as single UTF-16 characters, come back as
 * UTF-8 text, with 0 meaning no grouping.
 */
#include "platform/locale_format.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(LocaleFormat, SeparatorsAsUtf8Text) {
  // Each setter returns the former value, kept to restore the shared setting.
  const char16_t decimal = SetLocaleDecimalSeparator(u',');
  const char16_t group = SetLocaleGroupSeparator(u'\u202f');
  TNumberSeparators separators = LocaleNumberSeparators();
  EXPECT_EQ(separators.Decimal, ",");
  EXPECT_EQ(separators.Group, "\u202f");
  SetLocaleGroupSeparator(0);
  SetLocaleDecimalSeparator(u'\u066b');
  separators = LocaleNumberSeparators();
  EXPECT_EQ(separators.Decimal, "\u066b");
  EXPECT_EQ(separators.Group, "") << "no grouping";
  EXPECT_EQ(SetLocaleGroupSeparator(group), 0);
  SetLocaleDecimalSeparator(decimal);
}

}  // namespace
}  // namespace zn
