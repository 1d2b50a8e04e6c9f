/*
 * Maps, moves, measures and merges boxes that may be rotated or skewed. A box is held either as
 * three points, with the fourth corner derived, or as a closed outline of four corners in
 * perimeter order plus a repeat of the first. TriPointsToBounds turns the first form into the
 * second. Code that changes an outline has to keep its fifth point equal to its first.
 */
#include "geometry/transformed_bounds.h"
#include "geometry/single_rounding.h"

#include <cmath>
#include <numbers>

#include "foundation/general_utils.h"

namespace zn {
namespace {

// P1 + P2 - P0: the fourth corner of the parallelogram.
TPoint2D FourthCorner(const TTriPoints& t) {
  return {RoundToSingle(static_cast<double>(t.P1.X) + t.P2.X - t.P0.X), RoundToSingle(static_cast<double>(t.P1.Y) + t.P2.Y - t.P0.Y)};
}

TRect2D BoundingRectOf(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c, const TPoint2D& d) {
  return RectIncludePt(RectIncludePt(RectFromPts(a, b), c), d);
}

}  // namespace

TTriPoints AffineTransformTriPoints(const TAffineMatrix& m, const TTriPoints& t) {
  return {AffineTransformPt(m, t.P0), AffineTransformPt(m, t.P1), AffineTransformPt(m, t.P2)};
}

TTransformedBounds AffineTransformRect(const TAffineMatrix& m, const TRect2D& r) {
  const TPoint2D first = AffineTransformPt(m, {r.Left, r.Top});
  return {first, AffineTransformPt(m, {r.Right, r.Top}), AffineTransformPt(m, {r.Right, r.Bottom}),
          AffineTransformPt(m, {r.Left, r.Bottom}), first};
}

TTransformedBounds AffineTransformBounds(const TAffineMatrix& m, const TTransformedBounds& b) {
  const TPoint2D first = AffineTransformPt(m, b[0]);
  return {first, AffineTransformPt(m, b[1]), AffineTransformPt(m, b[2]), AffineTransformPt(m, b[3]), first};
}

TTriPoints TriPointsOffset(const TTriPoints& t, const TPoint2D& d) {
  return {VecAdd(t.P0, d), VecAdd(t.P1, d), VecAdd(t.P2, d)};
}

TTriPoints TriPointsRotate(const TTriPoints& t, const TPoint2D& center, float angle) {
  auto rotate = [&](const TPoint2D& p) { return VecAdd(center, VecRotate(VecSub(p, center), angle)); };
  return {rotate(t.P0), rotate(t.P1), rotate(t.P2)};
}

// P2 is the neighbour of P0, not the corner opposite it, so the derived corner goes between P1 and
// P2. P0 (0,0), P1 (4,0), P2 (0,2) give (0,0), (4,0), (4,2), (0,2), (0,0).
TTransformedBounds TriPointsToBounds(const TTriPoints& t) { return {t.P0, t.P1, FourthCorner(t), t.P2, t.P0}; }

TRect2D TriPointsBoundingRect(const TTriPoints& t) { return BoundingRectOf(t.P0, t.P1, t.P2, FourthCorner(t)); }

TPoint2D TriPointsCenter(const TTriPoints& t) {
  const double x0 = t.P0.X, y0 = t.P0.Y;
  return {RoundToSingle(x0 + (t.P1.X - x0) / 2 + (t.P2.X - x0) / 2), RoundToSingle(y0 + (t.P1.Y - y0) / 2 + (t.P2.Y - y0) / 2)};
}

// Points are compared pairwise, so the same box with P1 and P2 exchanged does not normally match.
bool SameTriPoints(const TTriPoints& a, const TTriPoints& b) {
  return AlmostZero(DistSqr(a.P0, b.P0)) && AlmostZero(DistSqr(a.P1, b.P1)) && AlmostZero(DistSqr(a.P2, b.P2));
}

TRect2D BoundsRect(const TTransformedBounds& b) { return BoundingRectOf(b[0], b[1], b[2], b[3]); }

void BoundsToPointArray(const TTransformedBounds& b, TPoint2DArray& pts) { pts.assign(b.begin(), b.end()); }

bool PtInBounds(const TPoint2D& p, const TTransformedBounds& b) {
  return PtInPolygon(std::span<const TPoint2D>(b.data(), 4), p.X, p.Y);
}

void InflateBounds(TTransformedBounds& b, float d) {
  if (AlmostZero(d)) return;
  // Outward direction of corner i: the sum of its two edges, pointing away.
  TPoint2D outward[4];
  // All directions are computed before any corner moves, because each one reads both neighbours.
  for (int i = 0; i < 4; ++i) {
    const TPoint2D& prev = b[(i + 3) % 4];
    const TPoint2D& next = b[(i + 1) % 4];
    outward[i] = {RoundToSingle((static_cast<double>(b[i].X) - prev.X) - (static_cast<double>(next.X) - b[i].X)),
                  RoundToSingle((static_cast<double>(b[i].Y) - prev.Y) - (static_cast<double>(next.Y) - b[i].Y))};
  }
  // In a rectangle the four vectors are equally long, so one factor serves every corner. For a
  // square of side 2 and d = 1, the vector at (0,0) is (-2,-2), k is 0.5 and the corner moves to
  // (-1,-1).
  const float k = SafeDivide(RoundToSingle(d * std::numbers::sqrt2), VecLength(outward[0]));
  for (int i = 0; i < 4; ++i) b[i] = VecAdd(b[i], VecScale(outward[i], k));
  b[4] = b[0];
}

void AddTransformedBounds(const TTransformedBounds& b, TTransformedBoundsArray& arr) {
  if (!arr.empty()) {
    TTransformedBounds& last = arr.back();
    constexpr float kLineTolerance = 1e-5f;
    // The new box must start on the edge where the last one ends, and both long sides must run on
    // straight. Boxes spanning x 0 to 3 and 3 to 5 at equal height then become one from 0 to 5.
    if (AlmostZero(DistSqr(last[1], b[0])) && AlmostZero(DistSqr(last[2], b[3])) &&
        PtNearLine(last[0], b[1], b[0], kLineTolerance) && PtNearLine(last[3], b[2], b[3], kLineTolerance)) {
      // Corners 0, 3 and 4 stay put, so the outline remains closed.
      last[1] = b[1];
      last[2] = b[2];
      return;
    }
  }
  arr.push_back(b);
}

}  // namespace zn
