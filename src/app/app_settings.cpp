/*
 * Keeps the application's settings in two maps keyed by property number, with one table deciding
 * each setting's type and source. The constructor fills in starting values, Load overwrites those
 * that have a stored setting, and Publish walks the same table to list the results. A row added to
 * the table is therefore initialised, loaded and published without further code.
 */
#include "app/app_settings.h"

#include "document/def_props.h"
#include "foundation/data/data_list.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

using SettingKind = TAppSettingKind;

constexpr TAppSetting kSettings[] = {
    {11004, SettingKind::Int, 300031},     {11005, SettingKind::Bool, 300032},    {11006, SettingKind::Bool, 0},
    {11007, SettingKind::Bool, 0},         {100182, SettingKind::Bool, 300048},   {100268, SettingKind::Bool, 0},
    {100420, SettingKind::Bool, 300043},   {100421, SettingKind::Bool, 300042},   {100422, SettingKind::Bool, 0},
    {100509, SettingKind::Bool, 300051},   {100510, SettingKind::Bool, 300052},   {100515, SettingKind::Bool, 300034},
    {100340, SettingKind::Int, 0},         {100392, SettingKind::Int, 300030},    {100524, SettingKind::Int, 0},
    {100514, SettingKind::Float, 300033},
};

}  // namespace

std::span<const TAppSetting> AppSettingTable() { return kSettings; }

TAppSettings::TAppSettings() {
  for (const TAppSetting& s : kSettings) {
    if (s.Kind == SettingKind::Float)
      floats_[s.PropID] = 10.0f;
    else
      ints_[s.PropID] = 0;
  }
  // Must follow the loop, which sets these to 0. 100268 has setting number 0 in the table, so Load
  // skips it and it stays 1 until a setter changes it.
  for (int32_t on : {100421, 100509, 100268, 100515}) ints_[on] = 1;
}

void TAppSettings::Load(TWorkSpace* units) {
  for (const TAppSetting& s : kSettings) {
    if (s.SettingID == 0) continue;
    switch (s.Kind) {
      case SettingKind::Int:
        DefPropReadInt(s.SettingID, ints_[s.PropID]);
        break;
      case SettingKind::Bool: {
        // Flags share the integer map, so the reader works on a local bool and the result goes
        // back as exactly 0 or 1.
        bool value = ints_[s.PropID] != 0;
        DefPropReadBool(s.SettingID, value);
        ints_[s.PropID] = value ? 1 : 0;
        break;
      }
      case SettingKind::Float:
        DefPropReadFloat(s.SettingID, floats_[s.PropID]);
        break;
    }
  }
  if (!units) return;
  // Comes after the loop because the unit is one of the values just loaded, from setting 300030.
  units->SetUnitType(static_cast<uint8_t>(ints_[kPropUnitType]));
  units->SetTextSizeInUnits(DefPropBool(kSettingTextSizeInUnits, units->TextSizeInUnits()));
}

void TAppSettings::Publish(TDataList& list) const {
  for (const TAppSetting& s : kSettings) {
    switch (s.Kind) {
      case SettingKind::Int:
        list.SetInt(s.PropID, Int(s.PropID), false);
        break;
      case SettingKind::Bool:
        list.SetBool(s.PropID, Bool(s.PropID), false);
        break;
      case SettingKind::Float:
        list.SetFloat(s.PropID, Float(s.PropID), false);
        break;
    }
  }
}

int32_t TAppSettings::Int(int32_t propID) const {
  // Searches the integer map only: 100514 is kept as a float, so asking for it here gives 0 unless
  // SetInt has stored it.
  auto it = ints_.find(propID);
  return it == ints_.end() ? 0 : it->second;
}

float TAppSettings::Float(int32_t propID) const {
  auto it = floats_.find(propID);
  return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace zn
