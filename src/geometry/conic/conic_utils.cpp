/*
 * Evaluates, splits, converts and measures conic arcs given by two end points, a control point and
 * a weight, where weight 1 is a parabola. Points come in and go out in single precision, while the
 * steps between run in doubles, mostly on offsets from P0. The derivative helpers feed curvature,
 * radius and length; the area tables link weights to areas for merging arcs and for recovering a
 * conic from a cubic. Several functions take an exact polynomial path when the weight equals 1.
 */
#include "geometry/conic/conic_utils.h"

#include <algorithm>
#include <cmath>

#include "geometry/solvers/fast_roots.h"
#include "geometry/solvers/gauss_legendre.h"
#include "geometry/solvers/root_solver.h"

namespace zn {

// The first row holds weights and the second the area ratios at them; WeightOfAreaRatio has the
// two roles swapped and ends at the same pair, 6 and 0.956769645. The extern gives the constant
// external linkage, which a constexpr at namespace scope otherwise lacks.
extern constexpr TCubicTable AreaRatioOfWeight = {
    {0, 0.23f, 0.47f, 0.79f, 1.21f, 1.82f, 2.69f, 3.98f, 6},
    {0, 0.278203547f, 0.45562461f, 0.602037966f, 0.715946138f, 0.80816263f, 0.875998795f, 0.924093604f, 0.956769645f},
    {0.0166810211f, 0.008479774f, 0.00856524892f, 0.00766984886f, 0.00832922757f, 0.00751015777f, 0.00665755477f,
     0.00587430689f, 0},
    {-0.0980513468f, -0.0530437082f, -0.0496946871f, -0.042266205f, -0.0413657501f, -0.0347740091f, -0.0286399387f,
     -0.0232632104f, 0}};

extern constexpr TCubicTable WeightOfAreaRatio = {
    {0, 0.384215832f, 0.605558813f, 0.739069998f, 0.823588014f, 0.879739761f, 0.916521847f, 0.940622509f, 0.956769645f},
    {0, 0.36f, 0.8f, 1.33f, 1.97f, 2.76f, 3.7f, 4.78f, 6},
    {0.0643453673f, 0.0611447357f, 0.0629953966f, 0.0679770261f, 0.0798769891f, 0.0859371722f, 0.0857097134f,
     0.0839811489f, 0},
    {0.0428892635f, 0.0652000085f, 0.0804217309f, 0.097609356f, 0.120644532f, 0.143030003f, 0.162414089f, 0.179770499f,
     0}};

// Inverts ConicToCubic by area. Weight 6 places the inner points at 8/7 of the legs, and the cubic
// then covers 0.3 (4k - k^2) = 48/49 of the triangle, the last pair here.
extern constexpr TCubicTable CubicAreaWeight = {
    {0, 0.364158511f, 0.580182016f, 0.718210101f, 0.810475647f, 0.876724005f, 0.922567666f, 0.95556426f, 0.979591846f},
    {0, 0.33f, 0.73f, 1.22f, 1.82f, 2.59f, 3.52f, 4.65f, 6},
    {0.0534730703f, 0.0479207747f, 0.0498215854f, 0.0530508496f, 0.0656234026f, 0.0685239881f, 0.0745541677f,
     0.0787963122f, 0},
    {0.0422615334f, 0.0624474511f, 0.0776074082f, 0.0951328203f, 0.122467041f, 0.146151304f, 0.175208852f, 0.20508647f,
     0}};

namespace {

// Double-precision vector arithmetic for the intermediate steps.
struct V2 {
  double x, y;
};
V2 D(const TPoint2D& p) { return {p.X, p.Y}; }
TPoint2D F(const V2& v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }
V2 operator+(const V2& a, const V2& b) { return {a.x + b.x, a.y + b.y}; }
V2 operator-(const V2& a, const V2& b) { return {a.x - b.x, a.y - b.y}; }
V2 operator*(double s, const V2& v) { return {s * v.x, s * v.y}; }
double Cross(const V2& a, const V2& b) { return a.x * b.y - a.y * b.x; }
double Dot(const V2& a, const V2& b) { return a.x * b.x + a.y * b.y; }

// The conic relative to its start point: P(t) - P0 = N(t) / D(t) with
// N = 2W t(1-t) d1 + t^2 d2, d1 = P1 - P0, d2 = P2 - P0. Holds the point,
// first and second derivatives at one parameter.
struct TConicJet {
  V2 offset;  // P(t) - P0
  V2 d1st;
  V2 d2nd;
};

// The first derivative alone, for the length integrals that need no more.
V2 ConicFirstDeriv(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, double t, double w) {
  const V2 d1 = D(p1) - D(p0), d2 = D(p2) - D(p0);
  // At least 1/2 for t in [0, 1] and a weight of 0 or more, so the division below holds there.
  const double den = 1 + 2 * t * (1 - t) * (w - 1);
  // The numerator of the first derivative simplifies to this.
  return (1 / (den * den)) * ((2 * w * (1 - 2 * t)) * d1 + (2 * t * (1 + t * (w - 1))) * d2);
}

TConicJet ConicJetAt(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, double t, double w) {
  const V2 d1 = D(p1) - D(p0), d2 = D(p2) - D(p0);
  // den, den1 and den2 are D with its first and second derivatives; at weight 1 they are 1, 0 and
  // 0.
  const double den = 1 + 2 * t * (1 - t) * (w - 1);
  const double den1 = 2 * (1 - 2 * t) * (w - 1);
  const double den2 = -4 * (w - 1);
  const V2 n = (2 * w * t * (1 - t)) * d1 + (t * t) * d2;
  const V2 n2 = (-4 * w) * d1 + 2.0 * d2;
  TConicJet j;
  // The second derivative is solved from the offset and the first derivative, so both must be
  // filled in before it.
  j.offset = (1 / den) * n;
  j.d1st = ConicFirstDeriv(p0, p1, p2, t, w);
  // From P D = N: P'' D + 2 P' D' + P D'' = N''.
  j.d2nd = (1 / den) * (n2 - (2 * den1) * j.d1st - den2 * j.offset);
  return j;
}

// Numerator of the derivative of one coordinate (values Q0, Q1, Q2 at the
// control points), solved for the parameter of its extreme.
float ConicExtremeParam(float q0, float q1, float q2, float w) {
  // Half the derivative's numerator with its sign reversed, which leaves the roots alone. Values
  // 0, 1, 0 at weight 1 give -1 + 2t, so the extreme is at 0.5.
  const double c0 = static_cast<double>(w) * (q0 - q1);
  const double c1 = static_cast<double>(q0) - q2 + 2.0 * w * (static_cast<double>(q1) - q0);
  const double c2 = (static_cast<double>(q0) - q2) * (w - 1.0);
  TFastRoots roots;
  QuadRootsFast(c0, c1, c2, roots);
  if (roots.FastRootCount == 1) {
    const double t = roots.FastRootValues[0];
    return t > 0 && t < 1 ? static_cast<float>(t) : -1.0f;
  }
  // A root at or below 0 is replaced by 1, which loses to a root inside the range and otherwise
  // fails the test below. Roots within 1e-5 of an end are dropped; ConicBounds already has the end
  // points.
  if (roots.FastRootCount == 2) {
    const double a = roots.FastRootValues[0] > 0 ? roots.FastRootValues[0] : 1.0;
    const double b = roots.FastRootValues[1] > 0 ? roots.FastRootValues[1] : 1.0;
    const double t = std::min(a, b);
    return t > 1e-5 && t < 0.99999 ? static_cast<float>(t) : -1.0f;
  }
  return -1;
}

}  // namespace

// ---- Evaluation ----------------------------------------------------------------

TPoint2D ConicPoint(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w) {
  const V2 a = D(p0);
  if (w == 1) {
    const V2 bend = D(p2) + a - 2.0 * D(p1);
    return F(a + t * (t * bend + 2.0 * (D(p1) - a)));
  }
  const double den = 1 + 2.0 * t * (1 - t) * (w - 1);
  const V2 n = (2.0 * w * t * (1 - t)) * (D(p1) - a) + (static_cast<double>(t) * t) * (D(p2) - a);
  return F(a + (1 / den) * n);
}

TPoint2D ConicDeriv(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w) {
  if (w == 1) return F(2.0 * (t * (D(p2) + D(p0) - 2.0 * D(p1)) + D(p1) - D(p0)));
  return F(ConicFirstDeriv(p0, p1, p2, t, w));
}

TPoint2D ConicDeriv2(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w) {
  if (w == 1) return F(2.0 * (D(p2) + D(p0) - 2.0 * D(p1)));
  return F(ConicJetAt(p0, p1, p2, t, w).d2nd);
}

// The point at t = 1/2. Weight 0 gives the middle of the chord, and growing weights pull it
// towards P1.
TPoint2D ConicMidPoint(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w) {
  return F((1 / (2.0 * w + 2)) * (D(p0) + (2.0 * w) * D(p1) + D(p2)));
}

// Signed: positive where the arc turns from the X axis towards the Y axis. A zero speed, as at the
// start when P0 and P1 coincide, yields 0 instead of a division by zero.
float ConicCurvature(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w) {
  const TConicJet j = ConicJetAt(p0, p1, p2, t, w);
  const double speed = std::sqrt(Dot(j.d1st, j.d1st));
  if (speed == 0) return 0;
  return static_cast<float>(Cross(j.d1st, j.d2nd) / (speed * speed * speed));
}

float ConicRadius(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w) {
  const TConicJet j = ConicJetAt(p0, p1, p2, t, w);
  const double cross = Cross(j.d1st, j.d2nd);
  // A straight arc has no finite radius; 0 stands for that case.
  if (cross == 0) return 0;
  const double speed = std::sqrt(Dot(j.d1st, j.d1st));
  return static_cast<float>(speed * speed * speed / cross);
}

// ---- Splitting and conversion --------------------------------------------------

void ConicSplitHalf(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, TPoint2D& a0, TPoint2D& a1,
                    TPoint2D& a2, TPoint2D& b0, TPoint2D& b1, TPoint2D& b2, float& wa, float& wb) {
  const TPoint2D m = ConicMidPoint(p0, p1, p2, w);
  // The new control points lie this far along the legs from the outer ends. Weight 7 gives 7/8 and
  // halves of weight 2, whose own halves have weight 1.22: repeated halving brings the parts close
  // to parabolas.
  const double k = w / (w + 1.0);
  const TPoint2D start = p0, ctrl = p1, end = p2;  // the outputs may alias the inputs
  a0 = start;
  a1 = F(D(start) + k * (D(ctrl) - D(start)));
  a2 = m;
  b0 = m;
  b1 = F(D(end) + k * (D(ctrl) - D(end)));
  b2 = end;
  wa = wb = static_cast<float>(std::sqrt((w + 1.0) / 2));
}

void ConicSplitFirst(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w, TPoint2D& a0,
                     TPoint2D& a1, TPoint2D& a2, float& wa) {
  const TPoint2D start = p0, ctrl = p1, end = p2;
  if (t == 1) {
    a0 = start;
    a1 = ctrl;
    a2 = end;
    wa = w;
    return;
  }
  // The part shrinks to the start point, with weight 0.
  if (t == 0) {
    a0 = a1 = a2 = start;
    wa = 0;
    return;
  }
  if (w == 1) {
    TPoint2D b0, b1, b2;
    QuadBezierSplit(start, ctrl, end, t, a0, a1, a2, b0, b1, b2);
    wa = 1;
    return;
  }
  // Homogeneous weight of the part's control point, (1 - t) + t W. Dividing it by the root of the
  // denominator at t brings the end weights back to 1: t = 0.5 and W = 7 give f = 4, k = 7/8 and
  // wa = 4 / 2 = 2, as ConicSplitHalf does.
  const double f = t * (w - 1.0) + 1;
  const double k = std::fabs(f) <= 1e-10 ? 1.0 : t * static_cast<double>(w) / f;
  a0 = start;
  a2 = ConicPoint(start, ctrl, end, t, w);
  a1 = F(D(start) + k * (D(ctrl) - D(start)));
  wa = static_cast<float>(f / std::sqrt(1 - 2.0 * t * (t - 1.0) * (w - 1.0)));
}

void ConicSplit(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w, TPoint2D& a0,
                TPoint2D& a1, TPoint2D& a2, TPoint2D& b0, TPoint2D& b1, TPoint2D& b2, float& wa, float& wb) {
  // Copied because the first call may overwrite inputs that the second still needs.
  const TPoint2D start = p0, ctrl = p1, end = p2;
  ConicSplitFirst(start, ctrl, end, t, w, a0, a1, a2, wa);
  // The second part is the first part of the reversed conic, reversed back;
  // both parts share the first part's end point exactly, so they join
  // without a gap of rounding.
  ConicSplitFirst(end, ctrl, start, 1 - t, w, b2, b1, b0, wb);
  b0 = a2;
}

void ConicSubSegment(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t0, float t1, float w,
                     TPoint2D& s, TPoint2D& c, TPoint2D& e, float& ws) {
  // A part that reaches an end needs one cut. For the tail the conic is reversed, and the outputs
  // are passed in reverse to restore the direction.
  if (t1 == 1) {
    ConicSplitFirst(p2, p1, p0, 1 - t0, w, e, c, s, ws);
    return;
  }
  if (t0 == 0) {
    ConicSplitFirst(p0, p1, p2, t1, w, s, c, e, ws);
    return;
  }
  const V2 vs = D(ConicPoint(p0, p1, p2, t0, w));
  const V2 ve = D(ConicPoint(p0, p1, p2, t1, w));
  const V2 ds = D(ConicDeriv(p0, p1, p2, t0, w));
  const V2 de = D(ConicDeriv(p0, p1, p2, t1, w));
  // End tangents that are parallel and point the same way mean a straight part, stored with weight
  // 0 and its control point halfway. Opposite tangents, as on a half turn, fail the Dot test and
  // go on to the general case.
  if (std::fabs(Cross(de, ds)) < 1e-10 && Dot(de, ds) >= 0) {
    s = F(vs);
    c = F(0.5 * (vs + ve));
    e = F(ve);
    ws = 0;
    return;
  }
  // Blossoming the homogeneous control points (P0, 1), W (P1, 1), (P2, 1) at
  // (T0, T1) gives the part's control point; its weight over the geometric
  // mean of the end weights is the part's weight. Exact, where meeting end
  // tangents are not: a part that turns back on itself has (nearly)
  // parallel ones.
  const double a = t0, b = t1;
  // At weight 1 with a = 0.25 and b = 0.75 these are 0.1875, 0.625 and 0.1875. They sum to 1, as
  // do both end weights, so a part of a parabola keeps weight 1.
  const double k0 = (1 - a) * (1 - b), k1 = ((1 - a) * b + a * (1 - b)) * w, k2 = a * b;
  const double ctrlWeight = k0 + k1 + k2;
  const double startWeight = (1 - a) * (1 - a) + 2 * a * (1 - a) * w + a * a;
  const double endWeight = (1 - b) * (1 - b) + 2 * b * (1 - b) * w + b * b;
  const V2 vc = (1 / ctrlWeight) * (k0 * D(p0) + k1 * D(p1) + k2 * D(p2));
  ws = static_cast<float>(ctrlWeight / std::sqrt(startWeight * endWeight));
  s = F(vs);
  c = F(vc);
  e = F(ve);
}

// Splits in proportion to the square roots of the end speeds 2W |leg|: legs of 4 and 1 give 2 / (2
// + 1) = 0.667. The clamp keeps both parts from vanishing, and the negated test sends NaN to the
// middle too.
float ConicSplitParam(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w) {
  const double b = std::sqrt(VecLength(VecSub(p1, p0)) * 2.0 * w);
  const double c = std::sqrt(VecLength(VecSub(p2, p1)) * 2.0 * w);
  if (!(b + c >= 1e-10)) return 0.5f;
  return static_cast<float>(std::clamp(b / (b + c), 0.03, 0.97));
}

void ConicToCubic(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, TCubicBezier& b) {
  // Chosen so that the cubic's middle, 3k/4 of the way from the chord's middle to P1, falls on the
  // conic's, at W / (W + 1). Weight 1 gives 2/3, the exact cubic form of a parabola.
  const double k = 4.0 * w / (3 * (w + 1.0));
  b.P0 = p0;
  b.P1 = F(D(p0) + k * (D(p1) - D(p0)));
  b.P2 = F(D(p2) + k * (D(p1) - D(p2)));
  b.P3 = p2;
  // Needs all four points in place, so it comes last.
  BezierCalcCoeffs(b);
}

bool ConicFromCubic(const TCubicBezier& b, TPoint2D& s, TPoint2D& c, TPoint2D& e, float& w) {
  TPoint2D meet;
  if (!BezierTangentsMeet(b, meet)) return false;
  s = b.P0;
  e = b.P3;
  c = meet;
  const V2 d1 = D(b.P1) - D(b.P0), d2 = D(b.P2) - D(b.P0), d3 = D(b.P3) - D(b.P0);
  // Twenty times the signed area of S, C, E. When that is almost 0 the ratio below has no meaning,
  // and the weight defaults to 1.
  const double k = 10 * Cross(d3, D(c) - D(s));
  if (std::fabs(k) < 1e-8) {
    w = 1;
    return true;
  }
  // Area between the cubic and its chord over the area of S, C, E.
  const double rho = 3 * (d3.x * (2 * d2.y + d1.y) + (d1.y - 2 * d3.y) * d2.x - (d3.y + d2.y) * d1.x) / k;
  // A cubic made from a parabola gives rho = 2/3, which falls between the knots for weights 0.73
  // and 1.22.
  w = EvalCubicTable(CubicAreaWeight, static_cast<float>(rho));
  return true;
}

// Squared distance estimated to first order as value^2 / |gradient|^2 of the implicit equation,
// enlarged by 1.4. The samples avoid the ends and the middle, where a cubic from ConicToCubic
// touches the conic and would show no error. Below weight 0.1 the result is 0, so FlattenConic
// does not halve such an arc.
float ConicCubicDeviation(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, const TCubicBezier& b) {
  if (w < 0.1f) return 0;
  const TConicImplicit q = ConicImplicit(p0, p1, p2, w);
  double worst = 0;
  for (float t : {0.8f, 0.2f}) {
    const V2 p = D(BezierPointAt(b, t)) - D(p0);
    const double gradSqr = q.GradSqrAt(p.x, p.y);
    if (gradSqr <= 1e-12) continue;
    const double value = q.ValueAt(p.x, p.y);
    worst = std::max(worst, value * value / gradSqr);
  }
  return static_cast<float>(1.4 * worst);
}

bool ConicMergePair(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& q, const TPoint2D& p2, const TPoint2D& p3,
                    float w1, float w2, TPoint2D& c, float& w) {
  return ConicMergeArcs(p0, p1, q, w1, q, p2, p3, w2, c, w);
}

bool ConicMergeArcs(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& q1, float w1, const TPoint2D& q2,
                    const TPoint2D& p2, const TPoint2D& p3, float w2, TPoint2D& c, float& w) {
  constexpr float kMinTangentAngle = 0.5235987755982988731f;  // 30 degrees
  const TPoint2D d = VecSub(p1, p0);
  const TPoint2D e = VecSub(p2, p3);
  // Both directions point inwards from the outer ends. Nearly equal ones, as on a U shape, would
  // meet far away or not at all.
  if (std::fabs(VecAngleBetween(d, e)) < kMinTangentAngle) return false;
  if (!RaysIntersect(p0, d, p3, e, c)) return false;
  // Signed area of the closed loop along both arcs, the edge joining them and the chord back to
  // P0. Turning its share of the new triangle into a weight lets the merged conic cover about the
  // same area.
  const double area = static_cast<double>(ConicArea(p0, p1, q1, w1)) + EdgeArea(q1, q2) + ConicArea(q2, p2, p3, w2) +
                      EdgeArea(p3, p0);
  w = AreaToWeight(area, TriangleArea(p0, c, p3));
  return true;
}

// ---- Areas and weights ---------------------------------------------------------

float AreaFactor(float w) { return EvalCubicTable(AreaRatioOfWeight, w); }

// Both areas are signed, so they must share an orientation to give a positive ratio. A flat
// triangle yields weight 0.
float AreaToWeight(double segArea, double triArea) {
  if (std::fabs(triArea) < 1e-20) return 0;
  return EvalCubicTable(WeightOfAreaRatio, static_cast<float>(segArea / triArea));
}

float ConicArea(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w) {
  if (w == 1) return QuadEdgeArea(p0, p1, p2);  // exact for a parabola
  // The part between arc and chord plus the chord's own edge term, so that summing the pieces of a
  // closed outline gives its area.
  return TriangleArea(p0, p1, p2) * AreaFactor(w) + EdgeArea(p0, p2);
}

float WeightFromShoulder(const TPoint2D& p0, const TPoint2D& c, const TPoint2D& p2, const TPoint2D& s) {
  const TPoint2D m = VecLerp(p0, p2, 0.5f);
  const double cm = PtDistSqr(c, m);
  if (!(cm > 0)) return 0;
  // The shoulder lies W / (W + 1) of the way from the chord's middle to the control point, and
  // this is solved for W: 0.5 gives 1 and 0.75 gives 3. From 0.99 on the weight would reach 99 or
  // more, and 0 is returned.
  const double d = std::sqrt(PtDistSqr(s, m) / cm);
  return d < 0.99 ? static_cast<float>(d / (1 - d)) : 0.0f;
}

float ConicWeightThrough(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p) {
  const V2 d1 = D(p1) - D(p0), d2 = D(p2) - D(p0), dp = D(p) - D(p0);
  const double det = d2.x * d1.y - d1.x * d2.y;
  if (std::fabs(det) < 1e-10) return -1;
  // P - P0 = alpha d2 + beta d1.
  const double alpha = (dp.x * d1.y - dp.y * d1.x) / det;
  const double beta = (d2.x * dp.y - d2.y * dp.x) / det;
  // On the conic beta^2 = 4 W^2 alpha (1 - alpha - beta). The middle of a parabola has alpha =
  // 0.25 and beta = 0.5, so k = 0.25 and W = 0.5 / 0.5 = 1. A product that is not clearly positive
  // has no usable weight and gives -1.
  const double k = 4 * (1 - alpha - beta) * alpha;
  if (k < 1e-10) return -1;
  return static_cast<float>(std::fabs(beta) / std::sqrt(k));
}

// ---- Lengths and bounds --------------------------------------------------------

float ConicLengthTo(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w) {
  return GaussLegendre3To(t, [&](float u) { return VecLength(ConicDeriv(p0, p1, p2, u, w)); });
}

// Integrates the speed numerically, so the result is approximate; TQRLengthObj takes both its
// total and its partial lengths from here.
float ConicLength(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t0, float t1, float w) {
  return GaussLegendre10(t0, t1, [&](float u) { return VecLength(ConicDeriv(p0, p1, p2, u, w)); });
}

TRect2D ConicBounds(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w) {
  TRect2D r = RectFromPts(p0, p2);
  // A coordinate without an inner extreme reports -1 and adds nothing to the box of the end
  // points.
  for (float t : {ConicExtremeParamX(p0, p1, p2, w), ConicExtremeParamY(p0, p1, p2, w)})
    if (t > 0) r = RectIncludePt(r, ConicPoint(p0, p1, p2, t, w));
  return r;
}

// Cheaper but looser than ConicBounds: for (0, 0), (1, 2), (2, 0) at weight 1 this box is 2 high,
// the arc only 1.
TRect2D ConicHullBounds(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2) {
  return RectIncludePt(RectFromPts(p0, p1), p2);
}

float ConicExtremeParamX(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w) {
  return ConicExtremeParam(p0.X, p1.X, p2.X, w);
}

float ConicExtremeParamY(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w) {
  return ConicExtremeParam(p0.Y, p1.Y, p2.Y, w);
}

float ConicParamOfDirection(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& dir, float w) {
  // Derivative numerator 2W d1 + t (2 d2 - 4W d1) + t^2 2(W - 1) d2, crossed with Dir.
  const V2 d1 = D(p1) - D(p0), d2 = D(p2) - D(p0), v = D(dir);
  // Coefficients run from the constant term up. The cross product vanishes for tangents along Dir
  // and against it alike, and the length of Dir does not move the roots.
  const TPolyCoeffs c{2.0 * w * Cross(d1, v), Cross(2.0 * d2 - (4.0 * w) * d1, v), 2 * (w - 1.0) * Cross(d2, v)};
  double t1, t2;
  return QuadRootsInRange(c, t1, t2, 0) ? static_cast<float>(t1) : -1.0f;
}

// ---- Implicit equation ---------------------------------------------------------

void ConicImplicitCoeffs(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, double& a, double& b,
                         double& c, double& d, double& e) {
  const double x1 = static_cast<double>(p1.X) - p0.X, y1 = static_cast<double>(p1.Y) - p0.Y;
  const double x2 = static_cast<double>(p2.X) - p0.X, y2 = static_cast<double>(p2.Y) - p0.Y;
  // With P - P0 = alpha d2 + beta d1, the equation is 4 W^2 alpha (1 - alpha - beta) - beta^2 = 0
  // times the squared determinant of the legs, so no division is needed. It has no constant term
  // because P0 lies on the curve. P1 - P0 = (1, 1), P2 - P0 = (2, 0) and W = 1 give -4x^2 + 8x -
  // 8y, which is 0 at the arc's middle (1, 0.5) and 4 at the chord's middle (1, 0).
  const double ew = 4.0 * w * w;
  a = -ew * y1 * (y1 - y2) - y2 * y2;
  b = 2 * x2 * y2 + ew * (2 * x1 * y1 - y1 * x2 - y2 * x1);
  c = -ew * x1 * (x1 - x2) - x2 * x2;
  const double f = ew * (x1 * y2 - y1 * x2);
  d = -y1 * f;
  e = x1 * f;
}

// The coefficients hold for coordinates relative to P0, so callers subtract P0 from a point before
// evaluating it.
TConicImplicit ConicImplicit(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w) {
  TConicImplicit q;
  ConicImplicitCoeffs(p0, p1, p2, w, q.A, q.B, q.C, q.D, q.E);
  return q;
}

}  // namespace zn
