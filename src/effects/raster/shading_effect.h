#pragma once
// TGeoTintMapEffect: the shading effect (kind 8). An optional outline band
// grows the shape outward in a colour of its own, the rim is bevelled
// inward (inset width) and outward (outline width) along an edge profile,
// and two lights shade it. The shading is a tint layer painted above the
// object, clipped to the grown outline, so it works on any fill.
//
// Slots (27): 0 resolution code (kept), 1 bump smoothing, 2 and 4 the
// packed light directions, 3 and 5 their intensities, 6 surface brightness,
// 7 diffuse share, 8 highlight strength, 9 gloss, 10 a colour (kept),
// 11 band colour, 12 inset width, 13 outline width, 14 vector flag, 15 (not
// used), 16 to 19 bump mapping, 20 to 23 reflection, 24 and 25 the packed
// edge profile, 26 its height scale. The bump and reflection textures are
// texture fill references of the owner's document.
//
// Threads: the tint layer is made by whichever thread paints (the
// background painter's worker for the views) under the engine's lock, and
// kept for repaints at the same zoom; a repaint after scrolling moves it.
#include <atomic>
#include <mutex>

#include "effects/engine/geo_effect.h"
#include "effects/raster/bump_surface.h"
#include "effects/raster/dist_map32.h"
#include "effects/raster/reflection_map.h"
#include "foundation/bitmap/byte_map.h"

namespace zn {

class TGeoTintMapEffect final : public TGeoEffect {
 public:
  enum : int32_t {
    kSlotResolution = 0,
    kSlotBumpSmoothing = 1,
    kSlotLight1 = 2,
    kSlotIntensity1 = 3,
    kSlotLight2 = 4,
    kSlotIntensity2 = 5,
    kSlotBrightness = 6,
    kSlotDiffuse = 7,
    kSlotHighlight = 8,
    kSlotGloss = 9,
    kSlotColor = 10,
    kSlotBandColor = 11,
    kSlotInset = 12,
    kSlotOutline = 13,
    kSlotVectorFlag = 14,
    kSlotBump = 16,
    kSlotBumpTexture = 17,
    kSlotBumpTile = 18,
    kSlotBumpHeight = 19,
    kSlotReflection = 20,
    kSlotReflectTexture = 21,
    kSlotReflectivity = 22,
    kSlotReflectAmount = 23,
    kSlotProfileA = 24,
    kSlotProfileB = 25,
    kSlotProfileHeight = 26,
  };
  static constexpr int32_t kParamTypeID = 6;
  static constexpr int32_t kSlotCount = 27;

  explicit TGeoTintMapEffect(TRef<TCompoundGeo> source);

  int32_t GetEffectKind() const override { return kEffectShading; }
  TRef<TGeoEffect> Clone() const override;
  void SetDefaultParams() override;
  bool ParamsInRange() const override;
  void ScaleBy(float factor) override;
  void GetPropList(TDataList& list) override;
  bool SetPropData(const TData& data) override;
  int32_t GetStackSide() const override { return 1; }
  // Unless the vector flag (slot 14) is set, the grown outline counts as
  // artwork: it is handed to welding and cutting.
  bool IsVectorKind() const override { return !GetBool(kSlotVectorFlag); }
  void Invalidate() override;
  // The band colour, then the bump and reflection textures while they are
  // switched on.
  void EnumFills(const std::function<void(int32_t)>& report) const override;
  void ReplaceFill(const std::function<int32_t(int32_t)>& map) override;
  // Slots 17 and 21 as ExportTextureRef gives them.
  std::unique_ptr<TParamObj> MakeSaveParams() const override;
  // A library texture named by slot 17 or 21 (bump or reflection on) is
  // taken into the owner's document and the slot names it there.
  void AttachTextures() override;
  // A texture reference as other documents read it: a document's texture
  // becomes the library item it came from (itself when it came from no
  // library item); library items stay; anything else, or without an
  // owner, -1.
  int32_t ExportTextureRef(int32_t ref) const;
  // The source bounds grown by a positive outline width.
  TRect2D GetLocalBounds() override;
  bool HitTest(const TAffineMatrix& at, const TPoint2D& p, float scale) override;
  void Paint(QPainter& painter, const TAffineMatrix& at, const IMatrix* matrix, bool wireframe,
             const std::atomic<uint8_t>* abort, bool useCache) override;

  // The bevel's distance map of the welded source through Matrix (local to
  // pixels) on a W x H raster, with the filled shape in Mask; false without
  // source, for an empty raster, or when aborted. The welded outline runs
  // one way round whatever way the sources were drawn, so the inset always
  // lies inside.
  bool BuildDistanceMap(const TAffineMatrix& matrix, int32_t width, int32_t height, TByteMap& mask,
                        std::unique_ptr<TDistMap32>& map, const std::atomic<uint8_t>* abort = nullptr);
  // The shading for output at Scale pixels per unit (at most 5000 pixels a
  // side) under At: the tint layer, the document corners of its pixels
  // (0, 0), (w, 0) and (0, h), the outline it is clipped to and the band
  // (null without one), all in document coordinates. False without an
  // outline or for one of almost no width or height.
  bool RenderToImage(const TAffineMatrix& at, float scale, TTriPoints& corners, std::unique_ptr<TBitmap32>& bitmap,
                     TGeoCurvePtr& clip, TGeoCurvePtr& band);
  // The band's screen colour.
  uint32_t BandColor() const;
  // The tint layer of a distance map, its normals tilted by Bump and
  // mirroring Refl (either null: none); null when aborted or too small.
  std::unique_ptr<TBitmap32> ShadeTintLayer(const TDistMap32& map, const TByteMap& mask, const TBumpSurface* bump,
                                            const TReflectionMap* refl,
                                            const std::atomic<uint8_t>* abort = nullptr) const;
  // The relief of the bump texture for a W x H raster whose outer bounds
  // lie at Outer (pixels), at view scale Scale; null while bump mapping is
  // off or its texture cannot be had.
  std::unique_ptr<TBumpSurface> BuildBumpSurface(int32_t width, int32_t height, const TRect2D& outer,
                                                 float scale) const;
  // The reflection texture fitted to Outer (pixels); null while the
  // reflection is off, of no amount, or its texture cannot be had.
  std::unique_ptr<TReflectionMap> BuildReflectionMap(const TRect2D& outer) const;

  // ---- Handles (shading_handles.cpp) ----
  // The nearest of 1 the outline handle, 2 the inset handle, 3 and 4 the
  // lights within reach of P; -1.
  int32_t HitTestHandle(const TPoint2D& p, float scale) override;
  // The document position of handle 1 to 4 under the drag block with
  // FromDrag; Scale moves the inset handle aside along its edge.
  TPoint2D HandlePos(int32_t index, bool fromDrag, float scale) const;

 protected:
  // The outline grown by a positive outline width, in the band colour;
  // none without an outline band.
  TRef<TCompoundGeo> BuildResult() override;
  void DragHandle(const TMouseData& event) override;
  std::unique_ptr<TVectorLayer> MakeHandleLayer(const IMatrix& view) override;
  std::unique_ptr<TVectorLayer> MakeDragLayer(const IMatrix& view) override;
  std::unique_ptr<TVectorLayer> MakeHoverLayer(int32_t handle, const IMatrix& view) override;
  bool DescribeHandle(int32_t handle, THandleText& text) override;

 private:
  // Sets the outline (handle 1) or inset (2) width from the dragged handle.
  void DragWidth(int32_t handle, float scale);
  void DragLight(int32_t slot, const TMouseData& event);
  // "Outline:" or "Inset:", Separator, the width and its percentage.
  std::string WidthText(bool outline, const char* separator) const;
  void DrawHandle(THandlePainter& painter, int32_t index, bool fromDrag, bool hot, float scale) const;
  // The bounds, the lights' circle (when Circle) and the handles; Dragged
  // is highlighted.
  void DrawOverlay(THandlePainter& painter, bool fromDrag, int32_t dragged, float scale) const;
  // The welded source grown by a positive outline width, and the band
  // between the two; rebuilt when the source or the width changes.
  struct TCurves : TRefObj {
    TGeoCurvePtr Welded;
    TGeoCurvePtr Outer;
    TGeoCurvePtr Band;
    float Width = 0;
  };
  // The last tint layer and where it was painted, for repaints at the same
  // scale.
  struct TTintLayer : TRefObj {
    TBitmap32 Bitmap;
    float Scale = 0;
    TRect2D DeviceRect;   // the outer curve's device bounds when made
    TRect2D VisibleRect;  // what the layer covers
    bool IsFull = false;
  };
  TRef<TCurves> GetCurves();
  // Paint's work: the band, then the tint layer (kept for repaints with
  // UseCache) clipped to the grown outline.
  void PaintBandAndTint(QPainter& painter, const TAffineMatrix& draw, const std::atomic<uint8_t>* abort,
                        bool useCache);
  TRef<TTintLayer> MakeLayer(const TAffineMatrix& draw, const TRect2D& deviceRect, const TRect2D& visible,
                             const std::atomic<uint8_t>* abort);

  mutable std::mutex lock_;
  TRef<TCurves> curves_;
  TRef<TTintLayer> layer_;
};

}  // namespace zn
