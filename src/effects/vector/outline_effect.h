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
  // The ring first, inward or not.
  TRef<TCompoundGeo> GetCombinedGeometry() override { return CombineWithSource(false); }
  int32_t GetHitPriority() const override { return 4; }
  bool ParamsInRange() const override;

  // ---- Handles (outline_handles.cpp) ----
  // 1 the outline handle and 2 the inset handle (the middles of the top
  // edges of the outline and inset bounds), else 10 to 17 the frame of the
  // outline bounds and 20 to 27 that of the inset bounds; -1.
  int32_t HitTestHandle(const TPoint2D& p, float scale) override;
  // The document position of handle 1 or 2, under the drag block with
  // FromDrag; (0, 0) without a source.
  TPoint2D HandlePos(int32_t index, bool fromDrag) const;

 protected:
  TRef<TCompoundGeo> BuildResult() override;
  int32_t FillSlot() const override { return kSlotFill; }
  // A drag of the outline handles sets the outline distance, of the inset
  // handles the inset distance; with Shift the ring keeps its width.
  void DragHandle(const TMouseData& event) override;
  std::unique_ptr<TVectorLayer> MakeHandleLayer(const IMatrix& view) override;
  std::unique_ptr<TVectorLayer> MakeDragLayer(const IMatrix& view) override;
  std::unique_ptr<TVectorLayer> MakeHoverLayer(int32_t handle, const IMatrix& view) override;
  bool DescribeHandle(int32_t handle, THandleText& text) override;
  bool HitsBody(const TMouseData& event) override { return HitTest(Placement, {event.X, event.Y}, event.Scale); }

 private:
  // The source bounds grown by the distance of Slot in Block (shrunk when
  // inward).
  TRect2D RingBounds(const TParamObj& block, int32_t slot) const;
  void DrawHandle(THandlePainter& painter, int32_t index, bool hot) const;
};

}  // namespace zn
