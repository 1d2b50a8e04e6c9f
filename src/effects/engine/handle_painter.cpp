/*
 * Draws handles and frames into one overlay layer. The constructor opens painting on a new layer,
 * the drawing calls bring points to view pixels and widen the drawn area, and Finish closes the
 * painting and gives the layer away. A painter therefore serves for one layer, with Finish as its
 * last call.
 */
#include "effects/engine/handle_painter.h"

#include "document/parametric/geo_shape.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/transformed_bounds.h"
#include "platform/rect_ops.h"

namespace zn {
namespace {

constexpr int32_t kLayerMargin = 8;

}  // namespace

// The view is kept by reference and must outlive the painter. canvas_ is taken from layer_, so
// layer_ has to stay declared before it.
THandlePainter::THandlePainter(int32_t layerID, const TAffineMatrix& placement, const IMatrix& view)
    : placement_(placement),
      view_(view),
      layer_(std::make_unique<TVectorLayer>(layerID, kLayerInBase)),
      canvas_(layer_->BeginPaintEx({})) {}

TPoint2D THandlePainter::LocalToView(const TPoint2D& p) const {
  return view_.TransformPt(AffineTransformPt(placement_, p));
}

void THandlePainter::Polyline(std::initializer_list<TPoint2D> points, bool closed) {
  bool first = true;
  for (const TPoint2D& p : points) {
    canvas_.DrawToF(p, first);
    canvas_.IncludePointF(p);
    first = false;
  }
  // A single point has nothing to close; four corners get a fifth call back to the first.
  if (closed && points.size() > 1) canvas_.DrawToF(*points.begin(), false);
}

void THandlePainter::Frame(const TRect2D& r) {
  const TTransformedBounds c = AffineTransformRect(placement_, r);
  // The corners already went through the placement, so only the view is applied here.
  Polyline({DocToView(c[0]), DocToView(c[1]), DocToView(c[2]), DocToView(c[3])}, true);
}

void THandlePainter::Segment(const TPoint2D& a, const TPoint2D& b) {
  Polyline({LocalToView(a), LocalToView(b)}, false);
}

void THandlePainter::Square(const TPoint2D& p, int32_t r) {
  canvas_.DrawSquareF(p, r);
  canvas_.IncludePointF(p);
}

void THandlePainter::Circle(const TPoint2D& p, int32_t r) {
  canvas_.DrawCircleF(p, r);
  canvas_.IncludePointF(p);
}

void THandlePainter::Cross(const TPoint2D& p, int32_t s) {
  canvas_.DrawCrossF(p, s);
  canvas_.IncludePointF(p);
}

void THandlePainter::Text(const TPoint2D& p, const std::string& text, TColor32 colour) {
  canvas_.XorTextOutF(p, text, colour);
}

void THandlePainter::Curve(const TGeoCurve& curve, const TAffineMatrix& local) {
  // Order matters: local map, then placement, then view.
  const TRef<IMatrix> map = AffineToIMatrix(AffineConcat(AffineConcat(local, placement_), IMatrixToAffine(view_)));
  DrawShapeOutline(canvas_, curve, *map);
}

std::unique_ptr<TVectorLayer> THandlePainter::Finish() {
  const TRect drawn = canvas_.DrawnArea();
  layer_->EndPaintEx();
  // Tested before the margin is added, since a grown rectangle would no longer equal kNoDrawnArea.
  if (drawn == kNoDrawnArea) return nullptr;
  layer_->Bounds = InflateRect(drawn, kLayerMargin, kLayerMargin);
  return std::move(layer_);
}

}  // namespace zn
