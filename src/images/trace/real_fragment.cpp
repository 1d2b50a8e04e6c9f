/*
 * Smooths and measures a traced boundary held as points plus an optional spline. SmoothSpline
 * builds the spline from Points, ResmoothSpline refits it with the weights stored in its knots,
 * and the tangent, curvature and Bezier getters then read its pieces, so they give empty or zero
 * results before the first fit. Arc lengths and bend come from the raw Points and need no spline.
 * FitCorner combines both ends of a window into a sharp corner without changing the fragment. The
 * free functions filter plain value or point arrays.
 */
#include "images/trace/real_fragment.h"

#include <algorithm>
#include <cmath>

#include "geometry/segment/qr_segment.h"

namespace zn {

namespace {

// Chords this short count as no chord at all.
constexpr double kTinyChord2 = 1e-12;

TPoint2D UnitOf(const TPoint2D& v) {
  const float len = VecLength(v);
  return len > 0 ? VecScale(v, 1 / len) : TPoint2D{};
}

struct TGaussCoeffs {
  double B, B1, B2, B3, B0;
};

// B is whatever the three feedback weights leave of 1, so a constant signal passes unchanged.
// Sigma below 0.5 counts as 0.5, which keeps q positive; even a sigma of 0 therefore blurs a
// little.
TGaussCoeffs GaussCoeffs(float sigma) {
  double q;
  if (sigma >= 2.5f) q = 0.98711 * sigma - 0.96330;
  else q = 3.97156 - 4.14554 * std::sqrt(1 - 0.26891 * std::max(double(sigma), 0.5));
  TGaussCoeffs c;
  c.B0 = 1.57825 + 2.44413 * q + 1.4281 * q * q + 0.422205 * q * q * q;
  c.B1 = 2.44413 * q + 2.85619 * q * q + 1.26661 * q * q * q;
  c.B2 = -(1.4281 * q * q + 1.26661 * q * q * q);
  c.B3 = 0.422205 * q * q * q;
  c.B = 1 - (c.B1 + c.B2 + c.B3) / c.B0;
  return c;
}

// Forward pass from ForwardStart, then backward over its result from a
// history given by BackwardStart (called with the forward result).
template <typename BackStart>
void RecursiveGauss(std::vector<double>& x, float sigma, double forwardStart, BackStart backwardStart) {
  const TGaussCoeffs g = GaussCoeffs(sigma);
  double w1 = forwardStart, w2 = forwardStart, w3 = forwardStart;
  for (double& v : x) {
    const double w = g.B * v + (g.B1 * w1 + g.B2 * w2 + g.B3 * w3) / g.B0;
    w3 = w2;
    w2 = w1;
    w1 = w;
    v = w;
  }
  // The history is asked for only now because it may depend on the forward result. An empty array
  // must not reach the callback, since BlurPoints reads the last element there.
  const double h = x.empty() ? 0 : backwardStart(x);
  w1 = w2 = w3 = h;
  for (auto it = x.rbegin(); it != x.rend(); ++it) {
    const double w = g.B * *it + (g.B1 * w1 + g.B2 * w2 + g.B3 * w3) / g.B0;
    w3 = w2;
    w2 = w1;
    w1 = w;
    *it = w;
  }
}

}  // namespace

// Negative values are raised to 0 before the power, because a fractional exponent would give NaN
// for them. With Low 1, High 4, Add 0.5 and Exponent 2, the values 1 and 3 become 1.5 and 6: the 9
// is cut to 4 before Add.
void AccumulateBudget(TValueArray& values, float low, float high, float add, float exponent) {
  float sum = 0;
  for (float& v : values) {
    float p = std::pow(std::max(v, 0.0f), exponent);
    if (p > high) p = high;
    else if (p < low) p = low;
    sum += p + add;
    v = sum;
  }
}

std::vector<TPoint2D> BlurPoints(const std::vector<TPoint2D>& points, float sigma) {
  std::vector<double> xs, ys;
  for (const TPoint2D& p : points) {
    xs.push_back(p.X);
    ys.push_back(p.Y);
  }
  if (!points.empty()) {
    auto lastForward = [](const std::vector<double>& v) { return v.back(); };
    // Starting from the first point's own coordinates treats the curve as resting there before it
    // begins; a zero history would drag the start towards the image origin.
    RecursiveGauss(xs, sigma, points.front().X, lastForward);
    RecursiveGauss(ys, sigma, points.front().Y, lastForward);
  }
  std::vector<TPoint2D> out(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) out[i] = {float(xs[i]), float(ys[i])};
  return out;
}

void BlurValues(TValueArray& values, float sigma) {
  std::vector<double> x(values.begin(), values.end());
  // The values count as 0 beyond both ends, so peaks near an end are damped, unlike in BlurPoints,
  // which continues the end values.
  RecursiveGauss(x, sigma, 0.0, [](const std::vector<double>&) { return 0.0; });
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = float(x[i]);
}

void DifferenceValues(TValueArray& values) {
  // Runs from the back so that each subtraction still sees its neighbour's original value: 1, 4, 9
  // becomes 0, 3, 5.
  for (std::size_t i = values.size(); i-- > 1;) values[i] -= values[i - 1];
  if (!values.empty()) values[0] = 0;
}

void SetSplineParams(TSplinePtArray& spline) {
  if (spline.empty()) return;
  spline[0].T = 0;
  for (std::size_t i = 1; i < spline.size(); ++i) {
    const double dx = spline[i].X - spline[i - 1].X, dy = spline[i].Y - spline[i - 1].Y;
    // The inner root is the chord length, the outer one gives the step. Points (0,0), (4,0), (4,9)
    // get T = 0, 2, 5. Coincident neighbours get the same T, a zero step that later code has to
    // allow for.
    spline[i].T = spline[i - 1].T + std::sqrt(std::sqrt(dx * dx + dy * dy));
  }
}

void TRealFragment::AppendPoints(const TRealFragment& other) {
  // The first point is left out as the one where the two runs join. A single-point Other adds
  // nothing, yet the spline is still dropped, since its knots must match Points one to one.
  if (other.Points.size() > 1) Points.insert(Points.end(), other.Points.begin() + 1, other.Points.end());
  Spline.clear();
}

TPoint2D TRealFragment::GetSmoothedPoint(int32_t index) const {
  // Uses at(), so an index out of range, negative ones included, throws instead of reading past
  // the array.
  if (!Spline.empty()) return {float(Spline.at(std::size_t(index)).X), float(Spline.at(std::size_t(index)).Y)};
  return Points.at(std::size_t(index));
}

void TRealFragment::ApplySmoothedPoints() {
  // Only Points changes; the spline stays as it was fitted. A later ResmoothSpline therefore
  // starts from these moved points.
  for (int32_t i = 1; i + 1 < GetPointCount(); ++i) Points[std::size_t(i)] = GetSmoothedPoint(i);
}

TCubicBezier TRealFragment::GetSegment(int32_t index) const {
  TCubicBezier b;
  if (Spline.empty() || index < 0 || index >= int32_t(Spline.size()) - 1) return b;
  const TSplinePt& k = Spline[std::size_t(index)];
  // A knot stores its cubic in terms of the distance from its own T. Scaling each coefficient by
  // the matching power of the step H turns that into a Bezier parameter from 0 to 1: with H = 2, a
  // cubic term of 1 becomes 8.
  const double h = Spline[std::size_t(index) + 1].T - k.T;
  b.AX = float(k.XCubic * h * h * h);
  b.BX = float(k.XQuad * h * h);
  b.CX = float(k.XSlope * h);
  b.DX = float(k.XValue);
  b.AY = float(k.YCubic * h * h * h);
  b.BY = float(k.YQuad * h * h);
  b.CY = float(k.YSlope * h);
  b.DY = float(k.YValue);
  BezierCalcPoints(b);
  return b;
}

void TRealFragment::SetSegment(int32_t index, const TCubicBezier& b) {
  if (Spline.empty() || index < 0 || index >= int32_t(Spline.size()) - 1) return;
  TSplinePt& k = Spline[std::size_t(index)];
  double h = Spline[std::size_t(index) + 1].T - k.T;
  // Coincident knots have no step to divide by, so the coefficients are stored unscaled. The next
  // knot is not touched, so keeping the pieces joined is up to the caller.
  if (std::abs(h) < 3 * 2.2e-16) h = 1;
  k.X = b.P0.X;
  k.Y = b.P0.Y;
  k.XCubic = b.AX / (h * h * h);
  k.XQuad = b.BX / (h * h);
  k.XSlope = b.CX / h;
  k.XValue = b.DX;
  k.YCubic = b.AY / (h * h * h);
  k.YQuad = b.BY / (h * h);
  k.YSlope = b.CY / h;
  k.YValue = b.DY;
}

TPoint2D TRealFragment::GetTangent(int32_t index) const {
  if (Spline.size() < 2) return {};
  const int32_t lastKnot = int32_t(Spline.size()) - 1;
  if (index >= lastKnot - 1) return BezierEndTangent(GetSegment(lastKnot - 1));
  return BezierStartTangent(GetSegment(index));
}

float TRealFragment::GetCurvature(int32_t index) const {
  const int32_t n = GetPointCount();
  if (Spline.size() < 2 || n < 2) return 0;
  // The last point owns no piece and is read at the end of the one before it: with 5 points, index
  // 4 uses piece 3 at parameter 1.
  return BezierCurvatureAt(GetSegment(std::min(index, n - 2)), index == n - 1 ? 1.0f : 0.0f);
}

TValueArray TRealFragment::GetCurvatures() const {
  TValueArray v(Points.size());
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = GetCurvature(int32_t(i));
  return v;
}

TValueArray TRealFragment::GetArcLengths() const {
  TValueArray v(Points.size());
  for (std::size_t i = 1; i < v.size(); ++i) v[i] = v[i - 1] + float(PtDist(Points[i - 1], Points[i]));
  return v;
}

TValueArray TRealFragment::GetBend(int32_t nearSpan, int32_t farSpan, float farCap) const {
  const TValueArray arc = GetArcLengths();
  const int32_t n = GetPointCount();
  auto ratio = [&](int32_t i, int32_t span) {
    // The window is cut off at the ends and does not wrap around, even for a closed fragment.
    const int32_t a = std::max(0, i - span), b = std::min(n - 1, i + span);
    const double c2 = PtDistSqr(Points[std::size_t(a)], Points[std::size_t(b)]);
    // When the window's ends coincide there is no chord to divide by, and the point counts as
    // straight.
    if (c2 < kTinyChord2) return 1.0;
    const double len = arc[std::size_t(b)] - arc[std::size_t(a)];
    return std::sqrt(len * len / c2);
  };
  TValueArray v(Points.size());
  for (int32_t i = 0; i < n; ++i) {
    const double r1 = std::min(ratio(i, nearSpan), 2.0);
    // Without a far span the near ratio counts twice, so the result keeps its scale. Near 1.5 and
    // far 1.2 give (2.7 - 2) / 2 = 0.35.
    const double sum = farSpan <= 0 ? 2 * r1 : r1 + std::min(ratio(i, farSpan), double(farCap));
    v[std::size_t(i)] = float((sum - 2) * 0.5);
  }
  return v;
}

namespace {

// Interior knots move to the mean of the two pieces meeting there. The
// pieces' coefficients do not depend on the knots' X and Y, so each knot
// moves in place.
void SettleKnots(TSplinePtArray& spline) {
  for (std::size_t k = 1; k + 1 < spline.size(); ++k) {
    const TPoint2D settled = TDataSmoother::SmoothedPosition(spline, int32_t(k));
    spline[k].X = settled.X;
    spline[k].Y = settled.Y;
  }
}

}  // namespace

void TRealFragment::SmoothSpline(float sigma, TSmoothingSplineScratch& scratch) {
  // The previous spline's memory is reused.
  TSplinePtArray s = std::move(Spline);
  s.assign(Points.size(), TSplinePt{});
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i].X = Points[i].X;
    s[i].Y = Points[i].Y;
    // Sigma is stored squared, with 0 for both end points whatever the level. These values stay in
    // the knots and are what ResmoothSpline uses again.
    s[i].Sigma = i == 0 || i + 1 == s.size() ? 0.0 : double(sigma) * double(sigma);
  }
  SetSplineParams(s);
  TDataSmoother::SmoothingSpline(s, sigma != 0 ? 0.5f : 1.0f, scratch);
  SettleKnots(s);
  Spline = std::move(s);
}

void TRealFragment::ResmoothSpline(TSmoothingSplineScratch& scratch) {
  // Does nothing unless there is one knot per point, as when no spline was fitted or AppendPoints
  // dropped it.
  if (Spline.size() != Points.size()) return;
  for (std::size_t i = 0; i < Spline.size(); ++i) {
    TSplinePt& k = Spline[i];
    const double sigma = k.Sigma;
    // Clears the old piece coefficients; only the smoothing weight survives, and T becomes the
    // plain index, so chord lengths no longer matter.
    k = TSplinePt{};
    k.T = double(i);
    k.Sigma = sigma;
    k.X = Points[i].X;
    k.Y = Points[i].Y;
  }
  TDataSmoother::SmoothingSpline(Spline, 0.5f, scratch);
  SettleKnots(Spline);
}

namespace {

// The curve continued from a point along Dir with curvature K: a straight
// run when nearly flat, else a parabolic arc of the osculating radius.
TQRSegmentPtr Continuation(const TPoint2D& p, const TPoint2D& u, const TPoint2D& v, float k) {
  // A curvature of 0.025 is a radius of 40 units. Flatter curves get a straight run of 8 units,
  // which also keeps the division below away from zero.
  if (std::abs(k) <= 0.025f) return TQRSegment::CreateLine(p, VecAdd(p, VecScale(u, 8)), 0);
  const float r = 1 / k;
  const TPoint2D ctrl = VecAdd(p, VecScale(u, std::abs(r)));
  // With K = 0.1 the control point lies 10 units ahead and the end 20 ahead and 10 to the side
  // along V. A negative K makes R negative and bends the arc to the other side.
  const TPoint2D end = VecAdd(VecAdd(p, VecScale(u, 2 * std::abs(r))), VecScale(v, r));
  return TQRSegment::CreateConic(p, ctrl, end, 0, 1);
}

TRect2D UnionBounds(const TRect2D& a, const TRect2D& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

}  // namespace

TBzrArray TRealFragment::FitCorner(int32_t s0, int32_t l, int32_t c, int32_t r, int32_t s1) const {
  const int32_t n = GetPointCount();
  // S0, C and S1 serve only this order check; the geometry comes from L and R.
  if (!(0 <= s0 && s0 < l && l < c && c < r && r < s1 && s1 < n - 1) || Spline.empty()) return {};
  const TPoint2D ul = UnitOf(GetTangent(l));
  TQRSegmentPtr left = Continuation(GetSmoothedPoint(l), ul, VecPerp(ul), GetCurvature(l));
  const TPoint2D ur = UnitOf(GetTangent(r));
  // The right curve is followed backwards, towards the corner. Only its direction is negated: the
  // side it bends to stays the same when a curve is walked the other way, so the perpendicular and
  // the curvature must keep their signs.
  TQRSegmentPtr right = Continuation(GetSmoothedPoint(r), VecScale(ur, -1), VecPerp(ur), GetCurvature(r));
  TRect2D g = UnionBounds(left->Bounds, right->Bounds);
  const float grow = 100 * std::hypot(g.Right - g.Left, g.Bottom - g.Top);
  g = {g.Left - grow, g.Top - grow, g.Right + grow, g.Bottom + grow};
  // Snapping moves points, so it is done on clones that serve only to find the hit parameters;
  // positions are read from the unsnapped curves.
  TQRSegmentPtr snappedLeft = left->Clone(), snappedRight = right->Clone();
  snappedLeft->SnapToGrid(g);
  snappedRight->SnapToGrid(g);
  const TIntersectionList hits = snappedLeft->Intersect(*snappedRight, false);
  if (hits.Count() != 1) return {};
  const float t1 = hits[0].TA, t2 = hits[0].TB;
  // The parameters came from snapped curves, so the unsnapped ones must nearly meet there as well:
  // 0.15 is a squared distance, about 0.39 units.
  if (PtDistSqr(left->PointAt(t1), right->PointAt(t2)) > 0.15f) return {};
  const TQRSegmentPtr a = left->MakeSubSegment(0, t1, 0);
  const TQRSegmentPtr b = right->MakeSubSegment(0, t2, 0);
  TBzrArray out(2);
  TCubicBezier& first = out[0];
  first.P0 = a->StartPt;
  // Raises the quadratic piece to a cubic: each inner control point lies two thirds of the way
  // from its end to the quadratic's control point. For 0, 3, 6 along a line this gives 2 and 4.
  first.P1 = VecAdd(a->CtrlPt, VecScale(VecSub(a->StartPt, a->CtrlPt), 1.0f / 3));
  first.P2 = VecAdd(a->CtrlPt, VecScale(VecSub(a->EndPt, a->CtrlPt), 1.0f / 3));
  first.P3 = a->EndPt;
  BezierCalcCoeffs(first);
  TCubicBezier& second = out[1];
  // Taking the first curve's end closes the small gap the distance test allows. B runs from R to
  // the corner, so its ends are swapped here to go on in the boundary's direction.
  second.P0 = first.P3;
  second.P1 = VecAdd(b->EndPt, VecScale(VecSub(b->CtrlPt, b->EndPt), 2.0f / 3));
  second.P2 = VecAdd(b->StartPt, VecScale(VecSub(b->CtrlPt, b->StartPt), 2.0f / 3));
  second.P3 = GetSmoothedPoint(r - 1);
  BezierCalcCoeffs(second);
  return out;
}

}  // namespace zn
