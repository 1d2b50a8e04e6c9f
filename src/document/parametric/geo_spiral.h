#pragma once
// TGeoSpiral: the parametric spiral. A band of a given width winds a given
// number of turns from an inner radius out to the unit circle, evenly spaced
// (Archimedean) or with spacing that grows with the radius (logarithmic);
// the placement's scales are its radii. The band is the spiral and its copy
// moved outward by the band width, joined at both ends. Handles: 1 centre,
// 2 radius, 3 inner radius, 4 band width (0, the outer end, only marks the
// object); in node editing a press anywhere on the outline drags the band
// width.
#include "document/parametric/param_shape.h"
#include "document/parametric/shape_param_blocks.h"

namespace zn {

class TGeoSpiral final : public TParamShape<TGeoSpiral, TGeoParamSpiral> {
 public:
  int32_t GetShapeKind() const override { return 21; }
  int32_t GetIconIndex() const override;
  void Transform(const IMatrix& m, bool plain) override;

  // The band of P; null when the makers give no spiral.
  static TGeoCurvePtr MakeCurve(const TGeoParamSpiral& p);

  std::string GetHandleHint(int32_t index, const TWorkSpace& units) const override;

 protected:
  int32_t FindHandle(const TPoint2D& p, int32_t modeID, float scale) const override;
  bool GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const override;
  bool DrawsHandleMark(int32_t index, const TGeoParamObj& block) const override;
  bool HandleSnaps(int32_t index) const override { return index == 1; }
  void DrawDragExtras(TCanvasEx& canvas, const IMatrix& view, const TGeoParamObj& block, int32_t handle,
                      const TWorkSpace& units) const override;
  void DragLocal(int32_t index, const TPoint2D& local, const TMouseData& mouse) override;
  void DragCreate(const TMouseData& mouse) override;

 private:
  void DragRadius(const TPoint2D& local);
  void DragBandWidth();
};

}  // namespace zn
