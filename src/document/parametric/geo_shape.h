#pragma once
// TGeoShape: a parametric shape. It describes one figure entirely by a
// parameter block, builds the figure's outline as a curve on demand (cached
// in a shared geometry until a change frees it), publishes and takes its
// parameters as properties, records changes between two shapes of one class,
// and lets the user reshape it by dragging handles or create it by dragging
// out a new one.
//
// The base gives the defaults of every operation (no block, no geometry, no
// handles); TParamShape below holds the block and runs the common drag
// protocol, and each concrete shape gives its curve and its handles.
#include <cstdint>
#include <memory>
#include <string>

#include "document/edit/edit_state_data.h"
#include "document/parametric/geo_param_obj.h"
#include "drawing/overlay/focus_info.h"
#include "drawing/shapes/editing_interfaces.h"
#include "foundation/release_obj.h"
#include "geometry/curve/shared_geo.h"

namespace zn {

class TCanvasEx;
class TData;
class TDataList;
class TParamChanges;
class TWorkSpace;

// Layers of a shape's drag and overlays.
enum : int32_t {
  kShapeFeedbackLayer = 403,  // the outline being dragged, the selected outline
  kShapeRepoLayer = 404,      // the size feedback of a creation drag
  kShapeHighlightLayer = 1063,
  kShapeHintLayer = 1064,
};

// Drag kinds kept in the edit state.
enum : int32_t { kShapeHandleDrag = 1, kShapeCreateDrag = 2 };
// BeginEdit flag: the drag creates a new shape.
inline constexpr uint8_t kShapeEditCreate = 0x08;
// EndEdit results: the shape changed; a new object is to be made.
inline constexpr uint8_t kShapeEditChanged = 0x04;
inline constexpr uint8_t kShapeEditNewObject = 0x80;

// How a handle is marked on screen.
enum class THandleMark : uint8_t { Cross, Square, Circle };

// What a concrete shape tells about one of its handles.
struct THandleInfo {
  TPoint2D Point;  // document point
  THandleMark Mark = THandleMark::Square;
  uint8_t HitCode = 2;  // 3 for a centre handle
  std::string Caption;
  // Whether the focus on it shows the highlighted mark.
  bool Highlight = true;
};

class TGeoShape : public TRefObj {
 public:
  ~TGeoShape() override;

  // ---- Parameters ----
  virtual TGeoParamObj* GetParams() const { return nullptr; }
  // Takes P. A shape keeps a block of its own class; any other is freed.
  virtual void SetParams(std::unique_ptr<TGeoParamObj> p);
  // A new shape of this shape's class with its defaults.
  virtual TRef<TGeoShape> CreateOfClass() const;
  virtual int32_t GetIconIndex() const { return -1; }
  virtual int32_t GetShapeKind() const { return 0; }

  // Frees the cached geometry and keeps G.
  void SetGeometry(std::unique_ptr<TSharedGeo> g);
  // Src's block (cloned) and geometry (shared).
  void Assign(const TGeoShape& src);
  // Assign (when Src is given), then a clear change mask.
  void AssignClean(const TGeoShape* src);
  void SetChangeMask(uint32_t mask);
  uint32_t GetChangeMask() const;
  // 0 when either block is missing or nothing differs; else the old mask of
  // the comparison when both masks agree, -1 when not (blocks of different
  // length).
  int32_t CompareParams(const TGeoShape* other) const;
  virtual uint8_t GetEditFlags(int32_t flag) const { return flag != 0 ? 7 : 0; }
  // The change from this shape's values (old) to Other's (new); null when a
  // block is missing or nothing differs.
  std::unique_ptr<TParamChanges> CreateChanges(const TGeoShape* other) const;
  // Applies Changes to the block and rebuilds the geometry.
  void ApplyChanges(const TParamChanges* changes, bool redo);

  // ---- Properties ----
  virtual std::unique_ptr<TData> GetPropData(int32_t /*id*/) const { return nullptr; }
  virtual bool HandlesProp(int32_t /*id*/) const { return false; }
  virtual bool ApplyProp(const TData& /*data*/) { return false; }
  virtual void PublishProps(TDataList& /*list*/, bool /*onlyExisting*/) const {}

  // ---- Geometry ----
  void EnsureGeometry();
  void FreeGeometry();
  bool HasGeometry() const { return Geometry != nullptr; }
  const TSharedGeo* GetGeometry() const { return Geometry.get(); }
  // The cached curve's local bounds; empty without geometry.
  TRect2D GetCurveBounds() const;
  // The cached curve's matrix applied to (0, 0); (0, 0) without geometry.
  virtual TPoint2D GetCenter() const;
  // The curve's bounds after its matrix and then M (when given); empty
  // without geometry. Does not build.
  TRect2D GetBounds(const IMatrix* m) const;
  virtual TAffineMatrix GetPlacement() const { return {}; }
  virtual void BuildGeometry() {}
  virtual void Transform(const IMatrix& /*m*/, bool /*plain*/) {}
  virtual TRect2D GetEditBounds() const { return kEmptyCurveBounds; }

  // ---- Handle drags ----
  // The drag's on-canvas texts are written in Units, which outlives it.
  virtual bool BeginEdit(IEditMode* /*mode*/, uint8_t /*flags*/, const TMouseData& /*mouse*/,
                         const TWorkSpace& /*units*/) {
    return false;
  }
  virtual uint8_t TrackEdit(const TMouseData& /*mouse*/) { return 0; }
  virtual uint8_t EndEdit(const TMouseData& /*mouse*/, std::unique_ptr<TGeoParamObj>& newParams) {
    newParams.reset();
    return 0;
  }
  // Kind 1: a small square at handle 0; kind 2: the adjustment handles.
  virtual void DrawHandles(uint8_t /*kind*/, TCanvasEx& /*canvas*/, const IMatrix& /*view*/) const {}
  virtual bool CanEdit(int32_t /*mode*/, uint8_t /*shift*/, const TMouseData& /*mouse*/) const { return true; }
  // Kind 3: the selected outline with its handle marks as layer 403.
  virtual void GetOverlayLayer(int32_t /*kind*/, const TEditLayerCallback& /*callback*/, const IMatrix& /*view*/) {}
  virtual void ClearOverlayLayer(const TEditLayerCallback& /*callback*/) {}
  // The focus on the handle under the pointer; its texts written in Units.
  virtual std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t /*modeID*/, uint8_t /*shift*/, const TMouseData& /*mouse*/,
                                                   const IMatrix& /*view*/, const TWorkSpace& /*units*/) {
    return nullptr;
  }
  // The hint balloon of the handle under the pointer, its values written
  // in Units.
  virtual std::unique_ptr<TLayerObject> CreateHandleHint(int32_t /*modeID*/, const TRect& /*r*/,
                                                         const TMouseData& /*mouse*/, const IMatrix& /*view*/,
                                                         const TWorkSpace& /*units*/) {
    return nullptr;
  }

  // The pen of a dragged outline: not-xor, solid, RGB(0, 100, 255).
  static void SetHandlePen(TCanvasEx& canvas);
  // The size feedback (layer 404) of the running drag for GetEditBounds,
  // its lengths in Units; null without a drag or for empty bounds.
  std::unique_ptr<TVectorLayer> CreateRepoLayer(const TWorkSpace& units) const;
  // Within 1/32 turn of an eighth turn the angle is drawn to it: fully in
  // the inner part of that window, blending back towards its edge.
  static float SnapAngle(float a);

  // The running drag; null outside one.
  const TEditStateData* GetEditState() const { return EditState.get(); }

 protected:
  std::unique_ptr<TSharedGeo> Geometry;
  std::unique_ptr<TEditStateData> EditState;
};

// The elements of M as an affine matrix.
TAffineMatrix ViewAffine(const IMatrix& m);
// A new shape of Src's class made equal to it.
TRef<TGeoShape> CloneShape(const TGeoShape& src);

// Draws a handle mark at document point P: cross 6 (8 highlighted), square
// or circle -2 (-3 highlighted), pen mode not, blue; P joins the drawn area.
void DrawHandleMark(TCanvasEx& canvas, const IMatrix& view, const TPoint2D& p, THandleMark mark, bool highlighted);
// Draws Curve's outline through View in the canvas's present pen; its hull
// joins the drawn area.
void DrawShapeOutline(TCanvasEx& canvas, const TGeoCurve& curve, const IMatrix& view);

}  // namespace zn
