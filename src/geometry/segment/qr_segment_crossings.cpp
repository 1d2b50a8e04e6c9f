// Crossings and overlaps of segments in the 2^24 grid.
#include <cmath>

#include "foundation/assertion.h"
#include "geometry/solvers/brent_optim.h"
#include "geometry/solvers/root_solver.h"
#include "geometry/segment/qr_segment.h"

namespace zn {
namespace {

// 128 grid units: points this close are one point, and a crossing this close
// to an end point is the end point's crossing.
constexpr float kEndDistSqr = 16384.0f;
// Crossing parameters are accepted in [kMinCrossT, kMaxCrossT]: the end
// points themselves are reported by AddEndPointCrossings.
constexpr double kMinCrossT = 0.0001;
constexpr double kMaxCrossT = 1.0001;
// Tangents this close to parallel make a touch at an end point, not a crossing.
constexpr float kTouchCos = 0.999975f;

bool FarFromEnds(const TPoint2D& p, const TQRSegment& seg) {
  return PtDistSqr(p, seg.StartPt) >= kEndDistSqr && PtDistSqr(p, seg.EndPt) >= kEndDistSqr;
}

// A single end-point crossing where Conic starts or ends along Line (TB of the
// crossing on the conic) only touches it.
bool TouchesAtEnd(const TIntersectionList& list, const TQRSegment& line, const TQRSegment& conic, bool conicIsA) {
  if (list.Count() != 1) return false;
  const float t = conicIsA ? list[0].TA : list[0].TB;
  const TPoint2D dir = line.GetStartTangent();
  return (t == 0 && VecAlmostParallel(conic.GetStartTangent(), dir, kTouchCos)) ||
         (t == 1 && VecAlmostParallel(conic.GetEndTangent(), dir, kTouchCos));
}

struct TDPoint {
  double X, Y;
};

// Q of Other's implicit equation at P (relative to Other's start), times D^2.
double QuarticSample(const TConicImplicit& q, const TPoint2D& origin, const TDPoint& p, double denSqr) {
  return q.ValueAt(p.X - origin.X, p.Y - origin.Y) * denSqr;
}

}  // namespace

bool TQRSegment::IntersectLine(const TPoint2D& a, const TPoint2D& b, double& t1, double& t2) const {
  t1 = t2 = -1;
  if (IsLine) {
    double u;
    return SegmentsIntersectParams(StartPt, EndPt, a, b, t1, u);
  }
  // Signed distances of the control points from the line, as cross products.
  const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
  auto side = [&](const TPoint2D& p) {
    return (static_cast<double>(p.X) - a.X) * dy - (static_cast<double>(p.Y) - a.Y) * dx;
  };
  const double k0 = side(StartPt), k1 = side(CtrlPt), k2 = side(EndPt);
  const double w = Weight;
  const TPolyCoeffs c{k0, 2 * w * k1 - 2 * k0, k0 - 2 * w * k1 + k2};
  return QuadRootsInRange(c, t1, t2, 0);
}

float TQRSegment::NearestLineCrossing(const TPoint2D& a, const TPoint2D& b, TPoint2D& pt, float& distSqr) const {
  double t1, t2;
  if (!IntersectLine(a, b, t1, t2)) return -1;
  float best = -1, bestDist = 0;
  TPoint2D bestPt;
  for (double t : {t1, t2}) {
    if (t < 0) continue;
    const TPoint2D p = PointAt(static_cast<float>(t));
    const float d = PtDistSqr(p, a);
    if (best < 0 || d < bestDist || (d == bestDist && t > best)) {
      best = static_cast<float>(t);
      bestDist = d;
      bestPt = p;
    }
  }
  pt = bestPt;
  distSqr = bestDist;
  return best;
}

void TQRSegment::AddCrossing(TIntersectionList& list, TQRSegment& other, double t) {
  if (t < kMinCrossT || t > kMaxCrossT) return;
  const float ta = t > 1 ? 1.0f : static_cast<float>(t);
  const TPoint2D p = PointAt(ta);
  if (!FarFromEnds(p, *this) || !FarFromEnds(p, other)) return;
  const float u = other.NearestParam(p, kEndDistSqr);
  if (u < 0 || HasCrossing(list, ta, u)) return;
  list.Add({this, &other, ta, u});
}

void TQRSegment::AddEndPointCrossings(TIntersectionList& list, TQRSegment& other) {
  float t = NearestParam(other.StartPt, kEndDistSqr);
  if (t > -1) list.Add({this, &other, t, 0});
  t = NearestParam(other.EndPt, kEndDistSqr);
  if (t > -1 && !HasCrossing(list, t, 1)) list.Add({this, &other, t, 1});
  float u = other.NearestParam(StartPt, kEndDistSqr);
  if (u > -1 && !HasCrossing(list, 0, u)) list.Add({this, &other, 0, u});
  u = other.NearestParam(EndPt, kEndDistSqr);
  if (u > -1 && !HasCrossing(list, 1, u)) list.Add({this, &other, 1, u});
}

bool TQRSegment::HasCrossing(const TIntersectionList& list, float ta, float tb) {
  for (const TIntersectionPt& pt : list)
    if (pt.TA == ta && pt.TB == tb) return true;
  return false;
}

bool TQRSegment::IsLineOverlapPair(const TIntersectionList& list) {
  return list.Count() == 2 && list[0].SegA->IsLine && list[1].SegB->IsLine &&
         (list[0].TA != list[1].TA || list[0].TB != list[1].TB);
}

void TQRSegment::ConicQuartic(const TQRSegment& other, TPolyCoeffs& coeffs) const {
  const TConicImplicit q = other.GetImplicit();
  const TPoint2D& o = other.StartPt;
  const double w = Weight;
  const TDPoint p0{StartPt.X, StartPt.Y}, p1{CtrlPt.X, CtrlPt.Y}, p2{EndPt.X, EndPt.Y};
  // The points at t = 1/4 and 3/4 share their denominators.
  const double quarterDen = 10 + 6 * w;
  const double quarterDenSqr = (3 * w + 5) * (3 * w + 5) / 64;
  const TDPoint at1{(9 * p0.X + 6 * w * p1.X + p2.X) / quarterDen, (9 * p0.Y + 6 * w * p1.Y + p2.Y) / quarterDen};
  const TDPoint at2{(p0.X + 2 * w * p1.X + p2.X) / (2 * w + 2), (p0.Y + 2 * w * p1.Y + p2.Y) / (2 * w + 2)};
  const TDPoint at3{(p0.X + 6 * w * p1.X + 9 * p2.X) / quarterDen, (p0.Y + 6 * w * p1.Y + 9 * p2.Y) / quarterDen};
  const double m0 = QuarticSample(q, o, p0, 1);
  const double m1 = QuarticSample(q, o, at1, quarterDenSqr);
  const double m2 = QuarticSample(q, o, at2, (w + 1) * (w + 1) / 4);
  const double m3 = QuarticSample(q, o, at3, quarterDenSqr);
  const double m4 = QuarticSample(q, o, p2, 1);
  // The quartic through the five samples at t = 0, 1/4, 1/2, 3/4, 1.
  coeffs.fill(0);
  coeffs[0] = m0;
  coeffs[1] = (-25 * m0 + 48 * m1 - 36 * m2 + 16 * m3 - 3 * m4) / 3;
  coeffs[2] = (35 * m0 - 104 * m1 + 114 * m2 - 56 * m3 + 11 * m4) * 2 / 3;
  coeffs[3] = -(5 * m0 - 18 * m1 + 24 * m2 - 14 * m3 + 3 * m4) * 16 / 3;
  coeffs[4] = (m0 - 4 * m1 + 6 * m2 - 4 * m3 + m4) * 32 / 3;
}

TIntersectionList TQRSegment::Intersect(TQRSegment& other, bool checkOverlap) {
  TIntersectionList list;
  if (checkOverlap) {
    if (SameGeometry(&other)) {
      ++OverlapCount;
      ++other.OverlapCount;
      return list;
    }
    // Two chains running along each other meet at their joints without
    // crossing.
    if (other.Prev && other.Prev != this && Next != &other && SameGeometry(other.Prev) && Next &&
        Next->SameGeometry(&other))
      return list;
    if (other.Next && other.Next != this && Prev != &other && SameGeometry(other.Next) && Prev &&
        Prev->SameGeometry(&other))
      return list;
    AddEndPointCrossings(list, other);
    if (IsLineOverlapPair(list)) return list;
  }
  const int32_t n = list.Count();
  double t1, t2;
  if (IsLine) {
    if (n == 2) return list;
    if (other.IsLine) {
      if (n == 0 && IntersectLine(other.StartPt, other.EndPt, t1, t2) && t1 > -1) AddCrossing(list, other, t1);
      return list;
    }
    if (TouchesAtEnd(list, *this, other, false)) return list;
    if (other.IntersectLine(StartPt, EndPt, t1, t2))
      for (double t : {t1, t2})
        if (t > -1) other.AddCrossing(list, *this, t);
    return list;
  }
  if (other.IsLine) {
    if (n == 2 || TouchesAtEnd(list, other, *this, true)) return list;
    if (IntersectLine(other.StartPt, other.EndPt, t1, t2))
      for (double t : {t1, t2})
        if (t > -1) AddCrossing(list, other, t);
    return list;
  }
  TPolyCoeffs coeffs;
  ConicQuartic(other, coeffs);
  try {
    TPolyRoots roots{};
    const int32_t count = TBrentQuarticRootObj(coeffs).FindRoots(roots, 0, 1);
    for (int32_t i = 0; i < count; ++i)
      if (roots[i] > -0.1 && roots[i] < 1.1) AddCrossing(list, other, roots[i]);
  } catch (const EAssertionFailed&) {
    // A degenerate quartic: keep the crossings found so far.
  }
  return list;
}

}  // namespace zn
