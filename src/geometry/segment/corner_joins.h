#pragma once
// Corner joins of offset outlines: the segments that fill the gap between
// the offset piece that ends at P1 (arriving along T1) and the one that
// starts at P2 (leaving along T2) at a corner that turns by Turn radians.
// Every builder returns new segments set up with Tol, in path order; a zero
// direction T1 or T2 fails an assertion.
//
// "Ahead by x" means P1 + x T1/|T1| on the incoming side and P2 - x T2/|T2|
// on the outgoing side.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "foundation/checked_int.h"
#include "geometry/segment/qr_segment.h"

namespace zn {

// One conic piece of a circular arc, with the arc's length.
struct TArcPiece {
  TPoint2D Start, Ctrl, End;
  float Weight = 0;
  float Length = 0;
};

// Weight of an arc piece of radius R with chord C whose control point lies at
// R sec(step/2): cos(step/2) for a true arc.
float ArcPieceWeight(double radius, double sec, double chord);

// A unit vector in double precision: the direction from an arc's centre.
struct TArcDir {
  double X = 1, Y = 0;
};

// The direction at Angle radians.
inline TArcDir ArcDirOfAngle(double angle) { return {std::cos(angle), std::sin(angle)}; }
// The left normal of T (Y, -X) / |T|: where the offset of a piece running
// along T lies for a positive distance, and so where a round join starts.
inline TArcDir ArcDirOfNormal(const TPoint2D& t) {
  const double len = std::sqrt(static_cast<double>(t.X) * t.X + static_cast<double>(t.Y) * t.Y);
  return {t.Y / len, -t.X / len};
}

// The pieces of the arc of MakeArcSegments handed to Fn in order, without
// making segments of them. The radius direction is turned by the piece's
// half step at a time, so the arc costs one sine and cosine, not two per
// piece. From and To, when given, replace the arc's first and last points
// (the offset ends it joins, which lie on the circle within rounding).
template <class Fn>
void ForEachArcPiece(const TPoint2D& center, double sweep, TArcDir dir, double radius, Fn&& fn,
                     const TPoint2D* from = nullptr, const TPoint2D* to = nullptr) {
  // Arc pieces span at most 135 degrees.
  constexpr double kMaxArcStep = 3 * std::numbers::pi / 4;
  if (!std::isfinite(sweep) || std::fabs(sweep) < 1e-10) return;
  const int32_t n = ClampedToInt(std::fabs(sweep) / kMaxArcStep, 0) + 1;
  const double step = sweep / n;
  const double cosHalf = std::cos(step / 2), sinHalf = std::sin(step / 2);
  const double sec = 1 / cosHalf;
  auto turn = [cosHalf, sinHalf](const TArcDir& d) {
    return TArcDir{d.X * cosHalf - d.Y * sinHalf, d.X * sinHalf + d.Y * cosHalf};
  };
  auto onCircle = [&center](const TArcDir& d, double r) {
    return TPoint2D{static_cast<float>(center.X + r * d.X), static_cast<float>(center.Y + r * d.Y)};
  };
  TArcPiece piece;
  piece.Start = from ? *from : onCircle(dir, radius);
  piece.Length = static_cast<float>(std::fabs(radius * step));
  for (int32_t m = 0; m < n; ++m) {
    const TArcDir mid = turn(dir);
    dir = turn(mid);
    piece.Ctrl = onCircle(mid, radius * sec);
    piece.End = to && m + 1 == n ? *to : onCircle(dir, radius);
    const double dx = static_cast<double>(piece.End.X) - piece.Start.X;
    const double dy = static_cast<double>(piece.End.Y) - piece.Start.Y;
    piece.Weight = ArcPieceWeight(radius, sec, std::sqrt(dx * dx + dy * dy));
    fn(piece);
    piece.Start = piece.End;
  }
}

// How far a facet (bevel cut square to the corner's bisector) reaches ahead
// of the offset ends: |Dist| tan(|Turn|/4); |Dist| with the sign of the half
// turn for a reversal; 0 for an almost straight corner.
float FacetExtension(float turn, float dist);
// How far the miter reaches ahead of the offset ends, clipped so that it
// stays within (1 + Limit) |Dist| of the corner.
float MiterExtension(float turn, float dist, float limit);

// Lines P1 -> F1 -> F2 -> P2, F1 and F2 ahead by FacetExtension.
TQRSegmentList MakeFacetJoin(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& t1, const TPoint2D& t2,
                             double turn, double dist, float tol);
// The arc of radius Dist around Corner from direction Start over Turn, from
// the offset end P1 to the offset end P2.
TQRSegmentList MakeRoundJoin(const TPoint2D& corner, const TPoint2D& p1, const TPoint2D& p2, double turn,
                             const TArcDir& start, double dist, float tol);
// Circular arc as conics of at most 135 degrees each (weight cos of the half
// piece); empty for a sweep below 1e-10.
TQRSegmentList MakeArcSegments(const TPoint2D& center, double sweep, double startAngle, double radius, float tol);
// Lines P1 -> G1 -> G2 -> P2 with G1, G2 ahead by MiterExtension; P1 -> M ->
// P2 through their midpoint when they lie closer than MergeDist.
TQRSegmentList MakeClippedMiterJoin(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& t1, const TPoint2D& t2,
                                    double turn, double dist, double mergeDist, double limit, float tol);
// A facet whose cut is rounded by one or two parabolas.
TQRSegmentList MakeRoundedJoin(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& t1, const TPoint2D& t2,
                               double turn, double dist, double mergeDist, double limit, float tol);
// A clipped miter whose cut is rounded by one or two parabolas reaching up to
// RoundLimit.
TQRSegmentList MakeMiterJoin(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& t1, const TPoint2D& t2,
                             double turn, double dist, double mergeDist, double limit, double roundLimit, float tol);

}  // namespace zn
