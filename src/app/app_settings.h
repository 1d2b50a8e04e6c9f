#pragma once
// The user settings the application state keeps and publishes as
// properties: which setting each property is read from, its type and its
// value before the settings are loaded.
#include <cstdint>
#include <map>
#include <span>

namespace zn {

class TDataList;
class TWorkSpace;

enum class TAppSettingKind : uint8_t { Int, Bool, Float };

struct TAppSetting {
  int32_t PropID;
  TAppSettingKind Kind;
  // The stored setting it is read from; 0 for a value that is only kept.
  int32_t SettingID;
};

// Every published setting, in publication order.
std::span<const TAppSetting> AppSettingTable();

// The stored setting of the workspace unit and of text sizes in units.
inline constexpr int32_t kSettingUnitType = 300030;
inline constexpr int32_t kSettingTextSizeInUnits = 300056;
inline constexpr int32_t kPropUnitType = 100392;

class TAppSettings {
 public:
  // The values before loading.
  TAppSettings();

  // Reads every stored setting through the installed setting readers, then
  // applies the unit type and the text-size option to Units (when given).
  void Load(TWorkSpace* units);
  // Adds every setting to List as a property.
  void Publish(TDataList& list) const;

  // Zero, false or 0.0 for a property that is not a setting.
  int32_t Int(int32_t propID) const;
  bool Bool(int32_t propID) const { return Int(propID) != 0; }
  float Float(int32_t propID) const;
  void SetInt(int32_t propID, int32_t value) { ints_[propID] = value; }
  void SetBool(int32_t propID, bool value) { ints_[propID] = value ? 1 : 0; }
  void SetFloat(int32_t propID, float value) { floats_[propID] = value; }

 private:
  std::map<int32_t, int32_t> ints_;
  std::map<int32_t, float> floats_;
};

}  // namespace zn
