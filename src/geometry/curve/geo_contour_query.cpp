// TGeoContour: positions along the contour, hit tests, nearest points, line
// crossings and ranges, all in world coordinates.
#include <algorithm>
#include <cmath>

#include "foundation/general_utils.h"
#include "geometry/conic/conic_proximity.h"
#include "geometry/conic/conic_solvers.h"
#include "geometry/curve/geo_contour.h"
#include "geometry/curve/geo_curve.h"

namespace zn {
namespace {

// The 2^31 sentinel that starts the searches for a minimum.
constexpr float kFarAway = 2147483648.0f;
// Fractions handed out stay below the next key.
constexpr float kMaxFraction = 0.9999f;
constexpr float kMaxClosingFraction = 0.999f;

// Ray directions of TQRSpline::CountRayCrossings.
constexpr int32_t kRayLeft = 0;
constexpr int32_t kRayRight = 1;
constexpr int32_t kRayUp = 2;
constexpr int32_t kRayDown = 3;

TQRSegment StackSegment(const TContourSegment& seg) {
  if (seg.IsConic) return TQRSegment(seg.P0, seg.P1, seg.P2, 0, seg.W);
  return TQRSegment(seg.P0, seg.P2, 0);
}

// Fraction of Seg at arc length L from its start.
float SegmentParamAtLength(const TContourSegment& seg, float l) {
  // A line is covered at uniform speed, so the fraction is a plain ratio: 5 along a line of length
  // 20 gives 0.25. On a conic equal parameter steps cover unequal lengths, so the parameter has to
  // be solved for.
  if (!seg.IsConic) return SafeDivide(l, VecLength(VecSub(seg.P2, seg.P0)));
  TQRLengthObj solver(seg.P0, seg.P1, seg.P2, seg.W);
  return solver.ParamAtLength(l, 0, 1, 1e-8f);
}

}  // namespace

// ---- Positions along the contour ----------------------------------------------------

float TGeoContour::GetLengthAt(float t) const {
  double sum = 0;
  ForEachSegment(&WorldMatrix(), false, [&](const TContourSegment& seg) {
    // For t = 7.25 and segments keyed 5, 6 and 7, f comes out as 2.25, 1.25 and 0.25: the first
    // two add their whole length, the third adds the part up to 0.25 and ends the walk.
    const float f = t - static_cast<float>(seg.Key);
    if (f >= 1) {
      sum += seg.Length();
      return true;
    }
    if (f > 0) {
      sum += seg.LengthTo(f);
      return false;
    }
    return true;
  });
  return static_cast<float>(sum);
}

// Inverse of GetLengthAt: walks until the running length reaches l, then solves for the rest
// inside that segment. With lines of length 10 and 20 keyed 0 and 1, l = 15 leaves 5 for the
// second and gives 1.25. A length beyond the end gives the last key plus 0.999.
float TGeoContour::GetParamAtLength(float l) const {
  double before = 0;
  int32_t lastKey = -1;
  float result = 0;
  bool found = false;
  ForEachSegment(&WorldMatrix(), false, [&](const TContourSegment& seg) {
    const double length = seg.Length();
    if (before + length >= l) {
      float f = SegmentParamAtLength(seg, static_cast<float>(l - before));
      if (AlmostZero(f)) f = 0;
      // A fraction of 1 would read as the start of the next key, so the result is held on the
      // segment where the length was reached.
      if (f > 0.999f) f = 0.999f;
      result = static_cast<float>(seg.Key) + f;
      found = true;
      return false;
    }
    before += length;
    lastKey = seg.Key;
    return true;
  });
  if (found) return result;
  if (lastKey < 0) return static_cast<float>(FirstIndex);
  return static_cast<float>(lastKey) + 0.999f;
}

bool TGeoContour::SegmentForParam(float t, TContourSegment& seg, float& f) const {
  const float whole = std::trunc(t);
  int32_t k = FirstIndex;
  // Compared as floats first, so that only a value between the two indexes is converted to an
  // integer; converting a float beyond the int32_t range is undefined.
  if (whole > static_cast<float>(LastIndex))
    k = LastIndex;
  else if (whole > static_cast<float>(FirstIndex))
    k = static_cast<int32_t>(whole);
  f = ClampSingle(t - whole, 0, 1);
  if (GetKeySegment(k, &WorldMatrix(), seg)) return true;
  // A last point that ends a conic keys nothing: the contour's end is the
  // end of its last segment, not the origin.
  if (k != LastIndex) return false;
  f = 1;
  return GetKeySegment(GetLastSegmentIndex(), &WorldMatrix(), seg);
}

void TGeoContour::GetPointAt(float t, TPoint2D& point, TPoint2D& tangent) const {
  TContourSegment seg;
  float f;
  if (!SegmentForParam(t, seg, f)) {
    point = tangent = TPoint2D{};
    return;
  }
  point = seg.PointAt(f);
  tangent = seg.DerivAt(f);
}

float TGeoContour::GetCurvatureAt(float t) const {
  TContourSegment seg;
  float f;
  return SegmentForParam(t, seg, f) ? seg.CurvatureAt(f) : 0.0f;
}

// An open contour starts at its first segment. A closed one starts where a vertical line through
// the middle of its local bounds crosses it, with the upper end of that line given first; without
// a crossing the first segment is used again.
float TGeoContour::GetStartParam(const IMatrix* map) const {
  float result = static_cast<float>(GetFirstSegmentIndex());
  if (!Closed) return result;
  const TRect2D r = localBounds_;
  const float x = (r.Left + r.Right) / 2;
  const float h = r.Bottom - r.Top;
  TPoint2D a{x, r.Top - h};
  TPoint2D b{x, r.Bottom + h};
  if (map) {
    a = map->TransformPt(a);
    b = map->TransformPt(b);
  }
  const float crossing = FindLineCrossing(a, b);
  if (crossing >= 0) result = crossing;
  return result;
}

// ---- Searches ------------------------------------------------------------------------

float TGeoContour::FindLineCrossing(const TPoint2D& a, const TPoint2D& b) const {
  // Keeps the crossing with the smallest squared distance; on a tie the earlier segment stays,
  // because the test is strict. When the line crosses nothing, the contour's nearest point to a
  // takes its place, and -1 means that this failed too.
  float bestDistSqr = kFarAway;
  float result = -1;
  ForEachSegment(&WorldMatrix(), false, [&](const TContourSegment& seg) {
    const TQRSegment s = StackSegment(seg);
    TPoint2D pt;
    float distSqr = kFarAway;
    const float t = s.NearestLineCrossing(a, b, pt, distSqr);
    if (t >= 0 && distSqr < bestDistSqr) {
      bestDistSqr = distSqr;
      result = static_cast<float>(seg.Key) + std::min(t, kMaxFraction);
    }
  });
  if (result >= 0) return result;
  float param, distSqr = kFarAway, nearX, nearY;
  return FindNearest(a, param, distSqr, nearX, nearY) ? param : -1.0f;
}

// bestDistSqr is both the search limit and the result, so it must come in set, and a point counts
// only when it is nearer. That lets TGeoCurve::FindNearest pass one set of variables from contour
// to contour.
bool TGeoContour::FindNearest(const TPoint2D& p, float& param, float& bestDistSqr, float& nearX, float& nearY) const {
  if (!PtInRect2D(p, bounds_, std::sqrt(bestDistSqr))) return false;
  bool improved = false;
  ForEachSegment(&WorldMatrix(), true, [&](const TContourSegment& seg) {
    if (seg.IsConic) {
      // The margin shrinks as the search goes on: once a point at distance 3 is known, a conic
      // whose hull bounds lie farther than 3 from p is skipped without being solved.
      if (!PtInRect2D(p, ConicHullBounds(seg.P0, seg.P1, seg.P2), std::sqrt(bestDistSqr))) return;
      const TQRSpline s(seg.P0, seg.P1, seg.P2, seg.W);
      float distSqr;
      const float t = s.NearestParam(p, distSqr);
      if (!(distSqr < bestDistSqr)) return;
      bestDistSqr = distSqr;
      const TPoint2D q = s.PointAt(t);
      nearX = q.X;
      nearY = q.Y;
      param = static_cast<float>(seg.Key) + std::min(t, kMaxFraction);
      improved = true;
      return;
    }
    float t;
    if (!UpdateNearestPtOnSegment(seg.P0, seg.P2, p, bestDistSqr, t, nearX, nearY)) return;
    param = static_cast<float>(seg.Key) + std::min(t, seg.IsClosingLine ? kMaxClosingFraction : kMaxFraction);
    improved = true;
  });
  const float lastParam = static_cast<float>(LastIndex) + kMaxFraction;
  // improved is tested first because FindLineCrossing passes param in without a value.
  if (improved && param > lastParam) param = lastParam;
  return improved;
}

// Returns the key of the first segment found within dist, not of the nearest one, or -1. HitTest
// needs to know only that some segment is hit, so the walk can stop there.
int32_t TGeoContour::FindOutlineHit(const TPoint2D& p, float dist) const {
  int32_t hit = -1;
  ForEachSegment(&WorldMatrix(), true, [&](const TContourSegment& seg) {
    if (seg.IsConic) {
      if (!PtInRect2D(p, ConicHullBounds(seg.P0, seg.P1, seg.P2), dist)) return true;
      const TQRSpline s(seg.P0, seg.P1, seg.P2, seg.W);
      if ((s.ClassifyPoint(p, dist) & kConicPointNear) == 0) return true;
    } else {
      float bestSqr = dist * dist, nearX, nearY;
      if (!UpdateNearestOnSegment(bestSqr, nearX, nearY, seg.P0.X, seg.P0.Y, seg.P2.X, seg.P2.Y, p.X, p.Y)) return true;
    }
    hit = seg.Key;
    return false;
  });
  return hit;
}

int32_t TGeoContour::HitTest(const TPoint2D& pt, float scale, float radius) const {
  if (!PtInRect2D(pt, bounds_, std::max(radius * scale, scale))) return 0;
  if (radius > 0 && FindOutlineHit(pt, radius * scale) >= 0) return 3;
  if (!IsClosed() || !Curve->Filled) return 1;
  // Cast the ray towards the nearest side of the bounds: fewest segments.
  const float sides[4] = {pt.X - bounds_.Left, bounds_.Right - pt.X, pt.Y - bounds_.Top, bounds_.Bottom - pt.Y};
  // Same order as sides, since one index picks from both. A point at (2, 5) in bounds from 0 to 10
  // both ways gives sides of 2, 8, 5 and 5, so the ray goes left.
  const int32_t dirs[4] = {kRayLeft, kRayRight, kRayUp, kRayDown};
  int32_t best = 0;
  for (int32_t i = 1; i < 4; ++i)
    if (sides[i] < sides[best]) best = i;
  const int32_t dir = dirs[best];
  const float tol = 0.1f * scale;
  int32_t crossings = 0;
  const bool alongX = dir == kRayLeft || dir == kRayRight;
  ForEachSegment(&WorldMatrix(), false, [&](const TContourSegment& seg) {
    // Segments whose control triangle lies wholly beside the ray or behind
    // its start are rejected before a piece is set up for them.
    const TRect2D hull = ConicHullBounds(seg.P0, seg.P1, seg.P2);
    const bool misses = alongX ? hull.Bottom < pt.Y - tol || hull.Top > pt.Y + tol ||
                                     (dir == kRayRight ? hull.Right < pt.X - tol : hull.Left > pt.X + tol)
                               : hull.Right < pt.X - tol || hull.Left > pt.X + tol ||
                                     (dir == kRayDown ? hull.Bottom < pt.Y - tol : hull.Top > pt.Y + tol);
    if (misses) return;
    // Lines count as conics of weight 0 with the chord midpoint as control.
    const TQRSpline s(seg.P0, seg.P1, seg.P2, seg.IsConic ? seg.W : 0.0f);
    crossings += s.CountRayCrossings(pt, dir, tol);
  });
  // An odd number of crossings puts the point inside; an even number, 0 included, leaves it near,
  // as it has already passed the bounds test.
  return crossings % 2 == 1 ? 2 : 1;
}

// ---- Ranges --------------------------------------------------------------------------

namespace {

// The range of one coordinate where the contour meets the line at Level of
// the other (AlongX: a horizontal line at y = Level).
bool RangeAtLevel(const TGeoContour& c, bool alongX, float level, const TAffineMatrix& world, float& lo, float& hi) {
  lo = kFarAway;
  hi = -kFarAway;
  const TRect2D r = c.GetBounds();
  const TPoint2D a = alongX ? TPoint2D{r.Left, level} : TPoint2D{level, r.Top};
  const TPoint2D b = alongX ? TPoint2D{r.Right, level} : TPoint2D{level, r.Bottom};
  auto across = [alongX](const TPoint2D& p) { return alongX ? p.Y : p.X; };
  auto along = [alongX](const TPoint2D& p) { return alongX ? p.X : p.Y; };
  auto take = [&](float v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  };
  c.ForEachSegment(&world, false, [&](const TContourSegment& seg) {
    // End points within 0.01 of the level are taken as they stand, apart from what the
    // intersection below reports. One point taken twice does no harm, since take only widens the
    // range.
    for (const TPoint2D& p : {seg.P0, seg.P2})
      if (std::fabs(across(p) - level) <= 0.01f) take(along(p));
    const TQRSegment s = StackSegment(seg);
    double t1, t2;
    if (!s.IntersectLine(a, b, t1, t2)) return;
    for (double t : {t1, t2})
      if (t >= 0) take(along(s.PointAt(static_cast<float>(t))));
  });
  // As a float 2147483647 rounds to 2^31, the value lo starts with, so this turns true once a
  // smaller value has been taken. On false lo and hi still hold the inverted start.
  return lo < 2147483647.0f;
}

}  // namespace

bool TGeoContour::GetXRangeAtY(float y, float& xMin, float& xMax) const {
  return RangeAtLevel(*this, true, y, WorldMatrix(), xMin, xMax);
}

bool TGeoContour::GetYRangeAtX(float x, float& yMin, float& yMax) const {
  return RangeAtLevel(*this, false, x, WorldMatrix(), yMin, yMax);
}

}  // namespace zn
