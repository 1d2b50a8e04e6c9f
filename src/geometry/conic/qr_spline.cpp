#include "geometry/conic/qr_spline.h"

#include <algorithm>
#include <cmath>

#include "geometry/conic/conic_proximity.h"
#include "geometry/solvers/root_solver.h"

namespace zn {

TQRSpline::TQRSpline(const TPoint2D& aStart, const TPoint2D& aControl, const TPoint2D& aEnd, float aWeight)
    : Weight(aWeight), EndPt(aEnd), CtrlPt(aControl), StartPt(aStart) {
  if (MakesLine(aStart, aControl, aEnd, aWeight)) {
    CtrlPt = VecLerp(aStart, aEnd, 0.5f);
    IsLine = true;
    Weight = 0;
  }
  UpdateImplicit();
}

bool TQRSpline::MakesLine(const TPoint2D& aStart, const TPoint2D& aControl, const TPoint2D& aEnd, float aWeight) {
  return aWeight < 0.01f || PtDistSqr(aControl, aStart) == 0 || PtDistSqr(aControl, aEnd) == 0;
}

TQRSpline TQRSpline::Clone() const {
  TQRSpline copy(StartPt, CtrlPt, EndPt, Weight);
  copy.Area = Area;
  copy.IsLine = IsLine;
  return copy;
}

void TQRSpline::UpdateImplicit() {
  ConicImplicitCoeffs(StartPt, CtrlPt, EndPt, Weight, ImplicitA, ImplicitB, ImplicitC, ImplicitD, ImplicitE);
  TurnAngle = VecAngleBetween(VecSub(CtrlPt, StartPt), VecSub(EndPt, CtrlPt));
  if (IsLine)
    Area = 0;
  else if (Weight == 1)
    // The parabola's exact two thirds of the control triangle, taken
    // directly rather than as the difference of two shoelace terms.
    Area = static_cast<float>(TriangleArea(StartPt, CtrlPt, EndPt) * (2.0 / 3));
  else
    Area = TriangleArea(StartPt, CtrlPt, EndPt) * AreaFactor(Weight);
}

TPoint2D TQRSpline::PointAt(float t) const {
  return IsLine ? VecLerp(StartPt, EndPt, t) : ConicPoint(StartPt, CtrlPt, EndPt, t, Weight);
}

TPoint2D TQRSpline::TangentAt(float t) const {
  return IsLine ? VecSub(EndPt, StartPt) : ConicDeriv(StartPt, CtrlPt, EndPt, t, Weight);
}

TPoint2D TQRSpline::SecondDerivAt(float t) const {
  return IsLine ? TPoint2D{} : ConicDeriv2(StartPt, CtrlPt, EndPt, t, Weight);
}

double TQRSpline::CurvatureAt(float t) const {
  if (IsLine || Weight == 0) return 0;
  const TPoint2D d1 = TangentAt(t);
  const TPoint2D d2 = SecondDerivAt(t);
  const double cross = static_cast<double>(d2.X) * d1.Y - static_cast<double>(d1.X) * d2.Y;
  const double speed = std::sqrt(static_cast<double>(d1.X) * d1.X + static_cast<double>(d1.Y) * d1.Y);
  const double speedCubed = speed * speed * speed;
  if (speedCubed == 0 || speedCubed > 1000000 * std::fabs(cross)) return 0;
  return cross / speedCubed;
}

TPoint2D TQRSpline::GetStartTangent() const {
  if (PtDistSqr(EndPt, StartPt) > 250000 * PtDistSqr(CtrlPt, StartPt)) return VecSub(EndPt, StartPt);
  return VecSub(CtrlPt, StartPt);
}

TPoint2D TQRSpline::GetEndTangent() const {
  if (PtDistSqr(StartPt, EndPt) > 250000 * PtDistSqr(CtrlPt, EndPt)) return VecSub(StartPt, EndPt);
  return VecSub(CtrlPt, EndPt);
}

float TQRSpline::GetSplitParam() const { return ConicSplitParam(StartPt, CtrlPt, EndPt, Weight); }

float TQRSpline::LengthTo(float t) const {
  if (IsLine) return t * VecLength(VecSub(EndPt, StartPt));
  return ConicLengthTo(StartPt, CtrlPt, EndPt, t, Weight);
}

float TQRSpline::GetLength(float t0, float t1) const {
  if (IsLine) return VecLength(VecSub(EndPt, StartPt)) * (t1 - t0);
  return ConicLength(StartPt, CtrlPt, EndPt, t0, t1, Weight);
}

float TQRSpline::ParamAtLength(float len, float tol) const {
  const float total = GetLength(0, 1);
  if (!(total > len) || total == 0) return 1;
  float t = len / total;
  if (IsLine) return t;
  // Newton steps, kept inside the bracket [lo, hi] that holds the answer. The
  // speed of a conic of large weight (or one that doubles back on itself)
  // varies so much that a free step flies past an end, and a result clamped
  // there would cut nothing off (dashing would never get on); a step that
  // leaves the bracket halves it instead.
  constexpr int32_t kMaxSteps = 40;
  float lo = 0, hi = 1;
  for (int32_t step = 0; step < kMaxSteps; ++step) {
    const float err = GetLength(0, t) - len;
    if (std::fabs(err) < tol) break;
    (err < 0 ? lo : hi) = t;
    const float speed = VecLength(TangentAt(t));
    float next = speed < 1e-10f ? lo : t - err / speed;
    if (!(next > lo && next < hi)) next = lo + (hi - lo) / 2;
    if (next == t) break;
    t = next;
  }
  return t;
}

float TQRSpline::SplitAtLength(std::optional<TQRSpline>& first, std::optional<TQRSpline>& second, float len,
                               float tol) const {
  first.reset();
  second.reset();
  const float total = GetLength(0, 1);
  if (!(total > len)) {
    first.emplace(StartPt, CtrlPt, EndPt, Weight);
    return len - total;
  }
  const float t = ParamAtLength(len, tol);
  if (IsLine) {
    const TPoint2D m = PointAt(t);
    first.emplace(StartPt, m, m, 0.0f);
    second.emplace(m, m, EndPt, 0.0f);
    return 0;
  }
  TPoint2D a0, a1, a2, b0, b1, b2;
  float wa, wb;
  ConicSplit(StartPt, CtrlPt, EndPt, t, Weight, a0, a1, a2, b0, b1, b2, wa, wb);
  first.emplace(a0, a1, a2, wa);
  second.emplace(b0, b1, b2, wb);
  return 0;
}

float TQRSpline::NearestParam(const TPoint2D& p, float& distSqr) const {
  if (!IsLine) return ConicNearestParam(StartPt, CtrlPt, EndPt, Weight, p, 0.001f, distSqr);
  const float t = std::clamp(LineProjectParam(StartPt, EndPt, p), 0.0f, 1.0f);
  distSqr = PtDistSqr(PointAt(t), p);
  return t;
}

bool TQRSpline::IsPointNear(const TPoint2D& p, double tolSqr) const {
  return GetImplicit().IsNear(static_cast<double>(p.X) - StartPt.X, static_cast<double>(p.Y) - StartPt.Y, tolSqr);
}

int32_t TQRSpline::ClassifyPoint(const TPoint2D& p, float tol) const {
  return ConicClassifyPoint(StartPt, CtrlPt, EndPt, Weight, GetImplicit(), p, tol);
}

int32_t TQRSpline::CountRayCrossings(const TPoint2D& p, int32_t dir, float tol) const {
  // The rays along y are the rays along x with the axes exchanged.
  const bool alongY = dir >= 2;
  const bool towardsPlus = (dir & 1) != 0;
  auto axes = [alongY](const TPoint2D& v) { return alongY ? TPoint2D{v.Y, v.X} : v; };
  const TPoint2D q = axes(p);
  const TPoint2D pts[3] = {axes(StartPt), axes(CtrlPt), axes(EndPt)};
  const double g = tol;

  const bool allBelow = std::all_of(pts, pts + 3, [&](const TPoint2D& v) { return v.Y < q.Y - g; });
  const bool allAbove = std::all_of(pts, pts + 3, [&](const TPoint2D& v) { return v.Y > q.Y + g; });
  const bool anyOnRaySide =
      std::any_of(pts, pts + 3, [&](const TPoint2D& v) { return towardsPlus ? v.X >= q.X - g : v.X <= q.X + g; });
  if (allBelow || allAbove || !anyOnRaySide) return 0;

  // The ray sits two thirds of a grid step above a grid line and the control
  // points on grid lines, so the ray never passes through one of them.
  const double rayY = g * (std::nearbyint(q.Y / g) + 2.0 / 3);
  double y[3];
  int32_t above = 0, away = 0;
  for (int32_t i = 0; i < 3; ++i) {
    y[i] = g * std::nearbyint(pts[i].Y / g) - rayY;
    if (y[i] > 0) above |= 1 << i;
    if (towardsPlus ? pts[i].X <= q.X : pts[i].X > q.X) away |= 1 << i;
  }
  if (above == 0 || above == 7 || away == 7) return 0;
  // All on the ray side with the ends on opposite sides of the ray: one crossing.
  if (away == 0 && above != 2 && above != 5) return 1;

  const double w = Weight;
  const TPolyCoeffs c{y[0], 2 * w * y[1] - 2 * y[0], y[0] - 2 * w * y[1] + y[2]};
  double roots[2];
  QuadRootsInRange(c, roots[0], roots[1], 0);
  int32_t count = 0;
  for (double t : roots) {
    if (t < 0) continue;
    const double s = 1 - t;
    const double num = s * s * pts[0].X + 2 * w * t * s * pts[1].X + t * t * pts[2].X;
    const double den = s * s + 2 * w * t * s + t * t;
    if (towardsPlus ? num > q.X * den : num < q.X * den) ++count;
  }
  return count;
}

TRect2D TQRSpline::GetHullBounds() const { return ConicHullBounds(StartPt, CtrlPt, EndPt); }

void TQRSpline::Transform(const IMatrix& mat) {
  StartPt = mat.TransformPt(StartPt);
  CtrlPt = mat.TransformPt(CtrlPt);
  EndPt = mat.TransformPt(EndPt);
  UpdateImplicit();
}

void TQRSpline::Scale(float s) {
  StartPt = VecScale(StartPt, s);
  CtrlPt = VecScale(CtrlPt, s);
  EndPt = VecScale(EndPt, s);
  UpdateImplicit();
}

}  // namespace zn
