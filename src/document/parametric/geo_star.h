#pragma once
// TGeoStar: the parametric star in three modes: a regular polygon (0), a
// star whose inner points lie at a chosen ratio of the radius (1), and a
// chaos star (2) whose outer points lie at radii drawn from the block's
// stored seed, so that the same block always gives the same star. The
// figure is built on the unit circle, its corners rounded by radii kept
// relative to it; the placement's scales are its radii. Handles: 1 centre,
// 2 radius (turns the star with the pointer), 3 inner ratio (0, the first
// inner point, only marks the object).
#include "document/parametric/param_shape.h"
#include "document/parametric/shape_param_blocks.h"
#include "foundation/lcg_random.h"

namespace zn {

class TGeoStar final : public TParamShape<TGeoStar, TGeoParamStar> {
 public:
  // 30 polygon, 40 star, 50 chaos; 0 for another mode value.
  int32_t GetShapeKind() const override;
  int32_t GetIconIndex() const override;
  // Unless Plain or scale corners is set, the corner radii keep their size
  // on the page.
  void Transform(const IMatrix& m, bool plain) override;

  static TGeoCurvePtr MakeCurve(const TGeoParamStar& p);

  std::string GetHandleHint(int32_t index, const TWorkSpace& units) const override;

 protected:
  int32_t FindHandle(const TPoint2D& p, int32_t modeID, float scale) const override;
  bool GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const override;
  bool DrawsHandleMark(int32_t index, const TGeoParamObj& block) const override;
  bool HandleSnaps(int32_t index) const override { return index == 1; }
  bool MarksDraggedHandle() const override { return true; }
  void DragLocal(int32_t index, const TPoint2D& local, const TMouseData& mouse) override;
  void DragCreate(const TMouseData& mouse) override;
};

}  // namespace zn
