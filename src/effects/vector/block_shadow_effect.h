#pragma once
// TGeoBlockShadowEffect: one filled curve behind the source, in two forms
// fixed at creation.
// - Block shadow (kind 2): the source grown by the outline distance and
//   swept towards an offset point while it keeps its size or shrinks (the
//   far-end scale), like a solid block seen in perspective.
// - Drop shadow (kind 3): the union of the source moved by the offset.
// Both cut away a gap around the source. Offsets are fractions of a size
// reference: the block's of its grown bounds, the drop's SizeRef.
//
// Slots: 0 join style, 1 fill reference, 2 gap (0.01 of the size
// reference), 3 outline distance (0.02, block form), 4 vertical offset
// (0.25), 5 horizontal offset (0.25), 6 far-end scale (1, block form).
#include "effects/engine/geo_effect.h"

namespace zn::weld {
class TGeoWelder;
}

namespace zn {

class TGeoBlockShadowEffect final : public TGeoEffect {
 public:
  enum : int32_t {
    kSlotJoin = 0,
    kSlotFill = 1,
    kSlotGap = 2,
    kSlotDistance = 3,
    kSlotVertOffset = 4,
    kSlotHorzOffset = 5,
    kSlotFarScale = 6
  };
  static constexpr int32_t kParamTypeID = 2;
  static constexpr int32_t kSlotCount = 7;

  TGeoBlockShadowEffect(TRef<TCompoundGeo> source, bool isDrop);

  int32_t GetEffectKind() const override { return IsDrop ? kEffectDropShadow : kEffectBlockShadow; }
  TRef<TGeoEffect> Clone() const override;
  void ScaleBy(float factor) override;
  void SetDefaultParams() override;
  void GetPropList(TDataList& list) override;
  bool SetPropData(const TData& data) override;
  int32_t GetStackSide() const override { return -1; }
  TRef<TCompoundGeo> GetCombinedGeometry() override { return CombineWithSource(false); }
  int32_t GetHitPriority() const override { return 4; }
  bool ParamsInRange() const override;

  const bool IsDrop;

  // ---- Handles (block_shadow_handles.cpp) ----
  // 2 the gap handle above the source, 3 the offset handle at the centre of
  // the far end; then the block form's frames (10 to 17 of the grown
  // source, 20 to 27 of the far end) or the drop form's frame of the moved
  // source (10 to 17); -1.
  int32_t HitTestHandle(const TPoint2D& p, float scale) override;
  // The document position of handle 1 to 4 (outline, gap, offset, far
  // corner) under the drag block with FromDrag; (0, 0) without a source.
  TPoint2D HandlePos(int32_t index, bool fromDrag) const;

 protected:
  TRef<TCompoundGeo> BuildResult() override;
  int32_t FillSlot() const override { return kSlotFill; }
  // Every slot but the fill.
  uint32_t ReshapeMask() const override { return 0x7D; }
  uint32_t ResultColor() const override;
  void DragHandle(const TMouseData& event) override;
  std::unique_ptr<TVectorLayer> MakeHandleLayer(const IMatrix& view) override;
  std::unique_ptr<TVectorLayer> MakeDragLayer(const IMatrix& view) override;
  std::unique_ptr<TVectorLayer> MakeHoverLayer(int32_t handle, const IMatrix& view) override;
  bool DescribeHandle(int32_t handle, THandleText& text) override;

 private:
  // The handle class of a code: 1 outline, 2 gap, 3 offset, 4 scale; 0.
  int32_t HandleClass(int32_t code) const;
  // The source bounds grown by the outline distance (block form only).
  TRect2D GrownBounds(const TParamObj& block) const;
  // Where the shadow's far end lies: the grown bounds through the block
  // transform, or the drop form's moved source bounds.
  TRect2D FarBounds(const TParamObj& block) const;
  // The size reference the offsets are fractions of.
  float OffsetSizeRef(const TParamObj& block) const;
  void DrawFrames(THandlePainter& painter, const TParamObj& block) const;
  void DrawHandle(THandlePainter& painter, int32_t cls, bool fromDrag, bool hot) const;
  TRef<TCompoundGeo> BuildBlock();
  TRef<TCompoundGeo> BuildDrop();
  // A cut away by the gap offset G; null when nothing remains.
  static TGeoCurvePtr CutByGap(weld::TGeoWelder& welder, TGeoCurvePtr a, const TGeoCurve& g);
};

}  // namespace zn
