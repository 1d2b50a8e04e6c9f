#pragma once
// The vocabulary of property descriptions and tool kinds that the GUI
// definition uses: standard formatter kinds, attribute bits, editor kinds,
// tool kinds and the styles of tool controls.
#include <cstdint>

#include "controls/themed/theme_ctrl_styles.h"

namespace zn {

// Standard formatter kinds; a property item naming gpfString..gpfBoolean gets
// formatter id kFirstStdFormatterID + kind - gpfString.
enum TGenericPropFormatter : uint8_t { gpfCustom, gpfString, gpfSize, gpfInteger, gpfFloat, gpfOrdList, gpfBoolean };

// Attribute bits of a property (TProperty::Attributes).
enum TGenericPropAtt : int32_t {
  gpaAdvanced = 1,
  gpaMaster = 2,
  gpaNoEditor = 4,
  gpaNoSave = 8,
  gpaHidden = 16,
};

enum TGenericPropEditor : uint8_t {
  gpeCustom,
  gpeString,
  gpeInteger,
  gpeIntSpin,
  gpeIntSlide,
  gpeIntSS,
  gpeFloat,
  gpeFloatSpin,
  gpeFloatSlide,
  gpeFloatSS,
  gpeSize,
  gpeSizeSpin,
  gpeSizeSlide,
  gpeSizeSS,
  gpeBoolean,
  gpeList,
  gpeDynList,
  gpeBtnEdit,
  gpeStringBtn,
};

enum TFacToolType : uint8_t { ftNone, ftGeneric, ftCompound, ftHidden, ftDlg, ftPropInsp, ftObjInsp };

// Ids of the six standard formatters, in the order of their kinds.
inline constexpr int32_t kStringFormatterID = 10;
inline constexpr int32_t kSizeFormatterID = 11;
inline constexpr int32_t kIntegerFormatterID = 12;
inline constexpr int32_t kFloatFormatterID = 13;
inline constexpr int32_t kOrdListFormatterID = 14;
inline constexpr int32_t kBoolFormatterID = 15;

// The formatter id of a kind; 0 for gpfCustom (the item names its own).
constexpr int32_t StdFormatterID(TGenericPropFormatter kind) {
  return kind == gpfCustom ? 0 : kStringFormatterID + (kind - gpfString);
}

}  // namespace zn
