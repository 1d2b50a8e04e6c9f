#pragma once
// TGeoArrow: the parametric block arrow. Its outline runs from the middle
// of the tail over the nodes A (tail corner), B (shaft meets head), C
// (barb) and D (tip) and back over the mirror images of C, B and A. The
// nodes are fractions of the base size (x from the tail, y from the centre
// line y = H/2), so the arrow keeps its proportions when resized. Handles:
// 0 the tail middle (moves the arrow), 1 to 4 the nodes A to D.
#include "document/parametric/param_shape.h"
#include "document/parametric/shape_param_blocks.h"

namespace zn {

class TGeoArrow final : public TParamShape<TGeoArrow, TGeoParamArrow> {
 public:
  int32_t GetShapeKind() const override { return 11; }
  int32_t GetIconIndex() const override;
  // The tip radius stays as it is; the corner radius follows the size when
  // scale corners is set.
  void Transform(const IMatrix& m, bool plain) override;

  static TGeoCurvePtr MakeCurve(const TGeoParamArrow& p);

  std::string GetHandleHint(int32_t index, const TWorkSpace& units) const override;

 protected:
  int32_t FindHandle(const TPoint2D& p, int32_t modeID, float scale) const override;
  bool GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const override;
  bool DrawsHandleMark(int32_t /*index*/, const TGeoParamObj& /*block*/) const override { return true; }
  void SetFeedbackPen(TCanvasEx& canvas, bool create, bool centre) const override;
  uint8_t CreationLevel() const override { return kLayerInBase; }
  bool HandleMovesShape(int32_t index) const override;
  void DragLocal(int32_t index, const TPoint2D& local, const TMouseData& mouse) override;
  void DragCreate(const TMouseData& mouse) override;
};

}  // namespace zn
