#pragma once
// TGeoMultiOutlineEffect: concentric contours around the source
// (multi-outline, kind 4, behind it) or inside it (multi-inline, kind 5, in
// front of it), a first distance away and then a fixed step apart. The mode
// makes them alternating filled bands (0), stroked outlines (1) or stacked
// filled shapes whose colours run from the first to the second colour (2).
//
// Slots: 0 join style, 1 fill reference (first colour), 2 first distance,
// 3 step (0.05 of the size reference), 4 number of steps (3), 5 mode,
// 6 second colour.
#include "effects/engine/geo_effect.h"

namespace zn {

class TGeoMultiOutlineEffect final : public TGeoEffect {
 public:
  enum : int32_t {
    kSlotJoin = 0,
    kSlotFill = 1,
    kSlotFirst = 2,
    kSlotStep = 3,
    kSlotCount = 4,
    kSlotMode = 5,
    kSlotSecondFill = 6
  };
  static constexpr int32_t kParamTypeID = 4;
  static constexpr int32_t kSlots = 7;
  // The most steps a stored record may ask for.
  static constexpr int32_t kMaxCount = 100;
  static constexpr uint32_t kDefaultFill = 0x100080FF;
  static constexpr uint32_t kDefaultSecondFill = 0x10F0F0FF;

  TGeoMultiOutlineEffect(TRef<TCompoundGeo> source, bool isInline);

  int32_t GetEffectKind() const override { return IsInline ? kEffectMultiInline : kEffectMultiOutline; }
  TRef<TGeoEffect> Clone() const override;
  void ScaleBy(float factor) override;
  void SetDefaultParams() override;
  void GetPropList(TDataList& list) override;
  bool SetPropData(const TData& data) override;
  int32_t GetStackSide() const override { return IsInline ? 1 : -1; }
  // The contours behind the source for the outline form; the source first
  // for the inline form and when there are no contours.
  TRef<TCompoundGeo> GetCombinedGeometry() override { return CombineWithSource(!GetResult() || GetStackSide() >= 0); }
  int32_t GetHitPriority() const override { return 4; }
  bool ParamsInRange() const override;
  // The colour of contour K (1 to the count) in the colour run: the first
  // colour for K = 1, the second for the last, gamma-weighted between.
  uint32_t RunColor(int32_t k) const;

  const bool IsInline;

 protected:
  TRef<TCompoundGeo> BuildResult() override;
  // No handles: the dotted frame of the source bounds.
  std::unique_ptr<TVectorLayer> MakeHandleLayer(const IMatrix& view) override;
};

}  // namespace zn
