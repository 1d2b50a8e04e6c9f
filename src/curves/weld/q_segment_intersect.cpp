// Crossings of weld segments in the work square.
#include <algorithm>
#include <utility>

#include "curves/weld/q_segment.h"
#include "foundation/assertion.h"
#include "geometry/solvers/root_solver.h"

namespace zn::weld {
namespace {

// Crossing parameters from the solvers are accepted in this range (then
// clamped): the ends themselves are the end-point tests' business.
constexpr double kMinCrossT = -1e-4;
constexpr double kMaxCrossT = 1.0001;

double CrossXY(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// A single end-point crossing where the curve starts or ends along the line
// is a touch: the line needs no further crossings with it.
bool TouchesAtEnd(const TIntersectionList& list, const TQSegment& line, const TQSegment& curve, bool curveIsA) {
  if (list.size() != 1) return false;
  const float t = curveIsA ? list[0].ParamA : list[0].ParamB;
  const TPoint2D dir = line.StartTangent();
  return (t == 0 && VecAlmostParallel(curve.StartTangent(), dir, kSameDirCosSqr)) ||
         (t == 1 && VecAlmostParallel(curve.EndTangent(), dir, kSameDirCosSqr));
}

bool FarFromEnds(const TPoint2D& p, const TQSegment& s) {
  return PtDistSqr(p, s.StartPt) >= kNearDistSqr && PtDistSqr(p, s.EndPt) >= kNearDistSqr;
}

}  // namespace

// ---- TIntersectionPt ----

TPoint2D TIntersectionPt::GetPoint() {
  if (!PointValid) {
    if (ParamA <= 0)
      Point = SegA->StartPt;
    else if (ParamA >= 1)
      Point = SegA->EndPt;
    else if (ParamB <= 0)
      Point = SegB->StartPt;
    else if (ParamB >= 1)
      Point = SegB->EndPt;
    else
      Point = SegA->PointAt(ParamA);
    PointValid = true;
  }
  return Point;
}

bool TIntersectionPt::MakeFirst(const TQSegment* seg) {
  if (SegB != seg) return false;
  std::swap(SegA, SegB);
  std::swap(ParamA, ParamB);
  return true;
}

// ---- Crossings ----

void TQSegment::Intersect(TQSegment& other, TIntersectionList& list) {
  list.clear();
  TQSegment* a = this;
  TQSegment* b = &other;
  if (SameSegment(a, b)) {
    ++a->OverlapCount;
    ++b->OverlapCount;
    return;
  }
  // One step apart along a longer coincident stretch: the joints meet
  // without crossing.
  if (b->Prev && b->Prev != a && a->Next && a->Next != b && SameSegment(a, b->Prev) && SameSegment(a->Next, b))
    return;
  if (b->Next && b->Next != a && a->Prev && a->Prev != b && SameSegment(a, b->Next) && SameSegment(a->Prev, b))
    return;
  EndPointCrossings(list, other);
  if (IsOverlapPair(list)) return;

  double t1, t2;
  if (a->IsLine && b->IsLine) {
    if (list.empty() && a->LineCrossings(b->StartPt, b->EndPt, t1, t2)) a->AddIntersection(list, *b, t1);
    return;
  }
  if (a->IsLine || b->IsLine) {
    if (list.size() == 2) return;
    TQSegment& curve = a->IsLine ? *b : *a;
    TQSegment& line = a->IsLine ? *a : *b;
    if (TouchesAtEnd(list, line, curve, &curve == a)) return;
    curve.LineCrossings(line.StartPt, line.EndPt, t1, t2);
    for (double t : {t1, t2})
      if (t != -1) curve.AddIntersection(list, line, t);
    return;
  }
  // Only roots in [0, 1] can pass AddIntersection (any other is clamped
  // onto an end and rejected there), so the roots are isolated on [0, 1]
  // between the quartic's critical and inflection points: the closed-form
  // solver loses real roots when the resolvent cubic's coefficients spread
  // widely, and a lost root is a lost crossing.
  const TQuarticCoeffs q = CrossingPolynomial(other);
  const TPolyCoeffs coeffs{q[0], q[1], q[2], q[3], q[4]};
  TPolyRoots roots{};
  int32_t count;
  try {
    count = QuarticRootsIn01(coeffs, roots);
  } catch (const EAssertionFailed&) {
    return;  // a degenerate quartic: the crossings found so far stand
  }
  for (int32_t i = 0; i < count; ++i) AddIntersection(list, other, roots[i]);
  return;
}

void TQSegment::EndPointCrossings(TIntersectionList& list, TQSegment& other) {
  float t = NearestParam(other.StartPt, kNearDistSqr);
  if (t >= 0) list.emplace_back(this, &other, t, 0.0f);
  t = NearestParam(other.EndPt, kNearDistSqr);
  if (t >= 0 && !HasIntersection(list, 1, t)) list.emplace_back(this, &other, t, 1.0f);
  float u = other.NearestParam(StartPt, kNearDistSqr);
  if (u >= 0 && !HasIntersection(list, u, 0)) list.emplace_back(this, &other, 0.0f, u);
  u = other.NearestParam(EndPt, kNearDistSqr);
  if (u >= 0 && !HasIntersection(list, u, 1)) list.emplace_back(this, &other, 1.0f, u);
}

void TQSegment::AddIntersection(TIntersectionList& list, TQSegment& other, double t) {
  if (!(t >= kMinCrossT && t <= kMaxCrossT)) return;
  const float ta = std::clamp(static_cast<float>(t), 0.0f, 1.0f);
  const TPoint2D q = PointAt(ta);
  if (!FarFromEnds(q, *this) || !FarFromEnds(q, other)) return;
  const float u = other.NearestParam(q, kNearDistSqr);
  if (u < 0 || HasIntersection(list, u, ta)) return;
  list.emplace_back(this, &other, ta, u);
}

bool TQSegment::HasIntersection(const TIntersectionList& list, float u, float t) {
  return std::any_of(list.begin(), list.end(),
                     [&](const TIntersectionPt& x) { return x.ParamA == t && x.ParamB == u; });
}

bool TQSegment::IsOverlapPair(const TIntersectionList& list) {
  return list.size() == 2 && list[0].SegA->IsLine && list[1].SegB->IsLine &&
         (list[0].ParamA != list[1].ParamA || list[0].ParamB != list[1].ParamB);
}

bool TQSegment::LineCrossings(const TPoint2D& a, const TPoint2D& b, double& tFirst, double& tSecond) const {
  tFirst = tSecond = -1;
  if (IsLine) {
    double t, u;
    if (!SegmentsIntersectParams(StartPt, EndPt, a, b, t, u)) return false;
    tFirst = t;
    return true;
  }
  // cross(B - A, S(t) - A) = 0 is a quadratic in t.
  const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
  const TQCoefficients k = Coefficients();
  const TPolyCoeffs c{CrossXY(dx, dy, static_cast<double>(k.Cx) - a.X, static_cast<double>(k.Cy) - a.Y),
                      CrossXY(dx, dy, k.Bx, k.By), CrossXY(dx, dy, k.Ax, k.Ay)};
  TPolyRoots roots{};
  const int32_t count = SolveQuadratic(c, roots, 0);
  for (int32_t i = 0; i < count; ++i) {
    const double t = roots[i];
    if (!(t >= 0 && t <= 1)) continue;
    if (tFirst < 0)
      tFirst = t;
    else if (t < tFirst) {
      tSecond = tFirst;
      tFirst = t;
    } else
      tSecond = t;
  }
  return tFirst >= 0;
}

float TQSegment::NearestOnLine(const TPoint2D& a, const TPoint2D& b, float& distSqr, TPoint2D& point) const {
  double t1, t2;
  if (!LineCrossings(a, b, t1, t2)) return -1;
  float best = -1;
  for (double t : {t1, t2}) {
    if (t < 0) continue;
    const TPoint2D p = PointAt(static_cast<float>(t));
    const float d = PtDistSqr(p, a);
    if (best < 0 || d < distSqr) {
      best = static_cast<float>(t);
      distSqr = d;
      point = p;
    }
  }
  return best;
}

// The other piece's implicit equation along this piece is a quartic in t;
// five samples fix it exactly.
TQuarticCoeffs TQSegment::CrossingPolynomial(const TQSegment& other) const {
  double f[5];
  for (int k = 0; k < 5; ++k) f[k] = other.Implicit(PointAt(0.25f * k));
  return {f[0], (-25 * f[0] + 48 * f[1] - 36 * f[2] + 16 * f[3] - 3 * f[4]) / 3,
          (70 * f[0] - 208 * f[1] + 228 * f[2] - 112 * f[3] + 22 * f[4]) / 3,
          (-80 * f[0] + 288 * f[1] - 384 * f[2] + 224 * f[3] - 48 * f[4]) / 3,
          (32 * f[0] - 128 * f[1] + 192 * f[2] - 128 * f[3] + 32 * f[4]) / 3};
}

}  // namespace zn::weld
