#pragma once
// TGeoCircle: the parametric ellipse. One block makes a full ellipse, a
// ring, a pie slice, a ring segment or an open arc; the figure is built of
// exact conic arcs on the unit circle and placed by the block's placement,
// so radius x and y are its scales. Handles: 1 centre, 2 radius, 3 inner
// border, 4 start angle, 5 end angle (0, the start point, only marks the
// object).
#include "document/parametric/param_shape.h"
#include "document/parametric/shape_param_blocks.h"

namespace zn {

class TGeoCircle final : public TParamShape<TGeoCircle, TGeoParamCircle> {
 public:
  int32_t GetShapeKind() const override { return 20; }
  // Circle or ring for a full figure, pie or arc for a part.
  int32_t GetIconIndex() const override;
  void Transform(const IMatrix& m, bool plain) override;

  // Start and end angle (almost) equal, or a whole turn apart.
  bool IsFullCircle() const;
  // An inner border strictly between 0 and 1.
  bool HasInnerBorder() const;

  // The outline of P; an open arc when P is solid and not closed.
  static TGeoCurvePtr MakeCurve(const TGeoParamCircle& p);
  // The open form: the arc alone, never filled nor closed.
  static TGeoCurvePtr MakeArcCurve(const TGeoParamCircle& p);

  std::string GetHandleHint(int32_t index, const TWorkSpace& units) const override;

 protected:
  int32_t FindHandle(const TPoint2D& p, int32_t modeID, float scale) const override;
  bool GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const override;
  bool DrawsHandleMark(int32_t index, const TGeoParamObj& block) const override;
  bool HandleSnaps(int32_t index) const override { return index == 1; }
  bool MarksDraggedHandle() const override { return true; }
  bool ShowsRepoFeedback() const override;
  void DragLocal(int32_t index, const TPoint2D& local, const TMouseData& mouse) override;
  void DragCreate(const TMouseData& mouse) override;

 private:
  void DragStartAngle(const TPoint2D& local, const TMouseData& mouse);
  void DragEndAngle(const TPoint2D& local, const TMouseData& mouse);
  void DragCorners();
};

}  // namespace zn
