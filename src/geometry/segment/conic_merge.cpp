/*
 * Two independent ways to find the control point and weight of one conic standing for a conic and
 * the line after it. One balances arc length and area, the other matches a shoulder point; both
 * leave W untouched when they give up.
 */
#include "geometry/segment/conic_merge.h"

#include <cmath>

#include "geometry/conic/conic_utils.h"

namespace zn {

void ExtendConicToPoint(const TPoint2D& p0, const TPoint2D& c, const TPoint2D& p2, const TPoint2D& p3, float& w,
                        TPoint2D& newCtrl) {
  newCtrl = c;
  const double conicLen = ConicLengthTo(p0, c, p2, 1, w);
  const double total = conicLen + VecLength(VecSub(p3, p2));
  if (total <= 1e-20) return;
  // The old end point's parameter on the new conic, by arc length.
  const double x = conicLen / 2 / total;
  const double ux = static_cast<double>(c.X) - p0.X, uy = static_cast<double>(c.Y) - p0.Y;
  auto dotU = [&](const TPoint2D& p) {
    return ux * (static_cast<double>(p.X) - p0.X) + uy * (static_cast<double>(p.Y) - p0.Y);
  };
  const double legSqr = ux * ux + uy * uy;
  const double den = 8 * x * (1 - x) * legSqr;
  if (std::fabs(den) < 1e-10) return;
  // S puts the old curve's weight-1 midpoint (P0 + 2C + P2) / 4 at parameter X of the new one,
  // compared along the leg only. With P3 = P2, X is 1/2 and S is 1, so C stays.
  const double s = (2 * legSqr + dotU(p2) - 4 * x * x * dotU(p3)) / den;
  newCtrl = {static_cast<float>(p0.X + s * ux), static_cast<float>(p0.Y + s * uy)};
  // W must still be the old weight here.
  const double area = static_cast<double>(ConicArea(p0, c, p2, w)) + EdgeArea(p2, p3) + EdgeArea(p3, p0);
  w = AreaToWeight(area, TriangleArea(p0, newCtrl, p3));
}

void FitConicByShoulder(const TPoint2D& p0, const TPoint2D& c, const TPoint2D& p2, const TPoint2D& p3, float& w,
                        float& t, TPoint2D& newCtrl) {
  constexpr float kMinMeet = 0.1f;
  newCtrl = c;
  t = ConicParamOfDirection(p0, c, p2, VecSub(p3, p0), w);
  if (!(t > 0)) return;
  const TPoint2D m = VecLerp(p0, p3, 0.5f);
  const TPoint2D shoulder = ConicPoint(p0, c, p2, t, w);
  float u, v;
  if (!LinesIntersectParams(p0, c, m, shoulder, u, v) || u < kMinMeet || !(v > kMinMeet)) return;
  newCtrl = VecLerp(m, shoulder, v);
  w = WeightFromShoulder(p0, newCtrl, p3, shoulder);
}

}  // namespace zn
