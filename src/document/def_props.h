#pragma once
// Default properties: model code reads a user setting by its numeric id
// (300000 and up) without depending on the settings store. The store
// installs three readers when it is set up and removes them when it is torn
// down; a reader overwrites Value when the setting exists and has a stored
// or default value and leaves it untouched otherwise. Without a reader
// every accessor gives the caller's fallback. GUI thread only.
#include <cstdint>

#include "foundation/delegate.h"

namespace zn {

// Setting ids the document model reads, with the fallbacks its callers use.
inline constexpr int32_t kNewPageWidthSetting = 300001;      // float, mm; fallback 210
inline constexpr int32_t kNewPageHeightSetting = 300002;     // float, mm; fallback 297
inline constexpr int32_t kJobMeasure13Setting = 300004;      // float; fallback 10.0
inline constexpr int32_t kJobMeasure17Setting = 300005;      // float; fallback 10.0
inline constexpr int32_t kNewPageBorderSetting = 300038;     // Boolean; fallback the page's value
inline constexpr int32_t kNewPageBleedSetting = 300039;      // float; fallback the page's value
inline constexpr int32_t kNewPageCropMarksSetting = 300040;  // integer; fallback the page's value

inline constexpr float kNewPageWidthFallback = 210;
inline constexpr float kNewPageHeightFallback = 297;
inline constexpr float kJobMeasureFallback = 10.0f;

using TDefPropIntReader = TDelegate<void(int32_t settingID, int32_t& value)>;
using TDefPropBoolReader = TDelegate<void(int32_t settingID, bool& value)>;
using TDefPropFloatReader = TDelegate<void(int32_t settingID, float& value)>;

// Installs the three readers (unassigned ones count as not installed).
void InstallDefPropReaders(const TDefPropIntReader& intReader, const TDefPropBoolReader& boolReader,
                           const TDefPropFloatReader& floatReader);
// Removes all three.
void RemoveDefPropReaders();

// Call the installed reader of that type; without one Value stays.
void DefPropReadInt(int32_t settingID, int32_t& value);
void DefPropReadBool(int32_t settingID, bool& value);
void DefPropReadFloat(int32_t settingID, float& value);

// The setting's value, else Fallback.
int32_t DefPropInt(int32_t settingID, int32_t fallback);
bool DefPropBool(int32_t settingID, bool fallback);
float DefPropFloat(int32_t settingID, float fallback);

}  // namespace zn
