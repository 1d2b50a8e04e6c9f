#pragma once
// TGroupFillStyle: the fill of a page, group or other container object, for
// the container as a whole (its children take it through the default fill
// reference). The fill part of the shape style without a line and without
// cached curves: a parameter block of 9 slots, clear by default. The fill
// flags also carry the group mode (bits 6..7) and an option of effect
// groups (bit 8).
#include <array>
#include <cstdint>
#include <memory>

#include "foundation/data/shared_obj.h"
#include "geometry/fill/base_fill_style.h"

namespace zn {

using TGroupFillStyleValues = std::array<int32_t, kFillPartSlotCount>;
static_assert(sizeof(TGroupFillStyleValues) == 36);

class TGroupFillStyle : public TBaseFillStyle {
 public:
  static constexpr int32_t kTypeID = 10209;

  TGroupFillStyle();

  void GetDefaultValues(TParamStream& values) const override;
  std::unique_ptr<TParamObj> Clone() const override;

  // All 9 slots; setting marks nothing.
  TGroupFillStyleValues GetValues() const;
  void SetValues(const TGroupFillStyleValues& values);
  // A new style with Style's values (the defaults for null).
  static std::unique_ptr<TGroupFillStyle> CloneValues(const TGroupFillStyle* style);
  // CloneValues held by an owning shared object.
  TRef<ISharedObj> MakeSharedCopy() const;

  // 0..3, bits 6..7 of the fill flags; setting keeps the other bits.
  int32_t GetGroupMode() const;
  void SetGroupMode(int32_t mode);
  bool GetGroupOption8() const;
  void SetGroupOption8(bool value);

  static bool HandlesDataID(int32_t id);
  // The fill part: 10209 (always inserted), 10210, 100335, 100466, 1391, and
  // the gradient or texture items.
  void PublishData(TDataList& list, bool onlyExisting) const;
  // A new integer item for 10210; null for every other ID.
  std::unique_ptr<TData> GetDataItem(int32_t id) const;
  // Takes 10209 (a new kind gets its first item, without placement; true
  // whatever the value), 10210, 100111, 100129, 1391, 100275, 100338 and
  // 100339; false for other IDs and for values that cannot be read as the
  // item's type.
  bool ApplyDataItem(const TData* item);
};

}  // namespace zn
