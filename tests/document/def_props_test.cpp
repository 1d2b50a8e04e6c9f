/*
 * Checks that a default property is the caller's fallback until readers are installed, and what
 * the readers supply afterwards. A reader gets the value by reference, already holding the
 * fallback, and overwrites it only for an id it knows. The readers reach the settings object
 * through a pointer, so they are removed before that object goes.
 */
#include "document/def_props.h"

#include <gtest/gtest.h>

#include <map>

namespace zn {
namespace {

// A settings store that knows a few settings.
struct TFakeSettings {
  void ReadInt(int32_t id, int32_t& value) {
    if (id == kNewPageCropMarksSetting) value = 3;
  }
  void ReadBool(int32_t id, bool& value) {
    if (id == kNewPageBorderSetting) value = true;
  }
  void ReadFloat(int32_t id, float& value) {
    if (const auto it = floats.find(id); it != floats.end()) value = it->second;
  }
  std::map<int32_t, float> floats{{kNewPageWidthSetting, 420.0f}};
};

TEST(DefProps, FallbacksUntilTheSettingsAreInstalled) {
  // Removes readers an earlier test may have left, so the first checks see the fallbacks.
  RemoveDefPropReaders();
  EXPECT_EQ(DefPropFloat(kNewPageWidthSetting, kNewPageWidthFallback), 210.0f);
  EXPECT_EQ(DefPropInt(kNewPageCropMarksSetting, 7), 7);
  EXPECT_FALSE(DefPropBool(kNewPageBorderSetting, false));

  TFakeSettings settings;
  InstallDefPropReaders(TDefPropIntReader::Bind<&TFakeSettings::ReadInt>(&settings),
                        TDefPropBoolReader::Bind<&TFakeSettings::ReadBool>(&settings),
                        TDefPropFloatReader::Bind<&TFakeSettings::ReadFloat>(&settings));
  EXPECT_EQ(DefPropFloat(kNewPageWidthSetting, kNewPageWidthFallback), 420.0f);
  EXPECT_EQ(DefPropFloat(kNewPageHeightSetting, kNewPageHeightFallback), 297.0f) << "unknown setting";
  EXPECT_EQ(DefPropInt(kNewPageCropMarksSetting, 7), 3);
  EXPECT_TRUE(DefPropBool(kNewPageBorderSetting, false));
  float bleed = 1.5f;
  // The bleed is not in the map, so the value passed in stays as it was.
  DefPropReadFloat(kNewPageBleedSetting, bleed);
  EXPECT_EQ(bleed, 1.5f);

  RemoveDefPropReaders();
  EXPECT_EQ(DefPropFloat(kNewPageWidthSetting, kNewPageWidthFallback), 210.0f);
}

}  // namespace
}  // namespace zn
