/*
 * Checks that creating the property services registers the standard formatters, and installs a
 * global dictionary only when no translator is set.
 */
#include "framework/properties/property_services.h"

#include <gtest/gtest.h>

#include "framework/properties/prop_constants.h"

namespace zn {
namespace {

TEST(PropertyServices, InstallADictionaryOnlyWhenNoneIsThere) {
  // Clears the global translator so the first creation finds none; the old one is put back at the
  // end for later tests.
  const TRef<ITranslator> before = SetTranslator(nullptr);
  {
    const TPropertyServices services = CreatePropertyServices("/no/such/folder", nullptr, nullptr);
    ASSERT_TRUE(services.Translator);
    EXPECT_EQ(Translator(), services.Translator.get());
    for (int32_t id = kStringFormatterID; id <= kBoolFormatterID; ++id)
      EXPECT_NE(services.Registry->GetFormatter(id), nullptr);
    services.Translator->SetText(MakeTextKey(1, tcProperty, kCaptionElement), "Width");
    EXPECT_EQ(GetCategoryText(1, tcProperty, kCaptionElement), "Width");

    const TPropertyServices second = CreatePropertyServices("", nullptr, nullptr);
    EXPECT_FALSE(second.Translator);
    EXPECT_EQ(Translator(), services.Translator.get());
  }
  SetTranslator(before);
}

}  // namespace
}  // namespace zn
