#pragma once
// TGeoSoftShadowEffect: the engine of the four raster effects that lie
// behind their objects: soft shadow (kind 6), glow (7), fire (9) and
// reflection (10). Each builds one premultiplied 32-bit raster of its
// source (a shadow's, glow's or fire's shape; a reflection mirrors the
// group's other objects as painted) in a frame of its own (raster_frame.h), keeps it until a slot that
// shapes it changes, and paints it moved by an offset relative to the size
// reference.
//
// Slots (27, shared with the shading): 0 and 1 offset X and Y (relative),
// 2 resolution code, 3 palette scale / glow strength / spark density /
// fade start, 4 colour / fade curve, 5 faint colour / fade end, 6 softness
// / glow size / flame softness, 7 seed (fire), 8 exponent / flame
// quantity, 9 flame height, 10 column width.
//
// Threads: the raster is built by whichever thread paints first (the
// background painter's worker for the views), under the engine's own lock,
// and stops at the surface's abort flag; the GUI thread only measures and
// drops it.
#include <atomic>
#include <mutex>

#include "effects/engine/geo_effect.h"
#include "effects/raster/raster_frame.h"
#include "foundation/bitmap/bitmap32.h"

namespace zn {

// A built raster and the frame it was built in; painters hold a reference.
struct TEffectRaster : TRefObj {
  TBitmap32 Bitmap;
  TRasterFrame Frame;
};

class TGeoSoftShadowEffect final : public TGeoEffect {
 public:
  enum : int32_t {
    kSlotOffsetX = 0,
    kSlotOffsetY = 1,
    kSlotResolution = 2,
    kSlotScale = 3,
    kSlotColor = 4,
    kSlotFaint = 5,
    kSlotSoftness = 6,
    kSlotSeed = 7,
    kSlotExponent = 8,
    kSlotFlameHeight = 9,
    kSlotColumnWidth = 10,
  };
  static constexpr int32_t kParamTypeID = 6;
  static constexpr int32_t kSlotCount = 27;

  TGeoSoftShadowEffect(TRasterKind kind, TRef<TCompoundGeo> source);

  TRasterKind GetRasterKind() const { return kind_; }
  int32_t GetEffectKind() const override;
  TRef<TGeoEffect> Clone() const override;
  void SetDefaultParams() override;
  bool ParamsInRange() const override;
  void GetPropList(TDataList& list) override;
  bool SetPropData(const TData& data) override;
  // The glow's colour is its fill; the other kinds have none.
  bool GetFill(int32_t& fillRef) const override;
  bool SetFill(int32_t fillRef) override;

  int32_t GetStackSide() const override { return -1; }
  int32_t GetHitPriority() const override;
  void Invalidate() override;
  // The raster's frame moved by the offset; the source bounds when no frame
  // can be laid out; the empty rectangle without source.
  TRect2D GetLocalBounds() override;
  // Whether the built raster is at least faintly opaque (alpha above 7)
  // under P; false before the raster is built.
  bool HitTest(const TAffineMatrix& at, const TPoint2D& p, float scale) override;
  void Paint(QPainter& painter, const TAffineMatrix& at, const IMatrix* matrix, bool wireframe,
             const std::atomic<uint8_t>* abort, bool useCache) override;

  // The raster, built through At when missing; null when there is none or
  // the build was aborted.
  TRef<TEffectRaster> GetRaster(const TAffineMatrix& at, const std::atomic<uint8_t>* abort = nullptr);
  // The raster's pixels (0, 0), (w, 0) and (0, h) in document coordinates
  // under At; false without raster.
  bool GetRasterPlacement(const TAffineMatrix& at, TRef<TEffectRaster>& raster, TTriPoints& corners);

  // ---- Handles (soft_shadow_handles.cpp) ----
  // 3 the offset handle at the centre of the moved raster, else the frame
  // of the moved softness rectangle: 10 to 13 its edges (they drag the
  // offset too), 14 to 17 its corners (they drag the softness); -1.
  int32_t HitTestHandle(const TPoint2D& p, float scale) override;
  // The document position of the offset handle under the drag block with
  // FromDrag.
  TPoint2D HandlePos(bool fromDrag) const;
  // The source bounds grown by the softness on every side (local).
  TRect2D SoftnessRect(const TParamObj& block) const;
  // Adds the cursor over the raster to the hovered handle's feedback;
  // nothing during a drag.
  std::unique_ptr<TFocusInfo> GetFocusInfo(const TMouseData& event, const IMatrix& view) override;

 protected:
  // Slots 2 to 10 shape the raster; the offsets only move it.
  uint32_t ReshapeMask() const override { return 0x7FC; }
  void DragHandle(const TMouseData& event) override;
  std::unique_ptr<TVectorLayer> MakeHandleLayer(const IMatrix& view) override;
  std::unique_ptr<TVectorLayer> MakeDragLayer(const IMatrix& view) override;
  std::unique_ptr<TVectorLayer> MakeHoverLayer(int32_t handle, const IMatrix& view) override;
  bool DescribeHandle(int32_t handle, THandleText& text) override;
  // The pointer over the raster where it is clearly visible.
  bool HitsBody(const TMouseData& event) override;

 private:
  // The raster's alpha under document point P placed by At; -1 outside it
  // or before it is built.
  int32_t AlphaAt(const TAffineMatrix& at, const TPoint2D& p);
  // The offset of Block in local units.
  TPoint2D OffsetOf(const TParamObj& block) const;
  void DragOffset();
  void DragSoftness(int32_t handle);
  // The offset handle and the moved source bounds, or the softness frame.
  void DrawOffsetHandle(THandlePainter& painter, bool fromDrag, bool hot) const;
  void DrawSoftnessFrame(THandlePainter& painter, const TParamObj& block, bool hot) const;
  // Raster pixels to local coordinates with the offset added.
  TAffineMatrix PaintMatrix(const TRasterFrame& frame) const;
  bool LayoutFrame(TRasterFrame& frame) const;
  // The kind's pixels into Raster (cleared, of the frame's size).
  bool BuildPixels(TEffectRaster& raster, const TAffineMatrix& at, const std::atomic<uint8_t>* abort);
  // The group's other children through At, as painted (reflections).
  void PaintSiblings(TEffectRaster& raster, const TAffineMatrix& at);
  // The source curves filled opaque white: the source holds the group's
  // sources and the curves of its vector effects.
  void FillSourceMask(TEffectRaster& raster) const;

  const TRasterKind kind_;
  mutable std::mutex rasterLock_;
  TRef<TEffectRaster> raster_;
};

}  // namespace zn
