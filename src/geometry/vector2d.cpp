/*
 * Computes lengths, angles, distances, intersections, clipping, winding counts and Bezier values
 * for single-precision points and rectangles. The common path is to lift the inputs to the double
 * pair D2 with D, combine them with Sub, Dot and Cross, and round the result back to single,
 * through P when it is a point. The sign of Cross decides sides and turns throughout, so the line,
 * triangle and corner tests must agree on its argument order. The Update functions keep a running
 * best in the caller's variables, which has to hold a starting limit before the first call.
 * Polygon tests rest on PtQuadrant, whose border rules keep the quarter-turn counts consistent
 * from one edge to the next.
 */
#include "geometry/vector2d.h"
#include "geometry/pi.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/general_utils.h"

namespace zn {
namespace {

using std::numbers::pi;

// Double-precision view of a point for compound formulas.
struct D2 {
  double x, y;
};
inline D2 D(const TPoint2D& p) { return {p.X, p.Y}; }
inline D2 Sub(const D2& a, const D2& b) { return {a.x - b.x, a.y - b.y}; }
inline double Dot(const D2& a, const D2& b) { return a.x * b.x + a.y * b.y; }
// Positive when B is turned left from A, as in (1,0) x (0,1) = 1. Swapping the arguments flips the
// sign and with it every side test built on it.
inline double Cross(const D2& a, const D2& b) { return a.x * b.y - b.x * a.y; }
inline double LenSqr(const D2& a) { return a.x * a.x + a.y * a.y; }
inline TPoint2D P(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Brings A into 0..2pi with one step at most, so A has to lie within -2pi..4pi. For example -1
// becomes about 5.283, while exactly 2pi stays as it is.
double NormalizeAngleOnce(double a) {
  if (a < 0) a += kTwoPi;
  if (a > kTwoPi) a -= kTwoPi;
  return a;
}

}  // namespace

TRect2D RectFromPts(const TPoint2D& a, const TPoint2D& b) {
  return {std::fmin(a.X, b.X), std::fmin(a.Y, b.Y), std::fmax(a.X, b.X), std::fmax(a.Y, b.Y)};
}

TPoint RoundPoint2D(const TPoint2D& p) { return {RoundHalfDown(p.X), RoundHalfDown(p.Y)}; }

// The corners are rounded separately, so rectangles that share an edge still share it afterwards,
// but the width can change: Left 0.4 and Right 1.6 give 0 and 2.
TRect Rect2DToRect(const TRect2D& r) {
  const TPoint tl = RoundPoint2D({r.Left, r.Top});
  const TPoint br = RoundPoint2D({r.Right, r.Bottom});
  return {tl.X, tl.Y, br.X, br.Y};
}

TRect2D RectToRect2D(const TRect& r) {
  return {static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Right),
          static_cast<float>(r.Bottom)};
}

TRect IntersectIntRect(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

TGPRectF Rect2DToGPRect(const TRect2D& r) { return {r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top}; }

TRect2D GPRectToRect2D(const TGPRectF& r) { return {r.X, r.Y, r.X + r.Width, r.Y + r.Height}; }

TPoint2D VecSetLength(const TPoint2D& v, float len) {
  double l = std::sqrt(LenSqr(D(v)));
  // With a divisor of 1 the zero vector scales to zero instead of dividing by zero. A negative len
  // reverses the direction, which MiterPoint relies on.
  if (l == 0) l = 1;
  const double f = len / l;
  return P(v.X * f, v.Y * f);
}

TPoint2D VecRotate(const TPoint2D& v, float angle) {
  const double c = std::cos(static_cast<double>(angle));
  const double s = std::sin(static_cast<double>(angle));
  return P(v.X * c - v.Y * s, v.X * s + v.Y * c);
}

float VecCosAngle(const TPoint2D& a, const TPoint2D& b) {
  const double m = std::sqrt(LenSqr(D(a))) * std::sqrt(LenSqr(D(b)));
  return m == 0 ? 0.0f : static_cast<float>(Dot(D(a), D(b)) / m);
}

float VecAngleBetween(const TPoint2D& a, const TPoint2D& b) {
  return static_cast<float>(std::atan2(Cross(D(a), D(b)), Dot(D(a), D(b))));
}

// The tolerance applies to each axis separately, so it describes a square and not a circle: with
// tol 1, points 0.9 apart on both axes are the same although their distance is about 1.27.
bool SamePoint(const TPoint2D& a, const TPoint2D& b, float tol) {
  return std::fabs(static_cast<double>(a.X) - b.X) <= tol && std::fabs(static_cast<double>(a.Y) - b.Y) <= tol;
}

float DistSqr(const TPoint2D& a, const TPoint2D& b) { return static_cast<float>(LenSqr(Sub(D(a), D(b)))); }

double PtDist(const TPoint2D& a, const TPoint2D& b) {
  return std::hypot(static_cast<double>(a.X) - b.X, static_cast<double>(a.Y) - b.Y);
}

// Both angles are first brought into one turn, so their difference lies within -2pi..2pi and a
// single correction is enough. For a = 0.1 and b = 6.2 the raw difference is -6.1, which becomes
// about 0.183, the short way round.
float AngleDiff(float a, float b) {
  double d = NormalizeAngleOnce(a) - NormalizeAngleOnce(b);
  if (d < -pi) d += kTwoPi;
  if (d > pi) d -= kTwoPi;
  return static_cast<float>(d);
}

void MakeAngleNear(float ref, float& a) { a = ref + AngleDiff(a, ref); }

bool VecSameDirection(const TPoint2D& a, const TPoint2D& b, float cosSqr) {
  const double dot = Dot(D(a), D(b));
  // Squaring avoids the square roots but loses the sign, so dot > 0 must be tested separately to
  // refuse opposite vectors. For (1,0) and (1,1) the test is 1 > cosSqr * 2, true for limits below
  // 0.5. A zero vector gives dot = 0 and is refused.
  return dot > 0 && dot * dot > cosSqr * LenSqr(D(a)) * LenSqr(D(b));
}

// The squared cosine is the same for 80 and 100 degrees, so angleDeg has its meaning only from 0
// to 90.
bool VecSameDirectionDeg(const TPoint2D& a, const TPoint2D& b, float angleDeg) {
  const double c = std::cos(angleDeg * pi / 180.0);
  return VecSameDirection(a, b, static_cast<float>(c * c));
}

bool VecAlmostParallel(const TPoint2D& a, const TPoint2D& b, float c) {
  const double dot = Dot(D(a), D(b));
  // There is no sign test on dot, so opposite vectors count as parallel too. One factor c stands
  // outside fabs and keeps its sign: a negative c makes the right side negative, and then any two
  // non-zero vectors pass.
  return dot * dot > c * std::fabs(c * LenSqr(D(a)) * LenSqr(D(b)));
}

TRect2D RectNormalize(const TRect2D& r) {
  TRect2D n = r;
  if (n.Left > n.Right) std::swap(n.Left, n.Right);
  if (n.Top > n.Bottom) std::swap(n.Top, n.Bottom);
  return n;
}

TRect2D RectIntersect(const TRect2D& r1, const TRect2D& r2) {
  return {std::fmax(r1.Left, r2.Left), std::fmax(r1.Top, r2.Top), std::fmin(r1.Right, r2.Right),
          std::fmin(r1.Bottom, r2.Bottom)};
}

TRect2D RectUnion(const TRect2D& r1, const TRect2D& r2) {
  return {std::fmin(r1.Left, r2.Left), std::fmin(r1.Top, r2.Top), std::fmax(r1.Right, r2.Right),
          std::fmax(r1.Bottom, r2.Bottom)};
}

TRect2D RectInflate(const TRect2D& r, float d) { return {r.Left - d, r.Top - d, r.Right + d, r.Bottom + d}; }

TRect2D RectOffset(const TRect2D& r, float dx, float dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

bool SameRect(const TRect2D& r1, const TRect2D& r2, float tol) {
  return SamePoint({r1.Left, r1.Top}, {r2.Left, r2.Top}, tol) &&
         SamePoint({r1.Right, r1.Bottom}, {r2.Right, r2.Bottom}, tol);
}

bool RectsOverlap(const TRect2D& r1, const TRect2D& r2, float tol) {
  const TRect2D a = RectNormalize(r1);
  const TRect2D b = RectNormalize(r2);
  return a.Right + tol >= b.Left && a.Bottom + tol >= b.Top && b.Right + tol >= a.Left && b.Bottom + tol >= a.Top;
}

// A positive tol demands a margin of that size inside outer, and a negative one lets inner stick
// out. This is the reverse of PtInRect2D, where a positive tol is more generous.
bool RectWithin(const TRect2D& inner, const TRect2D& outer, float tol) {
  return inner.Left - tol >= outer.Left && inner.Top - tol >= outer.Top && inner.Right + tol <= outer.Right &&
         inner.Bottom + tol <= outer.Bottom;
}

bool PtInRect2D(const TPoint2D& p, const TRect2D& r, float tol) {
  return p.X + tol >= r.Left && p.Y + tol >= r.Top && p.X <= r.Right + tol && p.Y <= r.Bottom + tol;
}

float RectDiagonal(const TRect2D& r) { return std::sqrt(DistSqrXY(r.Left, r.Top, r.Right, r.Bottom)); }

TPoint2D Rect2DCenter(const TRect2D& r) {
  return P((static_cast<double>(r.Left) + r.Right) / 2, (static_cast<double>(r.Top) + r.Bottom) / 2);
}

float LineSide(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p) {
  return static_cast<float>(Cross(Sub(D(b), D(a)), Sub(D(p), D(a))));
}

bool PtOnLeft(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p) { return LineSide(a, b, p) >= 0; }

bool PtLeftOfCorner(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c, const TPoint2D& p) {
  const bool l1 = PtOnLeft(a, b, p);
  const bool l2 = PtOnLeft(b, c, p);
  // At a left turn the area left of the path is the wedge common to both half-planes. At a right
  // turn it opens beyond half a plane and is their union; a straight corner also takes the union.
  return VecAngleBetween(VecSub(b, a), VecSub(c, b)) > 0 ? (l1 && l2) : (l1 || l2);
}

float LineDistSqr(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p) {
  const D2 ab = Sub(D(b), D(a));
  const double l = LenSqr(ab);
  if (AlmostZero(static_cast<float>(l))) return DistSqr(a, p);
  const double c = Cross(ab, Sub(D(p), D(a)));
  // The cross product is distance times length, so dividing its square by the squared length needs
  // no root. For a = (0,0), b = (10,0), p = (3,4) it is 40, and 1600 / 100 gives 16.
  return static_cast<float>(c * c / l);
}

float LineProjectParam(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p) {
  const float l = PtDistSqr(a, b);
  if (AlmostZero(l)) return kNoProjection;
  return static_cast<float>(Dot(Sub(D(p), D(a)), Sub(D(b), D(a))) / l);
}

float LineSignedDist(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p) {
  const double len = std::sqrt(LenSqr(Sub(D(b), D(a))));
  if (len < 1e-8) return std::sqrt(DistSqr(a, p));
  // The minus sign makes the result opposite to LineSide: for a = (0,0), b = (10,0), p = (3,4)
  // LineSide is 40 and this distance is -4.
  return static_cast<float>(-Cross(Sub(D(b), D(a)), Sub(D(p), D(a))) / len);
}

bool PtNearLine(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p, float tol) {
  const D2 ab = Sub(D(b), D(a));
  const double c = Cross(ab, Sub(D(p), D(a)));
  // Both sides are multiplied by the squared length, which avoids a division. The comparison is
  // strict, so a point exactly tol away does not count, and tol 0 accepts nothing.
  return static_cast<double>(tol) * tol * LenSqr(ab) > c * c;
}

TPoint2D NearestPtOnSegment(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p) {
  const D2 ab = Sub(D(b), D(a));
  const double s = Dot(Sub(D(p), D(a)), ab);
  double l = PtDistSqr(a, b);
  double t;
  // Written as a negation so that a NaN projection also ends at A instead of reaching the
  // division.
  if (!(s >= 0)) {
    t = 0;
  } else if (s > l) {
    t = 1;
  } else {
    // Reached with l = 0 only when s is 0 as well, so the substitute divisor gives t = 0 and the
    // result is A.
    if (l == 0) l = 1e-8;
    t = s / l;
  }
  return P(a.X + ab.x * t, a.Y + ab.y * t);
}

float SegmentDistSqr(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p) {
  return PtDistSqr(p, NearestPtOnSegment(a, b, p));
}

float SegmentDist(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p) {
  return std::sqrt(SegmentDistSqr(a, b, p));
}

bool UpdatePerpDistSqr(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p, float& bestSqr) {
  const D2 ab = Sub(D(b), D(a));
  const D2 ap = Sub(D(p), D(a));
  const double s = Dot(ap, ab);
  if (!(s >= 0 && s <= DistSqr(a, b))) return false;
  const double cr = Cross(ab, ap);
  const double c = cr * cr;
  // The added 0.001 keeps the divisor above zero and makes the stored value slightly smaller than
  // the true one: c = 1600 over a squared length of 100 gives about 15.9998 instead of 16.
  const double d = LenSqr(ab) + 0.001;
  if (!(bestSqr * d > c)) return false;
  bestSqr = static_cast<float>(c / d);
  return true;
}

bool UpdateNearestPtOnSegment(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p, float& bestSqr, float& t,
                              float& nearX, float& nearY) {
  const double r = std::sqrt(static_cast<double>(bestSqr));
  // Cheap rejection: a segment with both ends beyond the same side of the square of half-width r
  // around P cannot hold a nearer point. With bestSqr = 25 and p.X = 10, both ends left of 5 or
  // both right of 15 end the call here.
  if ((a.X < p.X - r && b.X < p.X - r) || (a.X > p.X + r && b.X > p.X + r)) return false;
  if ((a.Y < p.Y - r && b.Y < p.Y - r) || (a.Y > p.Y + r && b.Y > p.Y + r)) return false;
  const D2 ab = Sub(D(b), D(a));
  double m = LenSqr(ab);
  // For a segment of almost no length the huge divisor drives the parameter to nearly 0, so the
  // candidate is practically A.
  if (std::fabs(m) < 1e-6) m = 2147483648.0;
  double tt = Dot(ab, Sub(D(p), D(a))) / m;
  if (!(tt >= 0)) tt = 0;
  if (tt > 1) tt = 1;
  const TPoint2D q = P(a.X + ab.x * tt, a.Y + ab.y * tt);
  const float u = DistSqr(q, p);
  // A tie keeps the earlier segment, and the outputs are written only after this test, so a false
  // result leaves the caller's best untouched.
  if (u >= bestSqr) return false;
  bestSqr = u;
  t = static_cast<float>(tt);
  nearX = q.X;
  nearY = q.Y;
  return true;
}

bool UpdateNearestOnSegment(float& bestDistSqr, float& nearX, float& nearY, float x1, float y1, float x2, float y2,
                            float px, float py) {
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  // The larger squared extent never exceeds the squared length l. Passing c * c < bestDistSqr * m
  // below therefore implies c * c / l < bestDistSqr, which is why the interior case stores its
  // point without comparing again.
  const double m = std::fmax(dx * dx, dy * dy);
  auto takeCandidate = [&](float cx, float cy) {
    const float u = DistSqrXY(cx, cy, px, py);
    if (bestDistSqr <= u) return false;
    bestDistSqr = u;
    nearX = cx;
    nearY = cy;
    return true;
  };
  if (m == 0) return takeCandidate(x1, y1);
  const double qx = static_cast<double>(px) - x1;
  const double qy = static_cast<double>(py) - y1;
  const double c = dy * qx - dx * qy;
  if (!(c * c < bestDistSqr * m)) return false;
  const double s = dx * qx + dy * qy;
  const double l = dx * dx + dy * dy;
  if (s > 0 && s < l) {
    const double t = s / l;
    nearX = static_cast<float>(x1 + dx * t);
    nearY = static_cast<float>(y1 + dy * t);
    // Measured from the rounded coordinates, so the stored distance belongs to the point that the
    // caller receives.
    bestDistSqr = DistSqrXY(nearX, nearY, px, py);
    return true;
  }
  // The foot of the perpendicular lies outside the segment here. The line distance says nothing
  // about the end point's distance, so the end has to be compared on its own.
  return s > 0 ? takeCandidate(x2, y2) : takeCandidate(x1, y1);
}

bool LineIntersectXY(float& x, float& y, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                     float y4) {
  x = static_cast<float>((static_cast<double>(x1) + x3) / 2);
  y = static_cast<float>((static_cast<double>(y1) + y3) / 2);
  const double dx12 = static_cast<double>(x1) - x2, dy12 = static_cast<double>(y1) - y2;
  const double dx43 = static_cast<double>(x4) - x3, dy43 = static_cast<double>(y4) - y3;
  const double det = dx12 * dy43 - dx43 * dy12;
  if (AlmostZero(static_cast<float>(det))) return false;
  // Parameter along the first line from point 1 to point 2. For (0,0)-(10,0) and (4,-5)-(4,5) the
  // determinant is -100 and t = -40 / -100 = 0.4, which gives the point (4,0).
  const double t = (dy43 * (static_cast<double>(x1) - x3) - dx43 * (static_cast<double>(y1) - y3)) / det;
  x = static_cast<float>(x1 - dx12 * t);
  y = static_cast<float>(y1 - dy12 * t);
  return true;
}

bool LinesIntersectParams(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& q0, const TPoint2D& q1, float& t,
                          float& u) {
  // Deliberately in single precision: callers depend on its thresholds.
  const TPoint2D d = VecSub(p1, p0);
  const TPoint2D e = VecSub(q1, q0);
  const TPoint2D w = VecSub(q0, p0);
  const float den = d.X * e.Y - e.X * d.Y;
  if (std::fabs(den) < 1e-8f) return false;
  // From P0 + t*d = Q0 + u*e, crossing with e removes u and crossing with d removes t. For
  // (0,0)-(10,0) and (4,-5)-(4,5) den is 100, t is 0.4 and u is 0.5.
  t = (w.X * e.Y - e.X * w.Y) / den;
  u = (w.X * d.Y - d.X * w.Y) / den;
  return true;
}

bool SegmentsIntersect(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& q0, const TPoint2D& q1, TPoint2D& pt) {
  float t, u;
  if (!LinesIntersectParams(p0, p1, q0, q1, t, u)) return false;
  // Ends count as part of the segments, and pt keeps its old value whenever the result is false.
  if (!(t >= 0 && t <= 1 && u >= 0 && u <= 1)) return false;
  pt = P(p0.X + (static_cast<double>(p1.X) - p0.X) * t, p0.Y + (static_cast<double>(p1.Y) - p0.Y) * t);
  return true;
}

bool LinesIntersectParamsD(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& q0, const TPoint2D& q1, double& t,
                           double& u) {
  t = -1.0;
  u = -1.0;
  const D2 d = Sub(D(p1), D(p0));
  const D2 e = Sub(D(q1), D(q0));
  const D2 w = Sub(D(q0), D(p0));
  const double den = Cross(d, e);
  if (std::fabs(den) < 1e-20) return false;
  t = Cross(w, e) / den;
  u = Cross(w, d) / den;
  return true;
}

bool SegmentsIntersectParams(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& q0, const TPoint2D& q1,
                             double& t, double& u) {
  // The solver has to run first because the range tests read the t and u it writes. On a false
  // result for lines that are not parallel, t and u still hold the meeting point of the infinite
  // lines.
  return LinesIntersectParamsD(p0, p1, q0, q1, t, u) && t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

bool RaysIntersect(const TPoint2D& p0, const TPoint2D& dir0, const TPoint2D& p1, const TPoint2D& dir1, TPoint2D& pt) {
  // Cosine limit for running along the chord, an angle of about 0.4 degrees. VecAlmostParallel
  // ignores the sign, so a ray pointing away from the other start also takes the midpoint.
  constexpr float kAlongChord = 0.999975f;
  if (VecAlmostParallel(VecSub(p1, p0), dir0, kAlongChord) || VecAlmostParallel(VecSub(p0, p1), dir1, kAlongChord)) {
    pt = VecLerp(p0, p1, 0.5f);
    return true;
  }
  const D2 d0 = D(dir0), d1 = D(dir1);
  const double det = Cross(d1, d0);
  if (std::fabs(det) < 1e-10) return false;
  const D2 w = Sub(D(p1), D(p0));
  const double f = Cross(w, d1) / Cross(d0, d1);
  const double g = Cross(w, d0) / Cross(d0, d1);
  // A negative parameter means that the lines meet behind a ray's start. For starts (0,0) and
  // (4,0) with directions (1,1) and (-1,1) both parameters are 2 and the point is (2,2).
  if (!(f >= 0) || !(g >= 0)) return false;
  pt = P(((p0.X + f * d0.x) + (p1.X + g * d1.x)) / 2, ((p0.Y + f * d0.y) + (p1.Y + g * d1.y)) / 2);
  return true;
}

namespace {

// Bits for the side on which a point lies outside: 2 above Top, 1 below Bottom, 4 left, 8 right.
// Points on the border give 0. Each axis sets at most one bit, which presumes a normalised R.
int32_t OutCode(const TRect2D& r, float x, float y) {
  int32_t code = 0;
  if (y < r.Top)
    code = 2;
  else if (y > r.Bottom)
    code = 1;
  if (x < r.Left)
    code |= 4;
  else if (x > r.Right)
    code |= 8;
  return code;
}

}  // namespace

// Each pass moves one outside end onto an edge line and classifies it again, until both codes are
// 0. The ends are changed in place, so they may already have moved when the result is false.
bool ClipSegmentToRect(const TRect2D& r, TPoint2D& p1, TPoint2D& p2) {
  int32_t c1 = OutCode(r, p1.X, p1.Y);
  int32_t c2 = OutCode(r, p2.X, p2.Y);
  while (c1 != 0 || c2 != 0) {
    // A shared bit puts both ends beyond the same edge. Past this test the ends differ in the
    // coordinate being clipped, so the divisor used below is not zero.
    if (c1 & c2) return false;
    const int32_t code = c1 != 0 ? c1 : c2;
    const float dx = p2.X - p1.X;
    const float dy = p2.Y - p1.Y;
    float x, y;
    if (code & 2) {
      // The edge value is assigned and not computed, so this bit is certain to clear; a rounded
      // result could stay just outside and repeat the pass.
      y = r.Top;
      x = p1.X + dx * (r.Top - p1.Y) / dy;
    } else if (code & 1) {
      y = r.Bottom;
      x = p1.X + dx * (r.Bottom - p1.Y) / dy;
    } else if (code & 8) {
      x = r.Right;
      y = p1.Y + dy * (r.Right - p1.X) / dx;
    } else {
      x = r.Left;
      y = p1.Y + dy * (r.Left - p1.X) / dx;
    }
    if (code == c1) {
      p1 = {x, y};
      c1 = OutCode(r, x, y);
    } else {
      p2 = {x, y};
      c2 = OutCode(r, x, y);
    }
  }
  return true;
}

TPoint2D MiterPoint(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float dist) {
  constexpr float kMaxTurn = 2.8274333882308139f;  // 0.9 pi
  const TPoint2D d1 = VecSub(p1, p0);
  const TPoint2D d2 = VecSub(p2, p1);
  float a = VecAngleBetween(d1, d2);
  // The tangent below grows without limit as the path doubles back. The clamp holds the shift
  // along the leg to about 6.3 times dist.
  if (std::fabs(a) > kMaxTurn) a = std::copysign(kMaxTurn, a);
  const TPoint2D n = VecSetLength(VecPerp(d1), dist);
  // Slides the shifted corner along the first leg to where both shifted legs meet. For (0,0),
  // (10,0), (10,10) and dist 1 the turn is pi/2, n is (0,1), k is (-1,0) and the corner is (9,1).
  const TPoint2D k = VecSetLength(d1, static_cast<float>(-dist * std::tan(a / 2.0)));
  return P(static_cast<double>(p1.X) + n.X + k.X, static_cast<double>(p1.Y) + n.Y + k.Y);
}

// Each quadrant owns the half-axis at which it begins, and the centre itself belongs to 0, so no
// point falls into two quadrants. Changing one comparison would make edges that meet on an axis
// count a turn twice or not at all.
int32_t PtQuadrant(const TPoint2D& p, float x, float y) {
  if ((p.X > x && p.Y >= y) || (p.X == x && p.Y == y)) return 0;
  if (p.X <= x && p.Y > y) return 1;
  if (p.X < x && p.Y <= y) return 2;
  return 3;
}

bool PtInPolygon(std::span<const TPoint2D> pts, float x, float y) { return PolygonQuarterTurns(pts, x, y) != 0; }

namespace {

// Quarter turns around C of the step from A to B, by their quadrants QA, QB.
int32_t QuarterTurnStep(const TPoint2D& a, int32_t qa, const TPoint2D& b, int32_t qb, const D2& c) {
  switch (qb - qa) {
    case 1:
    case -3:
      return 1;
    case 3:
    case -1:
      return -1;
    case 2:
    case -2:
      // Opposite quadrants do not tell which way round the step went, so the side on which it
      // passes C decides. A step straight through C counts as +2.
      return Cross(Sub(D(a), c), Sub(D(b), c)) >= 0 ? 2 : -2;
    default:
      return 0;
  }
}

int32_t QuarterTurns(std::span<const TPoint2D> pts, float x, float y, bool closed) {
  const size_t count = pts.size();
  const D2 c{x, y};
  int32_t q = count > 0 ? PtQuadrant(pts[0], x, y) : 0;
  int32_t n = 0;
  // A closed path takes one more step, which the modulo leads back to point 0; an empty path never
  // enters the loop. The square (1,1), (-1,1), (-1,-1), (1,-1) around the origin visits quadrants
  // 0, 1, 2, 3 and gives 1+1+1+1 = 4.
  for (size_t i = 0; i + 1 < count || (closed && i < count); ++i) {
    const size_t j = (i + 1) % count;
    const int32_t q2 = PtQuadrant(pts[j], x, y);
    n += QuarterTurnStep(pts[i], q, pts[j], q2, c);
    q = q2;
  }
  return n;
}

}  // namespace

int32_t PolygonQuarterTurns(std::span<const TPoint2D> pts, float x, float y) {
  return pts.size() < 3 ? 0 : QuarterTurns(pts, x, y, true);
}

int32_t PolylineQuarterTurns(std::span<const TPoint2D> pts, float x, float y) { return QuarterTurns(pts, x, y, false); }

int32_t RightRayPassages(const TPoint2D& a, const TPoint2D& b, float x, float y) {
  const int32_t qa = PtQuadrant(a, x, y);
  // The quadrant walk lifted to the integers: every step past 3 -> 0 (or
  // back) passes the half-line.
  const int32_t lifted = qa + QuarterTurnStep(a, qa, b, PtQuadrant(b, x, y), D2{x, y});
  // A step from quadrant 3 to 0 lifts to 4 and counts +1; the way back lifts 0 to -1 and counts
  // -1.
  return lifted >= 4 ? 1 : (lifted < 0 ? -1 : 0);
}

float QuadEdgeArea(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2) {
  // Exact area term of the curve. With p1 midway between the ends the first two terms each equal
  // Cross(p0, p2), and the sum is half of it, the same as EdgeArea.
  return static_cast<float>((2 * Cross(D(p0), D(p1)) + 2 * Cross(D(p1), D(p2)) + Cross(D(p0), D(p2))) / 6);
}

float TriangleArea(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c) {
  return static_cast<float>(Cross(Sub(D(b), D(a)), Sub(D(c), D(a))) / 2);
}

bool SameSideOfLine(const TPoint2D& p, const TPoint2D& a, const TPoint2D& b, const TPoint2D& c) {
  const D2 bc = Sub(D(c), D(b));
  // The product is zero when either point lies on the line, so such a point counts as being on
  // both sides.
  return Cross(bc, Sub(D(p), D(b))) * Cross(bc, Sub(D(a), D(b))) >= 0;
}

bool PtInTriangle(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c, const TPoint2D& p) {
  return SameSideOfLine(p, a, b, c) && SameSideOfLine(p, b, a, c) && SameSideOfLine(p, c, a, b);
}

namespace {

// The three lines that bound the angle at T of the triangle S, O, T, as
// "outside" tests whose sign follows the triangle's orientation.
struct TCornerLines {
  D2 s, o, t;
  bool ccw;  // cross(T - S, O - S) > 0

  // The initialiser of ccw reads the members s, o and t, so they must stay declared before it.
  TCornerLines(const TPoint2D& S, const TPoint2D& O, const TPoint2D& T)
      : s(D(S)), o(D(O)), t(D(T)), ccw(Cross(Sub(t, s), Sub(o, s)) > 0) {}

  // Line 1 through O and T, line 2 through T and S, line 0 through S and O.
  double Side1(const D2& q) const { return Cross(Sub(q, o), Sub(o, t)); }
  double Side2(const D2& q) const { return Cross(Sub(q, t), Sub(t, s)); }
  double Side0(const D2& q) const { return Cross(Sub(q, s), Sub(s, o)); }

  // Points inside have negative sides in a ccw triangle and positive ones otherwise. For S =
  // (0,0), O = (0,1), T = (1,0) ccw is true and Side1 of S is -1, which is inside.
  bool Outside(double side) const { return ccw ? side > 0 : side < 0; }
  bool OutsideOrOn(double side) const { return ccw ? side >= 0 : side <= 0; }
};

}  // namespace

bool PtInCornerAngle(const TPoint2D& s, const TPoint2D& o, const TPoint2D& t, const TPoint2D& q) {
  const TCornerLines lines(s, o, t);
  const D2 dq = D(q);
  // Only the two lines through T are tested, so the angle stays open beyond the edge S-O.
  return !lines.Outside(lines.Side1(dq)) && !lines.Outside(lines.Side2(dq));
}

bool TriangleInCornerAngle(const TPoint2D& s, const TPoint2D& o, const TPoint2D& t, const TPoint2D& u,
                           const TPoint2D& v) {
  const D2 axis = Sub(D(o), D(t));
  // Quick exit: U and V both lie behind T, seen along the direction to O, while S lies ahead of
  // it.
  if (Dot(Sub(D(u), D(t)), axis) < 0 && Dot(Sub(D(v), D(t)), axis) < 0 && Dot(Sub(D(s), D(t)), axis) > 0 &&
      LenSqr(axis) > 0)
    return false;
  const TCornerLines lines(s, o, t);
  const D2 du = D(u), dv = D(v);
  const bool u1 = lines.OutsideOrOn(lines.Side1(du));
  const bool u2 = lines.OutsideOrOn(lines.Side2(du));
  const bool u0 = lines.OutsideOrOn(lines.Side0(du));
  // No point can be outside or on all three lines of a triangle that has an area, so this applies
  // only when S, O and T are collinear.
  if (u0 && u1 && u2) return false;
  const bool v1 = lines.OutsideOrOn(lines.Side1(dv));
  const bool v2 = lines.OutsideOrOn(lines.Side2(dv));
  // T lies on both lines, so when U and V are beyond the same one the whole triangle T, U, V is
  // too. Other positions answer true without an exact overlap test.
  return !((u1 && v1) || (u2 && v2));
}

TPoint2D QuadBezierPoint(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t) {
  return QuadBezierPointRef(p0.X, p0.Y, p1.X, t, p1.Y, p2.X, p2.Y);
}

// The parameter t stands between x1 and y1 in the argument list. The sum is in powers of t: for x
// values 0, 10, 0 and t = 0.5 it is 0 - 5 + 10 = 5.
TPoint2D QuadBezierPointRef(const float& x0, const float& y0, const float& x1, float t, const float& y1,
                            const float& x2, const float& y2) {
  const double tt = static_cast<double>(t) * t;
  const double t2 = 2.0 * t;
  return P(x0 + tt * (x0 - 2.0 * x1 + x2) + t2 * (static_cast<double>(x1) - x0),
           y0 + tt * (y0 - 2.0 * y1 + y2) + t2 * (static_cast<double>(y1) - y0));
}

// The derivative, not scaled to unit length. It is zero at t = 0 when p0 equals p1, so a caller
// that needs a direction there must expect a zero vector.
TPoint2D QuadBezierTangent(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t) {
  const double t2 = 2.0 * t;
  return P(t2 * (p0.X - 2.0 * p1.X + p2.X) + 2.0 * (static_cast<double>(p1.X) - p0.X),
           t2 * (p0.Y - 2.0 * p1.Y + p2.Y) + 2.0 * (static_cast<double>(p1.Y) - p0.Y));
}

void QuadBezierSplit(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, TPoint2D& a0, TPoint2D& a1,
                     TPoint2D& a2, TPoint2D& b0, TPoint2D& b1, TPoint2D& b2) {
  const TPoint2D q0 = VecMix(p0, p1, t);
  const TPoint2D q1 = VecMix(p1, p2, t);
  const TPoint2D m = VecMix(q0, q1, t);
  a0 = p0;
  a1 = q0;
  a2 = m;
  b0 = m;
  b1 = q1;
  // p2 is read after the other outputs are written, so none of those may be the same variable as
  // p2.
  b2 = p2;
}

}  // namespace zn
