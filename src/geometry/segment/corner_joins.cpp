/*
 * Builds the pieces that fill the outer gap between two offset ends, from lines, parabolas or
 * circular arcs. The extension functions turn the corner angle into a distance, TCornerSides lays
 * it off ahead of P1 and back from P2, and the line and parabola builders connect the resulting
 * points in order from P1 to P2.
 */
#include "geometry/segment/corner_joins.h"

#include <cmath>
#include <initializer_list>

#include "foundation/assertion.h"
#include "geometry/outline/grid_units.h"

namespace zn {
namespace {

// The two sides of a corner: points ahead of P1 along T1 and behind P2
// along T2.
class TCornerSides {
 public:
  TCornerSides(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& t1, const TPoint2D& t2)
      : p1_(p1), p2_(p2), u1_(Unit(t1)), u2_(Unit(t2)) {}

  TPoint2D In(double x) const { return {static_cast<float>(p1_.X + x * u1_.X), static_cast<float>(p1_.Y + x * u1_.Y)}; }
  TPoint2D Out(double x) const {
    return {static_cast<float>(p2_.X - x * u2_.X), static_cast<float>(p2_.Y - x * u2_.Y)};
  }

 private:
  struct TUnit {
    double X, Y;
  };
  static TUnit Unit(const TPoint2D& t) {
    // A zero tangent would make the divisions below 0 / 0.
    ZN_ASSERT(!PtIsZero(t));
    const double len = std::hypot(static_cast<double>(t.X), static_cast<double>(t.Y));
    return {t.X / len, t.Y / len};
  }

  TPoint2D p1_, p2_;
  TUnit u1_, u2_;
};

void AddLines(TQRSegmentList& list, std::initializer_list<TPoint2D> pts, float tol) {
  const TPoint2D* prev = nullptr;
  for (const TPoint2D& p : pts) {
    if (prev) list.push_back(TQRSegment::CreateLine(*prev, p, tol));
    prev = &p;
  }
}

void AddParabola(TQRSegmentList& list, const TPoint2D& start, const TPoint2D& ctrl, const TPoint2D& end, float tol) {
  list.push_back(TQRSegment::CreateConic(start, ctrl, end, tol, 1));
}

// Lines A -> A' and B' -> B around a cut from A' to B' (aheadA, aheadB)
// rounded by parabolas: one with control at the midpoint of the near pair
// when the near pair lies closer than MergeDist, else two meeting at the
// midpoint of the far pair.
void AddRoundedCut(TQRSegmentList& list, const TPoint2D& p1, const TPoint2D& cut1, const TPoint2D& cut2,
                   const TPoint2D& p2, const TPoint2D& near1, const TPoint2D& near2, const TPoint2D& far1,
                   const TPoint2D& far2, double mergeDist, float tol) {
  AddLines(list, {p1, cut1}, tol);
  // A near pair this close counts as one tip, so a single parabola controlled there serves both
  // sides.
  if (PtDist(near1, near2) < mergeDist) {
    AddParabola(list, cut1, Mid(near1, near2), cut2, tol);
  } else {
    const TPoint2D m = Mid(far1, far2);
    // Both parabolas have their control on the line FAR1-FAR2 and meet at its midpoint, so they
    // share a tangent there and the cut has no kink.
    AddParabola(list, cut1, far1, m, tol);
    AddParabola(list, m, far2, cut2, tol);
  }
  AddLines(list, {cut2, p2}, tol);
}

}  // namespace

// The weight is the arc's height over its chord divided by the control point's distance from the
// arc. A quarter circle of radius 1 has SEC and CHORD 1.414, giving 0.293 / 0.414 = 0.707. A piece
// too flat for the division, or a chord reaching the diameter, gets weight 1.
float ArcPieceWeight(double radius, double sec, double chord) {
  const double ctrlRadius = radius * sec;
  if (std::fabs(ctrlRadius - radius) <= 1e-6 || 4 * radius * radius <= chord * chord) return 1.0f;
  return static_cast<float>((std::fabs(radius) - std::sqrt(radius * radius - chord * chord / 4)) /
                            (std::fabs(ctrlRadius) - std::fabs(radius)));
}

float FacetExtension(float turn, float dist) {
  const double h = turn / 2.0;
  const double c = std::fabs(std::cos(h));
  if (c < 0.001) return static_cast<float>(h > 0 ? std::fabs(dist) : -std::fabs(dist));
  // This length makes the middle line touch the circle of radius |DIST| around the corner: a 90
  // degree turn at distance 100 gives 100 * tan(22.5 degrees) = 41.4. Turns below about 5 degrees
  // fall through to 0, which leaves the outer two lines without length.
  if (c <= 0.999) return static_cast<float>(std::fabs(dist) * std::tan(std::fabs(h) / 2));
  return 0;
}

float MiterExtension(float turn, float dist, float limit) {
  if (std::fabs(turn) < 1e-10) return 0;
  const double h = turn / 2.0;
  const double c = std::cos(h);
  // The full tip lies |DIST| / C from the corner; beyond (LIMIT + 1) * |DIST| it is cut square to
  // the bisector. With LIMIT 2 that starts at turns of about 141 degrees, where both formulas give
  // 2.83 * |DIST|. DIST and TURN must share a sign here, or the extension points backwards.
  if (1 - c * (limit + 1.0) > 0) return static_cast<float>(dist * (limit + 1.0 - c) / std::sin(h));
  return static_cast<float>(std::tan(std::fabs(h)) * std::fabs(dist));
}

TQRSegmentList MakeFacetJoin(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& t1, const TPoint2D& t2,
                             double turn, double dist, float tol) {
  const TCornerSides sides(p1, p2, t1, t2);
  const double x = FacetExtension(static_cast<float>(turn), static_cast<float>(dist));
  TQRSegmentList list;
  AddLines(list, {p1, sides.In(x), sides.Out(x), p2}, tol);
  return list;
}

namespace {

TQRSegmentList ArcSegments(const TPoint2D& center, double sweep, const TArcDir& start, double radius, float tol,
                           const TPoint2D* from = nullptr, const TPoint2D* to = nullptr) {
  TQRSegmentList list;
  ForEachArcPiece(
      center, sweep, start, radius,
      [&](const TArcPiece& p) { list.push_back(TQRSegment::CreateConic(p.Start, p.Ctrl, p.End, tol, p.Weight)); },
      from, to);
  return list;
}

}  // namespace

// The arc is centred on the corner, with TURN as its sweep and DIST as its radius, both passed on
// with their signs.
TQRSegmentList MakeRoundJoin(const TPoint2D& corner, const TPoint2D& p1, const TPoint2D& p2, double turn,
                             const TArcDir& start, double dist, float tol) {
  return ArcSegments(corner, turn, start, dist, tol, &p1, &p2);
}

TQRSegmentList MakeArcSegments(const TPoint2D& center, double sweep, double startAngle, double radius, float tol) {
  return ArcSegments(center, sweep, ArcDirOfAngle(startAngle), radius, tol);
}

TQRSegmentList MakeClippedMiterJoin(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& t1, const TPoint2D& t2,
                                    double turn, double dist, double mergeDist, double limit, float tol) {
  const TCornerSides sides(p1, p2, t1, t2);
  const double x = MiterExtension(static_cast<float>(turn), static_cast<float>(dist), static_cast<float>(limit));
  const TPoint2D g1 = sides.In(x), g2 = sides.Out(x);
  TQRSegmentList list;
  // An unclipped miter puts both points on the same tip up to rounding; merging them avoids a
  // sliver of a line between them.
  if (PtDist(g1, g2) < mergeDist)
    AddLines(list, {p1, Mid(g1, g2), p2}, tol);
  else
    AddLines(list, {p1, g1, g2, p2}, tol);
  return list;
}

TQRSegmentList MakeRoundedJoin(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& t1, const TPoint2D& t2,
                               double turn, double dist, double mergeDist, double limit, float tol) {
  const TCornerSides sides(p1, p2, t1, t2);
  const float ft = static_cast<float>(turn), fd = static_cast<float>(dist);
  const double facet = FacetExtension(ft, fd);
  // Doubling the limit moves the near pair closer to the full tip. For LIMIT 2 the near cut lies
  // at most 5 * |DIST| from the corner and the far one at most 3 * |DIST|.
  const double nearX = MiterExtension(ft, fd, static_cast<float>(2 * limit));
  const double farX = MiterExtension(ft, fd, static_cast<float>(limit));
  TQRSegmentList list;
  AddRoundedCut(list, p1, sides.In(facet), sides.Out(facet), p2, sides.In(nearX), sides.Out(nearX), sides.In(farX),
                sides.Out(farX), mergeDist, tol);
  return list;
}

TQRSegmentList MakeMiterJoin(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& t1, const TPoint2D& t2,
                             double turn, double dist, double mergeDist, double limit, double roundLimit, float tol) {
  const TCornerSides sides(p1, p2, t1, t2);
  const float ft = static_cast<float>(turn), fd = static_cast<float>(dist);
  const double miter = MiterExtension(ft, fd, static_cast<float>(limit));
  const TPoint2D g1 = sides.In(miter), g2 = sides.Out(miter);
  TQRSegmentList list;
  // Only a miter that was really clipped goes on to be rounded.
  if (PtDist(g1, g2) < mergeDist) {
    AddLines(list, {p1, Mid(g1, g2), p2}, tol);
    return list;
  }
  // With LIMIT 2 and ROUNDLIMIT 3 the cuts lie at up to 3, 4 (far) and 5 (near) times |DIST|. A
  // 150 degree turn has its tip at 3.86, so the near pair meets there and one parabola is built;
  // at 170 degrees the tip is at 11.5 and two are needed, given a small MERGEDIST. Equal limits
  // make the three pairs coincide, which leaves a straight cut.
  const double nearX = MiterExtension(ft, fd, static_cast<float>(limit + 2 * (roundLimit - limit)));
  const double farX = MiterExtension(ft, fd, static_cast<float>(roundLimit));
  AddRoundedCut(list, p1, g1, g2, p2, sides.In(nearX), sides.Out(nearX), sides.In(farX), sides.Out(farX), mergeDist,
                tol);
  return list;
}

}  // namespace zn
