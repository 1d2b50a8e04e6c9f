#include "geometry/fill/base_fill_style.h"

#include <algorithm>

#include "foundation/data/data.h"
#include "foundation/data/data_list.h"
#include "geometry/fill/fill_data_ids.h"
#include "geometry/fill/fill_kinds.h"

namespace zn {

int32_t TBaseFillStyle::GetFillKind() const { return zn::GetFillKind(GetFillRef()); }

TAffineMatrix TBaseFillStyle::GetFillMatrix() const {
  return {GetFloat(kFillMatrixSlot),     GetFloat(kFillMatrixSlot + 1), GetFloat(kFillMatrixSlot + 2),
          GetFloat(kFillMatrixSlot + 3), GetFloat(kFillMatrixSlot + 4), GetFloat(kFillMatrixSlot + 5)};
}

void TBaseFillStyle::SetFillMatrix(const TAffineMatrix& m) {
  const float values[] = {m.DX, m.DY, m.M11, m.M12, m.M21, m.M22};
  for (int32_t i = 0; i < 6; ++i) SetFloat(kFillMatrixSlot + i, values[i]);
}

void TBaseFillStyle::SetFillFlag(int32_t bit, bool value) {
  const int32_t flags = GetFillFlags();
  SetInt(kFillFlagsSlot, value ? flags | 1 << bit : flags & ~(1 << bit));
}

int32_t TBaseFillStyle::TransparencyOfOpacity(int32_t opacity) {
  return static_cast<int32_t>(std::clamp<int64_t>(255 - int64_t{opacity}, 0, 255));
}

bool TBaseFillStyle::ApplyFillRefItem(int32_t id, int32_t value, int32_t& ref) {
  switch (id) {
    case kFillRefDataID:
      ref = value;
      return true;
    case kTextureIndexDataID:
      ref = kTextureFillRef | (value & kFillIndexMask);
      return true;
    case kGradientIndexDataID:
      ref = kGradientFillRef | (value & kFillIndexMask);
      return true;
    default:
      return false;
  }
}

void TBaseFillStyle::PublishFillPart(std::span<const int32_t> slots, TDataList& list, bool onlyExisting) {
  const int32_t ref = slots[kFillRefSlot];
  const int32_t flags = slots[kFillFlagsSlot];
  const auto flag = [flags](int32_t bit) { return (flags >> bit & 1) != 0; };
  const int32_t kind = zn::GetFillKind(ref);
  list.SetInt(kFillKindDataID, kind, false);
  list.SetInt(kFillRefDataID, ref, onlyExisting);
  list.SetBool(kLineModeDataID, flag(kLineModeBit), onlyExisting);
  list.SetBool(kFillFlag5DataID, flag(kFillFlag5Bit), onlyExisting);
  list.SetInt(kOpacityDataID, 255 - slots[kTransparencySlot], onlyExisting);
  if (kind == fkGradient) {
    list.SetInt(kGradientIndexDataID, ref & kFillIndexMask, onlyExisting);
  } else if (kind == fkTexture) {
    list.SetInt(kTextureIndexDataID, ref & kFillIndexMask, onlyExisting);
    list.SetBool(kFillFlag0DataID, flag(kFillFlag0Bit), onlyExisting);
    if (flag(kFillFlag0Bit)) {
      list.SetBool(kFillFlag1DataID, flag(kFillFlag1Bit), onlyExisting);
      list.SetBool(kFillFlag2DataID, flag(kFillFlag2Bit), onlyExisting);
    }
  }
}

bool TBaseFillStyle::ApplyFillPartItem(const TData& item) {
  int32_t value = 0;
  bool on = false;
  switch (item.ID) {
    case kOpacityDataID:
      if (!item.GetInt(value)) return false;
      SetInt(kTransparencySlot, TransparencyOfOpacity(value));
      return true;
    case kFillRefDataID:
    case kTextureIndexDataID:
    case kGradientIndexDataID: {
      if (!item.GetInt(value)) return false;
      int32_t ref = GetFillRef();
      ApplyFillRefItem(item.ID, value, ref);
      SetInt(kFillRefSlot, ref);
      return true;
    }
    case kFillFlag0DataID:
    case kFillFlag1DataID:
    case kFillFlag2DataID:
      if (!item.GetBool(on)) return false;
      SetFillFlag(item.ID == kFillFlag0DataID ? kFillFlag0Bit : item.ID == kFillFlag1DataID ? kFillFlag1Bit : kFillFlag2Bit,
                  on);
      return true;
    default:
      return false;
  }
}

}  // namespace zn
