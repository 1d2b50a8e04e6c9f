#pragma once
// TGeoLogo: the engine of a 3-D logo object. It owns the extrusion
// (T3DLogo) and the logo's parameter block, pushes the parameters into the
// extrusion and rebuilds what changed, paints the result, publishes and
// applies the logo's properties, and lets the user turn the logo and move
// its light by dragging two handles in the node-edit mode.
//
// Apply and Paint may run on painter threads; they hold the engine's own
// lock, so two painters never rebuild the same logo at once.
#include <cstdint>
#include <memory>
#include <mutex>

#include "drawing/shapes/editing_interfaces.h"
#include "effects/logo3d/logo_extrude.h"
#include "effects/logo3d/logo_params.h"
#include "foundation/data/param_changes.h"
#include "geometry/matrix_obj.h"

class QPainter;

namespace zn {

class IznLinkObj;
class IEditMode;
class TData;
class TDataList;
class TEditStateData;
class TVectorLayer;
struct TFocusInfo;
struct TMouseData;

inline constexpr int32_t kLogoObjKind = 700;
// Handle ids.
inline constexpr int32_t kLogoRotateHandle = 1;
inline constexpr int32_t kLogoLightHandle = 2;
// Overlay layers: the edit overlay, the highlighted handle, and the layer
// cleared at the end of a drag.
inline constexpr int32_t kLogoOverlayLayer = 100;
inline constexpr int32_t kLogoDragLayer = 101;
inline constexpr int32_t kLogoHandleLayer = 1063;
// Result bit of EndDrag: a change record waits to be applied.
inline constexpr uint8_t kLogoDragChanged = 4;

class TGeoLogo {
 public:
  TGeoLogo();
  ~TGeoLogo();
  TGeoLogo(const TGeoLogo&) = delete;
  TGeoLogo& operator=(const TGeoLogo&) = delete;

  // Takes a new outline (document space); the extrusion is built by the
  // next Apply.
  void SetOutline(const TCompoundGeo* geo);
  // Pushes the committed parameters into the extrusion; rebuilds the faces
  // when a parameter that shapes them changed, builds missing compounds and
  // places them by Matrix.
  bool Apply();

  void SetParams(std::unique_ptr<TGeoLogo3DParam> params);
  // Defaults into the drag copy when there is one, else into Params.
  void ResetParams();
  int32_t GetInt(int32_t slot) const { return Params->GetInt(slot); }
  float GetFloat(int32_t slot) const { return Params->GetFloat(slot); }
  // Into the drag copy when there is one, else into Params.
  void SetInt(int32_t slot, int32_t v) { EditParams().SetInt(slot, v); }
  void SetFloat(int32_t slot, float v) { EditParams().SetFloat(slot, v); }

  void BeginParamsCopy();
  // The copy becomes Params, and the extrusion follows.
  void CommitParamsCopy();
  void DropParamsCopy() { DragParams.reset(); }
  // Params to DragParams; null unless both exist and differ.
  std::unique_ptr<TParamChanges> CreateParamChanges() const;
  void ApplyParamChanges(const TParamChanges* changes, bool redo);

  // A built-in RGB reference gives its colour (alpha 255); another
  // reference its display colour through the owning object's document, 0
  // when there is none.
  uint32_t ResolveColour(int32_t ref) const;
  int32_t GetFillRef() const { return GetInt(kLogoSideFill); }
  // Gradients and textures are refused (and ignored).
  void SetFillRef(int32_t ref);
  uint8_t GetRebuilt() const { return Logo->Rebuilt; }

  // Screen-space bounds of the faces (of the source before the first build).
  TRect2D GetLocalBounds() const;
  TRect2D GetFullBounds() const { return Logo->GetFullBounds(); }
  // Document bounds of the faces.
  TRect2D GetBounds() const;
  // 2 when P lies within the faces' screen bounds, else 0.
  uint8_t HitTest(const TPoint2D& p) const;

  void PublishProps(TDataList& list) const;
  bool ApplyProp(const TData& data);
  static bool HandlesProp(int32_t id);

  // Shadow (only for an unbent logo with a light), side walls and front,
  // as placed by Placement (in place of Matrix) and mapped by Map (document
  // to device); Outline strokes every face in red.
  void Paint(QPainter& painter, const TAffineMatrix& placement, const IMatrix* map, bool outline);

  // ---- Handles (geo_logo_handles.cpp) ----
  TVec3 LightVector(bool preview) const;
  // The document point of the logo-space point (X, Y, Z) under the
  // committed or the dragged parameters.
  TPoint2D ProjectParam(bool preview, float x, float y, float z) const;
  TPoint2D HandlePos(int32_t kind, bool preview) const;
  // The handle within 8 Tolerance of P (the rotate handle on a tie); -1.
  int32_t HitHandle(const TPoint2D& p, float tolerance) const;
  static bool LightAngles(const TVec3& v, float& azimuth, float& elevation);
  // Only in the node-edit mode (3): starts dragging the handle under the
  // pointer on a copy of the parameters.
  bool BeginDrag(IEditMode* mode, const TMouseData& mouse);
  void DragTo(const TMouseData& mouse);
  // kLogoDragChanged with Changes when the drag changed the parameters; the
  // copy is dropped, the caller's undo record applies Changes.
  uint8_t EndDrag(const TMouseData& mouse, std::unique_ptr<TParamChanges>& changes);

  // ---- Overlays (geo_logo_overlay.cpp), drawn through the view matrix ----
  // Axes, the bent bounding box, the light handle (light mode 2) and the
  // rotate handle, under the committed or the dragged parameters.
  std::unique_ptr<TVectorLayer> EditOverlay(const IMatrix& view, bool preview) const;
  std::unique_ptr<TVectorLayer> BoxOverlay(const IMatrix& view) const;
  // The handle drawn plain and highlighted; null for no handle.
  std::unique_ptr<TVectorLayer> HandleLayer(const IMatrix& view, int32_t handle) const;
  // The edit overlay in the node-edit mode, else the box.
  void GetHintLayer(int32_t mode, const TEditLayerCallback& callback, const IMatrix& view) const;
  static void EnumLayerIDs(const TEditLayerCallback& callback);
  // The highlighted handle under the pointer with its caption, in the
  // node-edit mode; null elsewhere.
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t mode, const TMouseData& mouse, const IMatrix& view) const;

  IznLinkObj* Link = nullptr;
  std::unique_ptr<T3DLogo> Logo;
  std::unique_ptr<TGeoLogo3DParam> Params;
  std::unique_ptr<TGeoLogo3DParam> DragParams;
  TAffineMatrix Matrix;
  std::unique_ptr<TEditStateData> Drag;

 private:
  TGeoLogo3DParam& EditParams() { return DragParams ? *DragParams : *Params; }
  const TGeoLogo3DParam& ParamsFor(bool preview) const { return preview && DragParams ? *DragParams : *Params; }
  std::mutex guard_;
  // The matrix the built faces were last placed by.
  TAffineMatrix placedMatrix_;
  bool placed_ = false;
};

}  // namespace zn
