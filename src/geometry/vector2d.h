#pragma once
// Single-precision points, vectors and rectangles, and the small pure routines
// on them that drawing, hit testing, snapping, fitting and welding call in
// their inner loops. Intermediate arithmetic is done in double; results that
// are points, rectangles or singles are rounded to single. No routine keeps
// state or allocates, so any thread may call them.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/point_rect.h"

namespace zn {

// A point or a vector (same layout as a graphics library's float point).
struct TPoint2D {
  float X = 0;
  float Y = 0;
  friend bool operator==(const TPoint2D&, const TPoint2D&) = default;
};

// Corner form: the third and fourth fields are the right and bottom edges.
// Normalised when Left <= Right and Top <= Bottom; all four fields exactly 0
// (RectIsZero) means "no rectangle".
struct TRect2D {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
  friend bool operator==(const TRect2D&, const TRect2D&) = default;
};

// The width/height form of a graphics library's float rectangle.
struct TGPRectF {
  float X = 0;
  float Y = 0;
  float Width = 0;
  float Height = 0;
  friend bool operator==(const TGPRectF&, const TGPRectF&) = default;
};

static_assert(sizeof(TPoint2D) == 8 && sizeof(TRect2D) == 16 && sizeof(TGPRectF) == 16);

using TPoint2DArray = std::vector<TPoint2D>;
using TRectArray = std::vector<TRect2D>;
using Sarray = std::vector<float>;
using TIntArray = std::vector<int32_t>;

// ---- Construction and conversion -------------------------------------------

inline TPoint2D Point2D(float x, float y) { return {x, y}; }
// Not normalised.
inline TRect2D Rect2D(float left, float top, float right, float bottom) { return {left, top, right, bottom}; }
inline TRect2D Rect2DFromCorners(const TPoint2D& topLeft, const TPoint2D& bottomRight) {
  return {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}
// Normalised rectangle spanned by A and B.
TRect2D RectFromPts(const TPoint2D& a, const TPoint2D& b);
// Each coordinate to the nearest integer, exact halves going down.
TPoint RoundPoint2D(const TPoint2D& p);
TRect Rect2DToRect(const TRect2D& r);
inline TPoint2D PointToPoint2D(const TPoint& p) { return {static_cast<float>(p.X), static_cast<float>(p.Y)}; }
TRect2D RectToRect2D(const TRect& r);
TGPRectF Rect2DToGPRect(const TRect2D& r);
TRect2D GPRectToRect2D(const TGPRectF& r);

// ---- Vector arithmetic and comparison --------------------------------------

inline TPoint2D VecAdd(const TPoint2D& a, const TPoint2D& b) { return {a.X + b.X, a.Y + b.Y}; }
inline TPoint2D VecSub(const TPoint2D& a, const TPoint2D& b) { return {a.X - b.X, a.Y - b.Y}; }
// B - A.
inline TPoint2D VecFromTo(const TPoint2D& a, const TPoint2D& b) { return {b.X - a.X, b.Y - a.Y}; }
inline TPoint2D VecScale(const TPoint2D& v, float s) { return {v.X * s, v.Y * s}; }
// The small routines that inner loops call on every point are defined here
// so that they inline; each works in double and rounds its result once.
// A + (B - A) * T.
inline TPoint2D VecLerp(const TPoint2D& a, const TPoint2D& b, float t) {
  return {static_cast<float>(a.X + (static_cast<double>(b.X) - a.X) * t),
          static_cast<float>(a.Y + (static_cast<double>(b.Y) - a.Y) * t)};
}
// T * B + (1 - T) * A.
inline TPoint2D VecMix(const TPoint2D& a, const TPoint2D& b, float t) {
  const double s = 1.0 - t;
  return {static_cast<float>(static_cast<double>(t) * b.X + s * a.X),
          static_cast<float>(static_cast<double>(t) * b.Y + s * a.Y)};
}
inline TPoint2D VecPerp(const TPoint2D& v) { return {-v.Y, v.X}; }
inline float VecLength(const TPoint2D& v) {
  const double x = v.X, y = v.Y;
  return static_cast<float>(std::sqrt(x * x + y * y));
}
inline float VecDot(const TPoint2D& a, const TPoint2D& b) {
  return static_cast<float>(static_cast<double>(a.X) * b.X + static_cast<double>(a.Y) * b.Y);
}
inline float VecCross(const TPoint2D& a, const TPoint2D& b) {
  return static_cast<float>(static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y);
}
// V scaled to length Len; the zero vector stays zero.
TPoint2D VecSetLength(const TPoint2D& v, float len);
TPoint2D VecRotate(const TPoint2D& v, float angle);
// Cosine of the angle between A and B; 0 when either is the zero vector.
float VecCosAngle(const TPoint2D& a, const TPoint2D& b);
// Signed angle from A to B in -pi..pi.
float VecAngleBetween(const TPoint2D& a, const TPoint2D& b);
inline bool PtIsZero(const TPoint2D& p) { return p.X == 0.0f && p.Y == 0.0f; }
bool SamePoint(const TPoint2D& a, const TPoint2D& b, float tol);
float DistSqr(const TPoint2D& a, const TPoint2D& b);
inline float DistSqrXY(float x1, float y1, float x2, float y2) {
  const double dx = static_cast<double>(x1) - x2;
  const double dy = static_cast<double>(y1) - y2;
  return static_cast<float>(dx * dx + dy * dy);
}
inline float PtDistSqr(const TPoint2D& a, const TPoint2D& b) { return DistSqrXY(a.X, a.Y, b.X, b.Y); }
// Distance from A to B, in double precision.
double PtDist(const TPoint2D& a, const TPoint2D& b);

inline TPoint2D PtAdd(const TPoint2D& a, const TPoint2D& b) { return VecAdd(a, b); }
inline TPoint2D PtSum(const TPoint2D& a, const TPoint2D& b) { return VecAdd(a, b); }
inline TPoint2D PtSub(const TPoint2D& a, const TPoint2D& b) { return VecSub(a, b); }
inline TPoint2D PtDelta(const TPoint2D& a, const TPoint2D& b) { return VecFromTo(a, b); }
inline TPoint2D PtScale(const TPoint2D& v, float s) { return VecScale(v, s); }
inline TPoint2D PtLerp(const TPoint2D& a, const TPoint2D& b, float t) { return VecLerp(a, b, t); }

// ---- Angles and directions -------------------------------------------------

// A - B brought into -pi..pi (each step of 2pi is applied at most once).
float AngleDiff(float a, float b);
// The equivalent of A nearest to Ref.
void MakeAngleNear(float ref, float& a);
// A and B point the same way with a squared cosine above CosSqr.
bool VecSameDirection(const TPoint2D& a, const TPoint2D& b, float cosSqr);
// A and B point the same way within AngleDeg degrees.
bool VecSameDirectionDeg(const TPoint2D& a, const TPoint2D& b, float angleDeg);
// For C >= 0: the absolute cosine of the angle between A and B exceeds C.
bool VecAlmostParallel(const TPoint2D& a, const TPoint2D& b, float c);

// ---- Rectangles ------------------------------------------------------------

inline TRect2D RectIncludePt(const TRect2D& r, const TPoint2D& p) {
  return {p.X < r.Left ? p.X : r.Left, p.Y < r.Top ? p.Y : r.Top, p.X > r.Right ? p.X : r.Right,
          p.Y > r.Bottom ? p.Y : r.Bottom};
}
TRect2D RectNormalize(const TRect2D& r);
// Right > Left and Bottom > Top.
inline bool RectIsValid(const TRect2D& r) { return r.Right > r.Left && r.Bottom > r.Top; }
// No emptiness test: disjoint rectangles give one that RectIsValid rejects.
TRect2D RectIntersect(const TRect2D& r1, const TRect2D& r2);
TRect2D RectUnion(const TRect2D& r1, const TRect2D& r2);
TRect2D RectInflate(const TRect2D& r, float d);
TRect2D RectOffset(const TRect2D& r, float dx, float dy);
bool SameRect(const TRect2D& r1, const TRect2D& r2, float tol);
// Overlap or touch within Tol; both rectangles are normalised first.
bool RectsOverlap(const TRect2D& r1, const TRect2D& r2, float tol);
bool RectWithin(const TRect2D& inner, const TRect2D& outer, float tol);
// Inclusive of the border, widened by Tol.
bool PtInRect2D(const TPoint2D& p, const TRect2D& r, float tol);
inline bool PointInRect2D(const TPoint2D& p, const TRect2D& r, float tol) { return PtInRect2D(p, r, tol); }
inline float RectWidth(const TRect2D& r) { return r.Right - r.Left; }
inline float RectHeight(const TRect2D& r) { return r.Bottom - r.Top; }
float RectDiagonal(const TRect2D& r);
TPoint2D Rect2DCenter(const TRect2D& r);
inline bool RectIsZero(const TRect2D& r) {
  return r.Left == 0.0f && r.Top == 0.0f && r.Right == 0.0f && r.Bottom == 0.0f;
}
inline bool IsIntRectEmpty(const TRect& r) { return !(r.Left < r.Right && r.Top < r.Bottom); }
inline bool IntRectIsEmpty(const TRect& r) { return IsIntRectEmpty(r); }
// The common part of A and B; empty (IsIntRectEmpty) when they do not overlap.
TRect IntersectIntRect(const TRect& a, const TRect& b);
inline TRect OffsetIntRect(const TRect& r, int32_t dx, int32_t dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// ---- Lines and segments (A, B the line or segment, P the point tested) -----

// cross(B - A, P - A): positive on the left.
float LineSide(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p);
bool PtOnLeft(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p);
// Left of both legs at a left turn of A-B-C, of either leg otherwise.
bool PtLeftOfCorner(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c, const TPoint2D& p);
// Squared distance to the infinite line (to A when A = B).
float LineDistSqr(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p);
inline constexpr float kNoProjection = 2147483648.0f;
// Unclamped projection parameter; kNoProjection when A = B.
float LineProjectParam(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p);
// Positive where PtOnLeft is false; the plain distance to A when A = B.
float LineSignedDist(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p);
// Within Tol of the infinite line; always false when A = B.
bool PtNearLine(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p, float tol);
TPoint2D NearestPtOnSegment(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p);
float SegmentDistSqr(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p);
float SegmentDist(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p);
// Running best of perpendicular distances (squared, slightly damped) over
// segments whose span P projects into. True when BestSqr improved.
bool UpdatePerpDistSqr(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p, float& bestSqr);
// Running nearest point over many segments: true when segment A-B holds a
// point nearer than BestSqr, which is then stored with its parameter.
bool UpdateNearestPtOnSegment(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p, float& bestSqr, float& t,
                              float& nearX, float& nearY);
// The same scan on coordinates, with a quick rejection by the larger squared
// extent of the segment.
bool UpdateNearestOnSegment(float& bestDistSqr, float& nearX, float& nearY, float x1, float y1, float x2, float y2,
                            float px, float py);
// Meeting point of the lines (X1,Y1)-(X2,Y2) and (X3,Y3)-(X4,Y4). X, Y are
// first set to the midpoint of the two first points; false when parallel.
bool LineIntersectXY(float& x, float& y, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                     float y4);
// Parameters of the meeting point on P0-P1 (T) and Q0-Q1 (U), in single
// precision; false (T, U unchanged) when the lines are parallel.
bool LinesIntersectParams(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& q0, const TPoint2D& q1, float& t,
                          float& u);
bool SegmentsIntersect(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& q0, const TPoint2D& q1, TPoint2D& pt);
// In double; T = U = -1 when parallel. True only when both lie in [0, 1].
bool SegmentsIntersectParams(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& q0, const TPoint2D& q1,
                             double& t, double& u);
// As SegmentsIntersectParams without the range test.
bool LinesIntersectParamsD(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& q0, const TPoint2D& q1, double& t,
                           double& u);
// Where two rays meet (the midpoint of their two nearest points); the chord
// midpoint when either ray runs along the chord.
bool RaysIntersect(const TPoint2D& p0, const TPoint2D& dir0, const TPoint2D& p1, const TPoint2D& dir1, TPoint2D& pt);
// Cohen-Sutherland clipping; false when nothing of the segment lies in R.
bool ClipSegmentToRect(const TRect2D& r, TPoint2D& p1, TPoint2D& p2);
// P moved Dist to the right of direction Dir; P when Dir is zero.
inline TPoint2D PtOffsetSide(const TPoint2D& p, const TPoint2D& dir, float dist) {
  const double len = std::sqrt(static_cast<double>(dir.X) * dir.X + static_cast<double>(dir.Y) * dir.Y);
  if (len == 0) return p;
  return {static_cast<float>(p.X + dist * dir.Y / len), static_cast<float>(p.Y - dist * dir.X / len)};
}
// Corner at P1 of the polyline P0-P1-P2 shifted sideways by Dist (positive to
// the side of VecPerp of the first leg); turns beyond 0.9 pi are clamped.
TPoint2D MiterPoint(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float dist);

// ---- Polygons, triangles and areas -----------------------------------------

int32_t PtQuadrant(const TPoint2D& p, float x, float y);
// Quarter turns of the closed polygon Pts around (X, Y), counted by
// quadrants: four times its winding number; 0 for fewer than three points.
int32_t PolygonQuarterTurns(std::span<const TPoint2D> pts, float x, float y);
// The same for the open path through Pts (no closing step): summed over the
// pieces of a closed path it gives the polygon's count.
int32_t PolylineQuarterTurns(std::span<const TPoint2D> pts, float x, float y);
// Net passages (+1, -1 or 0) of the step A-B across the half-line right of
// (X, Y), by the same quadrant rule: summed over a closed polygon they give
// its winding number, and only steps that reach the height Y can pass.
int32_t RightRayPassages(const TPoint2D& a, const TPoint2D& b, float x, float y);
// Non-zero winding; false for fewer than three points.
bool PtInPolygon(std::span<const TPoint2D> pts, float x, float y);
inline bool PtInPolygon(const TPoint2DArray& pts, float x, float y) {
  return PtInPolygon(std::span<const TPoint2D>(pts), x, y);
}
// Signed-area term of the edge A-B; summed over a closed contour it gives the area.
// Inline: contours are measured edge by edge by the hundred thousand.
inline float EdgeArea(const TPoint2D& a, const TPoint2D& b) {
  return static_cast<float>((static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y) / 2);
}
// The same term for a quadratic Bezier edge P0-P2 with control point P1.
float QuadEdgeArea(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2);
float TriangleArea(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c);
// P and A on the same side of the line through B and C, or on it.
bool SameSideOfLine(const TPoint2D& p, const TPoint2D& a, const TPoint2D& b, const TPoint2D& c);
// Inside or on the border.
bool PtInTriangle(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c, const TPoint2D& p);
// Q inside the angle at T of the triangle S, O, T (on a bounding line counts
// as inside).
bool PtInCornerAngle(const TPoint2D& s, const TPoint2D& o, const TPoint2D& t, const TPoint2D& q);
// Whether the triangle T, U, V, which shares the corner T with S, O, T, may
// reach into the angle at T (control triangles of consecutive segments).
bool TriangleInCornerAngle(const TPoint2D& s, const TPoint2D& o, const TPoint2D& t, const TPoint2D& u,
                           const TPoint2D& v);

// ---- Quadratic Bezier ------------------------------------------------------

TPoint2D QuadBezierPoint(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t);
TPoint2D QuadBezierPointRef(const float& x0, const float& y0, const float& x1, float t, const float& y1,
                            const float& x2, const float& y2);
TPoint2D QuadBezierTangent(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t);
// De Casteljau split at T into (A0, A1, A2) and (B0, B1, B2).
void QuadBezierSplit(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, TPoint2D& a0, TPoint2D& a1,
                     TPoint2D& a2, TPoint2D& b0, TPoint2D& b1, TPoint2D& b2);

}  // namespace zn
