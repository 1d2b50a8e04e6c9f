/*
 * Keeps a container's fill in a block of integer slots and gives access to it in two ways.
 * Whole-block copies go through GetValues and SetValues, on which CloneValues and MakeSharedCopy
 * are built. Data items are mostly passed on to the shared fill-part code, with a change of fill
 * kind handled here. The group mode and the group option live in the same slot as the other fill
 * flags, so their setters must leave the neighbouring bits alone.
 */
#include "geometry/fill/group_fill_style.h"

#include <bit>

#include "foundation/data/data_values.h"
#include "geometry/fill/fill_data_ids.h"
#include "geometry/fill/fill_kinds.h"

namespace zn {
namespace {

// Slots are integers, so a float is stored by its bit pattern: 1.0 becomes 0x3F800000, not the
// integer 1.
constexpr int32_t SingleBits(float value) { return std::bit_cast<int32_t>(value); }

// A clear fill.
constexpr TGroupFillStyleValues kDefaultGroupValues = {
    static_cast<int32_t>(0x800000F0), 1, 0, SingleBits(0), SingleBits(0), SingleBits(1), SingleBits(0), SingleBits(0), SingleBits(1)};

constexpr int32_t kGroupModeMask = 0xC0;
constexpr int32_t kGroupModeShift = 6;
constexpr int32_t kGroupOption8Bit = 8;

}  // namespace

TGroupFillStyle::TGroupFillStyle() : TBaseFillStyle(kTypeID, kFillPartSlotCount) { ResetToDefaults(); }

void TGroupFillStyle::GetDefaultValues(TParamStream& values) const {
  values.assign(kDefaultGroupValues.begin(), kDefaultGroupValues.end());
}

std::unique_ptr<TParamObj> TGroupFillStyle::Clone() const {
  auto copy = std::make_unique<TGroupFillStyle>();
  copy->Assign(*this);
  return copy;
}

TGroupFillStyleValues TGroupFillStyle::GetValues() const {
  TGroupFillStyleValues values;
  for (int32_t i = 0; i < kFillPartSlotCount; ++i) values[static_cast<size_t>(i)] = GetInt(i);
  return values;
}

void TGroupFillStyle::SetValues(const TGroupFillStyleValues& values) { Slots.assign(values.begin(), values.end()); }

std::unique_ptr<TGroupFillStyle> TGroupFillStyle::CloneValues(const TGroupFillStyle* style) {
  auto copy = std::make_unique<TGroupFillStyle>();
  if (style) copy->SetValues(style->GetValues());
  return copy;
}

TRef<ISharedObj> TGroupFillStyle::MakeSharedCopy() const {
  // The unique pointer gives up the copy with release, since the shared object becomes its owner;
  // keeping both would delete it twice.
  return TRef<ISharedObj>(MakeRef<TSharedObj>(CloneValues(this).release(), true));
}

int32_t TGroupFillStyle::GetGroupMode() const { return (GetFillFlags() & kGroupModeMask) >> kGroupModeShift; }

void TGroupFillStyle::SetGroupMode(int32_t mode) {
  // The shift binds tighter than the mask, so the mode is moved first and then cut to its two
  // bits. Mode 2 sets 0x80, while 5 becomes 0x140 and is cut to 0x40, which reads back as mode 1.
  SetInt(kFillFlagsSlot, (GetFillFlags() & ~kGroupModeMask) | (mode << kGroupModeShift & kGroupModeMask));
}

bool TGroupFillStyle::GetGroupOption8() const { return GetFillFlag(kGroupOption8Bit); }

void TGroupFillStyle::SetGroupOption8(bool value) { SetFillFlag(kGroupOption8Bit, value); }

bool TGroupFillStyle::HandlesDataID(int32_t id) {
  switch (id) {
    case kOpacityDataID:
    case kFillKindDataID:
    case kFillRefDataID:
    case kFillFlag0DataID:
    case kFillFlag1DataID:
    case kFillFlag2DataID:
    case kTextureCommandDataID:
    case kTextureIndexDataID:
    case kGradientCommandDataID:
    case kGradientIndexDataID:
    case kTextureScaleXDataID:
    case kTextureScaleYDataID:
    case kTextureAngleDataID:
      return true;
    default:
      return false;
  }
}

void TGroupFillStyle::PublishData(TDataList& list, bool onlyExisting) const {
  PublishFillPart(GetValues(), list, onlyExisting);
}

std::unique_ptr<TData> TGroupFillStyle::GetDataItem(int32_t id) const {
  if (id != kFillRefDataID) return nullptr;
  return std::make_unique<TDataInt>(id, GetFillRef());
}

bool TGroupFillStyle::ApplyDataItem(const TData* item) {
  if (!item) return false;
  if (item->ID != kFillKindDataID) return ApplyFillPartItem(*item);
  int32_t kind = 0;
  int32_t ref = 0;
  // The reference is written only when the kind really changes. Choosing the present kind again
  // would otherwise replace the chosen colour, gradient or texture with the first item of that
  // kind.
  if (item->GetInt(kind) && kind != GetFillKind() && GroupFillRefOfKind(kind, ref)) SetInt(kFillRefSlot, ref);
  return true;
}

}  // namespace zn
