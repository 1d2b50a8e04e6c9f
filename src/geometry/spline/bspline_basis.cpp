/*
 * Builds knot vectors, solves for the control polygon and cuts out single spans of an
 * interpolating cubic B-spline. Segment lengths, taken as plain chords or estimated along local
 * cubics, pass through one shared routine that accumulates and normalises them into knots. Those
 * knots supply the coefficients of a tridiagonal system for the inner control points, and the same
 * knots must accompany the resulting polygon when a span is turned into a Bezier. Nothing is kept
 * between calls.
 */
#include "geometry/spline/bspline_basis.h"

#include <algorithm>

#include "foundation/general_utils.h"

namespace zn {

namespace {

// Knot J with J clamped to the vector (an empty vector reads 0).
float ClampedKnot(const TKnotArray& knots, int32_t j) {
  if (knots.empty() || j < 0) return 0;
  return static_cast<float>(knots[std::min<size_t>(static_cast<size_t>(j), knots.size() - 1)]);
}

// A / B, or 0 when B is zero or the quotient is negative.
float BasisRatio(float a, float b) {
  // Repeated knots give zero-width intervals; dropping their term here keeps the recursion from
  // dividing by zero.
  if (AlmostZero(b)) return 0;
  const float q = a / b;
  return q >= 0 ? q : 0;
}

float Basis(int32_t i, int32_t k, const TKnotArray& knots, float x) {
  const float ti = ClampedKnot(knots, i);
  // The interval is half open, so a value on an interior knot belongs only to the interval that
  // starts there, and a repeated knot yields an empty one.
  if (k <= 1) return ti <= x && x < ClampedKnot(knots, i + 1) ? 1.0f : 0.0f;
  const float tk1 = ClampedKnot(knots, i + k - 1);
  const float tik = ClampedKnot(knots, i + k);
  return BasisRatio(x - ti, tk1 - ti) * Basis(i, k - 1, knots, x) +
         BasisRatio(tik - x, tik - ClampedKnot(knots, i + 1)) * Basis(i + 1, k - 1, knots, x);
}

// Knots from the segment lengths (before the tension is applied).
void KnotsFromLengths(const std::vector<float>& lengths, TKnotArray& knots, float tension) {
  const size_t n = lengths.size() + 1;
  knots.assign(n + 6, 0.0);
  std::vector<float> sums(n, 0.0f);
  for (size_t k = 1; k < n; ++k) sums[k] = sums[k - 1] + PowerSingle(lengths[k - 1], tension);
  const float total = sums[n - 1];
  // With a total of 0 the scale of 1 leaves the interior knots at 0 instead of dividing by zero.
  const float scale = total == 0 ? 1.0f : 1.0f / total;
  // Lengths 1 and 3 with tension 1 give n = 3, sums 0, 1, 4 and the knots 0, 0, 0, 0, 0.25, 1, 1,
  // 1, 1.
  for (size_t k = 1; k < n; ++k) knots[k + 3] = sums[k] * scale;
  for (size_t j = n + 2; j < n + 6; ++j) knots[j] = 1.0;
}

float Dist(const TPoint2D& a, const TPoint2D& b) { return VecLength(VecSub(b, a)); }

}  // namespace

float BSplineBasis(int32_t i, int32_t k, const TKnotArray& knots, float x) {
  // Since intervals exclude their right end, every basis value would be 0 at the last knot itself;
  // stepping just below it lands in the last non-empty interval.
  if (!knots.empty()) x = std::min(x, static_cast<float>(knots.back() - 1e-6));
  return Basis(i, k, knots, x);
}

void KnotsFromChords(const TPoint2DArray& pts, TKnotArray& knots, float tension) {
  std::vector<float> lengths;
  for (size_t i = 1; i < pts.size(); ++i) lengths.push_back(Dist(pts[i - 1], pts[i]));
  KnotsFromLengths(lengths, knots, tension);
}

void KnotsFromPoints(const TPoint2DArray& pts, TKnotArray& knots, float tension) {
  std::vector<float> lengths;
  const size_t n = pts.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    // An end segment has no neighbour on one side, so the four-point cubic cannot be formed and
    // the length comes from its own chord.
    if (i == 0 || i == n - 2) {
      lengths.push_back(2 * Dist(pts[i], pts[i + 1]) + 0.1f);
      continue;
    }
    // Length of the middle part of a cubic through the four points around
    // the segment, at parameters proportional to the chords.
    const float a = Dist(pts[i - 1], pts[i]);
    const float b = a + Dist(pts[i], pts[i + 1]);
    const float l = b + Dist(pts[i + 1], pts[i + 2]) + 0.01f;
    // Chords 1, 2, 1 give a = 1, b = 3, l = 4.01, so u1 is about 0.249 and u2 about 0.748. The
    // limits keep the two parameters at least 0.05 apart even when the middle chord is tiny.
    const float u1 = std::max(0.1f, a / l);
    float u2 = std::min(0.9f, b / l);
    if (u1 + 0.05f >= u2) u2 = u1 + 0.05f;
    TCubicBezier cubic;
    BezierThroughPointsAt(pts[i - 1], pts[i], pts[i + 1], pts[i + 2], u1, u2, cubic);
    lengths.push_back(BezierLength(cubic, u1, u2));
  }
  KnotsFromLengths(lengths, knots, tension);
}

bool SolveControlPoints(const TPoint2DArray& pts, const TKnotArray& knots, const TPoint2D& startTan,
                        const TPoint2D& endTan, TPoint2DArray& ctrl) {
  const size_t n = pts.size();
  if (n < 2 || knots.size() < n + 6) return false;
  const size_t m = n - 1;
  constexpr float kThird = 0.33333334f;
  std::vector<double> sub(n, 0.0), diag(n, 1.0), super(n, 0.0), rx(n), ry(n), dx(n), dy(n);
  // Rows 0 and m keep a diagonal of 1 and no neighbours, so they fix the second and the last but
  // one control points directly.
  rx[0] = pts[0].X + startTan.X * kThird;
  ry[0] = pts[0].Y + startTan.Y * kThird;
  rx[m] = pts[m].X - endTan.X * kThird;
  ry[m] = pts[m].Y - endTan.Y * kThird;
  for (size_t k = 1; k < m; ++k) {
    const float x = static_cast<float>(knots[k + 3]);
    const int32_t row = static_cast<int32_t>(k);
    // At an interior knot only three cubic basis functions are non-zero, which makes the system
    // tridiagonal. Unknown k is control point k + 1, hence the diagonal uses row + 1.
    sub[k] = BSplineBasis(row, 4, knots, x);
    diag[k] = BSplineBasis(row + 1, 4, knots, x);
    super[k] = BSplineBasis(row + 2, 4, knots, x);
    rx[k] = pts[k].X;
    ry[k] = pts[k].Y;
  }
  if (!SolveTridiagonal2(sub, diag, super, rx, ry, dx, dy)) return false;
  ctrl.clear();
  ctrl.push_back(pts[0]);
  for (size_t k = 0; k < n; ++k) ctrl.push_back({static_cast<float>(dx[k]), static_cast<float>(dy[k])});
  ctrl.push_back(pts[m]);
  return true;
}

void CubicSpanBasis(int32_t span, float x, const TKnotArray& knots, float& n0, float& n1, float& n2, float& n3) {
  const float b = ClampedKnot(knots, span - 2), c = ClampedKnot(knots, span - 1), d = ClampedKnot(knots, span);
  const float e = ClampedKnot(knots, span + 1), f = ClampedKnot(knots, span + 2), g = ClampedKnot(knots, span + 3);
  const float h = SafeDivide(1, (e - b) * (e - c) * (e - d));
  const float l = SafeDivide(1, (e - d) * (e - c) * (f - c));
  const float m = SafeDivide(1, (e - d) * (f - c) * (f - d));
  const float o = SafeDivide(1, (e - d) * (f - d) * (g - d));
  const float ex = e - x, fx = f - x, xd = x - d;
  n0 = ex * ex * ex * h;
  n1 = h * ex * ex * (x - b) + l * ex * (x - c) * fx + m * fx * fx * xd;
  n3 = xd * xd * xd * o;
  // The four weights sum to 1, so the third is the remainder and has to be computed last.
  n2 = 1 - n0 - n1 - n3;
}

bool SpanToBezier(const TPoint2DArray& ctrl, const TKnotArray& knots, int32_t span, TCubicBezier& b) {
  if (ctrl.empty() || knots.empty() || span < 0) return false;
  const size_t s = static_cast<size_t>(span);
  if (ctrl.size() < s + 4 || knots.size() < s + 5) return false;
  const float u0 = static_cast<float>(knots[s + 3]);
  const float u3 = static_cast<float>(knots[s + 4]);
  TPoint2D q[4];
  for (int32_t j = 0; j < 4; ++j) {
    const float u = j == 3 ? u3 : u0 + j * (u3 - u0) / 3;
    float n0, n1, n2, n3;
    // Span counts from the first control point, while the basis wants the index of the knot that
    // opens the interval, three further on because of the leading zeros.
    CubicSpanBasis(span + 3, u, knots, n0, n1, n2, n3);
    q[j] = {n0 * ctrl[s].X + n1 * ctrl[s + 1].X + n2 * ctrl[s + 2].X + n3 * ctrl[s + 3].X,
            n0 * ctrl[s].Y + n1 * ctrl[s + 1].Y + n2 * ctrl[s + 2].Y + n3 * ctrl[s + 3].Y};
  }
  BezierThroughPoints(b, q[0].X, q[0].Y, q[1].X, q[1].Y, q[2].X, q[2].Y, q[3].X, q[3].Y);
  return BezierHasExtent(b);
}

}  // namespace zn
