#pragma once
// TGeoOutlineEffect (kind 1): a filled ring around the source, or inside it
// (inward), between the offset contours at the outline distance and at the
// inset distance. Without an inset the ring is the whole offset shape,
// drawn behind the source when outward and in front of it when inward.
//
// Slots: 0 join style, 1 fill reference, 2 inset distance (0 = none),
// 3 outline distance (default 0.02 of the size reference), 4 inward.
#include "effects/engine/geo_effect.h"

namespace zn {

class TGeoOutlineEffect final : public TGeoEffect {
 public:
  enum : int32_t { kSlotJoin = 0, kSlotFill = 1, kSlotInset = 2, kSlotDistance = 3, kSlotInward = 4 };
  static constexpr int32_t kParamTypeID = 1;
  static constexpr int32_t kSlotCount = 5;

  explicit TGeoOutlineEffect(TRef<TCompoundGeo> source);

  int32_t GetEffectKind() const override { return kEffectOutline; }
  TRef<TGeoEffect> Clone() const override;
  void ScaleBy(float factor) override;
  void SetDefaultParams() override;
  void GetPropList(TDataList& list) override;
  bool SetPropData(const TData& data) override;
  int32_t GetStackSide() const override { return GetBool(kSlotInward) ? 1 : -1; }
  int32_t GetHitPriority() const override { return 4; }
  bool ParamsInRange() const override;

 protected:
  TRef<TCompoundGeo> BuildResult() override;
  int32_t FillSlot() const override { return kSlotFill; }
};

}  // namespace zn
