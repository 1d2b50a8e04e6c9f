#pragma once
// TGeoBox: the parametric rectangle. A box of a base size placed by a
// matrix, its corners round, concave round or chamfered by one radius, and
// an optional inner border that makes it a frame. Local space is the base
// rectangle (0, 0)-(W, H); the centre the shape reports is the placement's
// origin, the corner (0, 0). Handles: 1 centre (only in node editing), 2
// inner border, 3 corner radius (0, the middle of the first edge, only
// marks the object).
#include "document/parametric/param_shape.h"
#include "document/parametric/shape_param_blocks.h"

namespace zn {

class TGeoBox final : public TParamShape<TGeoBox, TGeoParamBox> {
 public:
  int32_t GetShapeKind() const override { return 10; }
  int32_t GetIconIndex() const override;
  // 10145: the corner radius.
  std::unique_ptr<TData> GetPropData(int32_t id) const override;
  void Transform(const IMatrix& m, bool plain) override;

  // The outline of P: round corners (or none) through the corner rounder,
  // the concave and chamfered styles through MakeStyledCornerCurve.
  static TGeoCurvePtr MakeCurve(const TGeoParamBox& p);
  // The concave (style 1) or chamfered (style 2) box; null when the corner
  // circles would swallow it.
  static TGeoCurvePtr MakeStyledCornerCurve(const TGeoParamBox& p);

  std::string GetHandleHint(int32_t index, const TWorkSpace& units) const override;

 protected:
  int32_t FindHandle(const TPoint2D& p, int32_t modeID, float scale) const override;
  bool GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const override;
  bool MarksDraggedHandle() const override { return true; }
  void DrawDragExtras(TCanvasEx& canvas, const IMatrix& view, const TGeoParamObj& block, int32_t handle,
                      const TWorkSpace& units) const override;
  void DrawFocusExtras(TCanvasEx& canvas, const IMatrix& view, int32_t handle, const TWorkSpace& units) const override;
  void DragLocal(int32_t index, const TPoint2D& local, const TMouseData& mouse) override;
  void DragCreate(const TMouseData& mouse) override;
};

}  // namespace zn
