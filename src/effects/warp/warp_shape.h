#pragma once
// TWarpShape: the envelope warp engine. A warp bends artwork through a
// mapping of the normalised box (0, 0)-(200, 200), x to the right, y
// downwards, into its frame space; the frame (the block's object matrix)
// places that space in the document. The warp keeps its source outline
// (whose curves lie in the box), the box matrix SrcJtm that carries document
// points into the box, the rectangle it was fitted to and the warped result,
// built on demand and kept until invalidated.
//
// Its handles are edited through the parametric-shape drag protocol: only in
// the node-edit mode (3), picked within 8 screen pixels, the drag writing a
// working copy of the block that EndEdit hands back. Each warp gives its
// point map, its handles and what dragging them does.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "document/parametric/param_shape.h"
#include "effects/warp/warp_overlay.h"
#include "effects/warp/warp_params.h"
#include "geometry/curve/compound_geo.h"

namespace zn {

// The side of the normalised box.
inline constexpr float kWarpBoxSize = 200;

class TWarpShape : public TBlockShape {
 public:
  // ---- Source and result ----
  // Takes over Geo. A new source resets SrcJtm to the map of its bounds onto
  // the box (the identity without a source).
  void SetSource(TRef<TCompoundGeo> geo);
  // Takes over Geo as the warped result.
  void SetResult(TRef<TCompoundGeo> geo);
  TRef<TCompoundGeo> GetSource() const;
  TRef<TCompoundGeo> GetResult() const;
  bool HasResult() const;
  // The warped copy of the source, curve by curve, placed by the frame;
  // null without a source.
  TRef<TCompoundGeo> BuildWarped() const;
  // Builds the result when there is none. Painter threads may call it.
  void Update();
  void Invalidate();

  // ---- Mapping ----
  // Box point P in frame space, with the committed block.
  TPoint2D MapPoint(const TPoint2D& p) const { return MapWith(Block(), p); }
  // The same with the working copy of a running drag when UseDrag asks.
  TPoint2D MapPointWith(const TPoint2D& p, bool useDrag) const;
  // A document point bent by the warp: SrcJtm, the map, then the frame.
  TPoint2D MapDocPoint(const TPoint2D& p) const;
  // SrcJtm followed by the frame.
  virtual TAffineMatrix GetTransform() const;
  TAffineMatrix GetObjectMatrix() const { return GetPlacement(); }
  // The result's bounds (through M when given); empty without a result.
  TRect2D GetResultBounds(const IMatrix* m) const;

  // ---- Set-up and changes ----
  // Keeps R as SourceBounds and, for a proper rectangle, fits the frame and
  // size slots to it.
  void SetBounds(const TRect2D& r);
  virtual void LoadPreset(int32_t /*index*/) {}
  // The frame followed by M; the result is rebuilt on demand.
  void Transform(const IMatrix& m, bool plain) override;
  // Src's block (cloned), source, result, SrcJtm and SourceBounds.
  void AssignWarp(const TWarpShape& src);
  // A new warp of this warp's class equal to it.
  TRef<TWarpShape> CloneWarp() const;
  // Applies Changes to the block and rebuilds the result.
  void ApplyParamChanges(const TParamChanges* changes, bool redo);
  virtual int32_t GetKindCode() const = 0;
  // The icon name of the object list.
  virtual const char* GetIconName() const = 0;
  int32_t GetShapeKind() const override { return GetKindCode(); }

  // ---- Overlays ----
  // The node-edit overlay (kind 3): the warp's guide lines and handles, all
  // inactive.
  void GetOverlayLayer(int32_t kind, const TEditLayerCallback& callback, const IMatrix& view) override;
  // Kinds 1 and 2: the frame origin as a small square.
  void DrawHandles(uint8_t kind, TCanvasEx& canvas, const IMatrix& view) const override;

  int32_t Stamp = 0;
  TAffineMatrix SrcJtm;
  TRect2D SourceBounds{};

 protected:
  // Box point P mapped with Block into frame space.
  virtual TPoint2D MapWith(const TGeoParamObj& block, const TPoint2D& p) const = 0;
  // Fits the frame of the committed block to a proper rectangle R.
  virtual void FitTo(const TRect2D& r) = 0;
  // The frame of Block := the map of From onto To.
  static void FitFrame(TWarpParamObj& block, const TRect2D& from, const TRect2D& to);
  // Whether the drag's working copy feeds MapPointWith (the warps whose
  // preview grid bends).
  virtual bool PreviewsDrag() const { return false; }
  // The warp's guide lines and handles drawn from Block, handle Active
  // highlighted (-1: none).
  virtual void DrawOverlay(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active) const = 0;
  // Six rows and six columns of the box, mapped with Block, dotted.
  void DrawPreviewGrid(TWarpOverlayPen& pen, const TGeoParamObj& block) const;
  // Eleven rows and columns of the box as straight lines between their
  // mapped ends: the borders dotted in the active colour, the rest silver.
  void DrawStraightGrid(TWarpOverlayPen& pen, const TGeoParamObj& block) const;
  // The handles Indices of Block as squares, crosses (moving the warp) as
  // node crosses.
  void DrawNodes(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active,
                 std::initializer_list<int32_t> indices) const;
  // The drag's feedback is the overlay drawn from the working copy.
  bool DrawsDragOutline() const override { return false; }
  void DrawDragExtras(TCanvasEx& canvas, const IMatrix& view, const TGeoParamObj& block, int32_t handle,
                      const TWorkSpace& units) const override;
  // The handle numbers in hit-test order.
  virtual std::vector<int32_t> HitOrder() const = 0;
  void MapPointOut(const TPoint2D& p, TPoint2D& q) const { q = MapPoint(p); }
  // Only the node-edit mode reaches the handles.
  int32_t FindHandle(const TPoint2D& p, int32_t modeID, float scale) const override;
  // The envelope: the box's border mapped with Block, in frame space under
  // the block's frame.
  TGeoCurvePtr MakeCurveFrom(const TGeoParamObj& block) const override;
  // The node label and the handle's document point in Units.
  std::string NodeHint(int32_t index, const TWorkSpace& units) const;
  // The pointer of a drag in the committed frame's space.
  TPoint2D PointerInFrame(const TMouseData& mouse) const;

 private:
  TRef<TCompoundGeo> WarpCurves(const TCompoundGeo& source) const;
  // Guards the result against two painters building it at once.
  mutable std::mutex resultLock_;
  TRef<TCompoundGeo> source_;
  TRef<TCompoundGeo> result_;
};

// Hint texts: a number in its shortest form, a document point and an angle
// in the units handed in.
std::string WarpNumberText(float value);
std::string WarpPointText(const TWorkSpace& units, const TPoint2D& p);
std::string WarpAngleText(const TWorkSpace& units, float angle);

// A warp of class TShape with a block of class TBlock.
template <class TShape, class TBlock>
class TWarpOf : public TWarpShape {
 public:
  TWarpOf() : Params(std::make_unique<TBlock>()) {}

  TGeoParamObj* GetParams() const override { return Params.get(); }
  void SetParams(std::unique_ptr<TGeoParamObj> p) override {
    if (!dynamic_cast<TBlock*>(p.get())) return;  // another class: freed
    if (p.get() == Params.get()) {
      p.release();
      return;
    }
    Params.reset(static_cast<TBlock*>(p.release()));
  }
  TRef<TGeoShape> CreateOfClass() const override { return TRef<TGeoShape>::Adopt(new TShape()); }
  TBlock& Typed() const { return *Params; }

 protected:
  TGeoParamObj& Block() const override { return *Params; }
  TPoint2D MapWith(const TGeoParamObj& block, const TPoint2D& p) const override {
    return TShape::Map(static_cast<const TBlock&>(block), p);
  }
  TBlock* EditBlock() const { return static_cast<TBlock*>(EditParams.get()); }

  std::unique_ptr<TBlock> Params;
};

}  // namespace zn
