#pragma once
// An exact referee for the welder on straight-edged input: small integer
// polygons are welded, punched out, freed of overlaps and offset by the
// welder's front end, and every result is compared with what Debian's
// polygon clipping library makes of the same polygons. That library works
// on 64-bit integers; the polygons are scaled up by 2^24 first, so that it
// rounds its crossing points to a far finer grid than the welder's work
// square and its answers are exact for this purpose.
//
// A member is filled even-odd (the welder resolves each member's own
// crossings so), members are joined by their union. A result matches when
// the area of its symmetric difference with the referee's answer stays
// within what the welder's rounding to its work square explains.
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "curves/weld/geo_welder.h"

namespace zn::weld::oracle {

using ClipperLib::Path;
using ClipperLib::Paths;

// The referee's units per drawing unit.
inline constexpr double kScale = 16777216.0;

struct TPolygon {
  std::vector<TPoint2D> Points;
};

// One case: closed polygons in drawing units, one curve each.
struct TWeldCase {
  std::vector<TPolygon> Members;
  // The punch-out's cutter.
  TPolygon Cutter;
  // Offset distance and join style.
  float Distance = 1;
  uint8_t JoinStyle = 1;
};

inline TGeoCurvePtr ToCurve(const TPolygon& polygon) {
  auto c = TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  for (const TPoint2D& p : polygon.Points) c->AddPoint(p);
  c->EndContour(true);
  c->EndUpdate();
  return c;
}

inline TRef<TCompoundGeo> ToGroup(const std::vector<TPolygon>& polygons) {
  TRef<TCompoundGeo> group = TCompoundGeo::Create();
  for (const TPolygon& p : polygons) group->Add(ToCurve(p));
  return group;
}

inline Path ToPath(const std::vector<TPoint2D>& pts) {
  Path path;
  for (const TPoint2D& p : pts)
    path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.X * kScale)),
                      static_cast<ClipperLib::cInt>(std::llround(p.Y * kScale)));
  return path;
}

// The contours of a result curve, its curved pieces flattened finely.
inline Paths ToPaths(const TGeoCurve* c) {
  Paths paths;
  if (!c) return paths;
  const TGeoCurvePtr flat = c->MakePolylineCopy(nullptr, 0.01f);
  for (int32_t i = 0; i < flat->GetContourCount(); ++i) {
    const TGeoContour* contour = flat->GetContour(i);
    std::vector<TPoint2D> pts;
    for (int32_t k = contour->FirstIndex; k <= contour->LastIndex; ++k) pts.push_back(flat->GetWorldPoint(k));
    paths.push_back(ToPath(pts));
  }
  return paths;
}

// With Simple, contours that touch (also one touching itself) come out
// apart, as the welder makes them, so that their corners are offset alike.
inline Paths Combine(const Paths& a, const Paths& b, ClipperLib::ClipType type,
                     ClipperLib::PolyFillType fill = ClipperLib::pftNonZero, bool simple = false) {
  ClipperLib::Clipper clipper;
  clipper.StrictlySimple(simple);
  clipper.AddPaths(a, ClipperLib::ptSubject, true);
  clipper.AddPaths(b, ClipperLib::ptClip, true);
  Paths out;
  clipper.Execute(type, out, fill, fill);
  return out;
}

// Whether a point lies in Region, its holes turning the other way.
inline bool Inside(const Paths& region, const ClipperLib::IntPoint& point) {
  int winding = 0;
  for (const Path& p : region)
    if (ClipperLib::PointInPolygon(point, p) != 0) winding += ClipperLib::Orientation(p) ? 1 : -1;
  return winding > 0;
}

// Far enough off an edge to step over it, near enough to stay clear of
// every other edge but those that meet it.
inline constexpr double kStepOff = 64;

// The points KStepOff to the left and to the right of the middle of the
// edge from A to B.
inline std::pair<ClipperLib::IntPoint, ClipperLib::IntPoint> BesideEdge(const ClipperLib::IntPoint& a,
                                                                        const ClipperLib::IntPoint& b) {
  const double dx = double(b.X - a.X), dy = double(b.Y - a.Y);
  const double length = std::sqrt(dx * dx + dy * dy);
  const double mx = (double(a.X) + double(b.X)) / 2, my = (double(a.Y) + double(b.Y)) / 2;
  const double nx = -dy / length * kStepOff, ny = dx / length * kStepOff;
  auto at = [](double x, double y) { return ClipperLib::IntPoint(std::llround(x), std::llround(y)); };
  return {at(mx + nx, my + ny), at(mx - nx, my - ny)};
}

// Whether a corner of any of Paths lies within a few steps off P: beside
// such a point the two sides of an edge through P need not be the two
// areas that the edge parts (three contours can meet at the middle of a
// fourth's edge).
inline bool NearCorner(const Paths& paths, double x, double y) {
  constexpr double kReach = 4 * kStepOff;
  for (const Path& p : paths)
    for (const ClipperLib::IntPoint& v : p)
      if (std::fabs(double(v.X) - x) < kReach && std::fabs(double(v.Y) - y) < kReach) return true;
  return false;
}

// Contours turned so that the area for which Covered holds lies on their
// left, as the first of their edges (longest first) with that area on one
// side only shows, edges whose middle lies at a corner left out. The
// library, asked for simple contours, can hand back a split-off contour
// turning the wrong way, which a later union then takes for a hole or an
// outline.
template <class Pred>
inline Paths OrientedBy(Paths paths, Pred covered) {
  const Paths corners = paths;
  for (Path& p : paths) {
    std::vector<size_t> edges(p.size());
    for (size_t k = 0; k < p.size(); ++k) edges[k] = k;
    auto length2 = [&](size_t k) {
      const ClipperLib::IntPoint &a = p[k], &b = p[(k + 1) % p.size()];
      return double(b.X - a.X) * double(b.X - a.X) + double(b.Y - a.Y) * double(b.Y - a.Y);
    };
    std::stable_sort(edges.begin(), edges.end(), [&](size_t x, size_t y) { return length2(x) > length2(y); });
    for (const size_t k : edges) {
      if (length2(k) == 0) break;
      const ClipperLib::IntPoint &a = p[k], &b = p[(k + 1) % p.size()];
      if (NearCorner(corners, (double(a.X) + double(b.X)) / 2, (double(a.Y) + double(b.Y)) / 2)) continue;
      const auto [left, right] = BesideEdge(a, b);
      const bool onLeft = covered(left);
      if (onLeft == covered(right)) continue;
      if (!onLeft) ClipperLib::ReversePath(p);
      break;
    }
  }
  return paths;
}

// A polygon filled even-odd, as simple contours, each turning as the area
// beside it says. The self-crossings are resolved by a plain union first:
// asked for simple contours straight away, the library can hand back a loop
// lying over the outline around it, where an edge runs on through a corner
// of the same polygon, and the loop's area is then counted as filled. An
// edge traced twice the same way bounds nothing, yet the library can leave
// the areas on its two sides as two contours along it; a last union joins
// them.
inline Paths Filled(const TPolygon& polygon) {
  const Path source = ToPath(polygon.Points);
  const Paths resolved = Combine({source}, {}, ClipperLib::ctUnion, ClipperLib::pftEvenOdd);
  // The library's point test counts crossings: even-odd.
  const Paths parts =
      OrientedBy(Combine(resolved, {}, ClipperLib::ctUnion, ClipperLib::pftEvenOdd, true),
                 [&](const ClipperLib::IntPoint& q) { return ClipperLib::PointInPolygon(q, source) == 1; });
  return OrientedBy(Combine(parts, {}, ClipperLib::ctUnion, ClipperLib::pftNonZero, true),
                    [&](const ClipperLib::IntPoint& q) { return Inside(parts, q); });
}

inline Paths UnionOf(const std::vector<TPolygon>& polygons) {
  Paths all;
  for (const TPolygon& p : polygons)
    for (Path& path : Filled(p)) all.push_back(std::move(path));
  return Combine(all, {}, ClipperLib::ctUnion);
}

inline double AreaOf(const Paths& paths) {
  double area = 0;
  for (const Path& p : paths) area += ClipperLib::Area(p);
  return area / (kScale * kScale);
}

inline double Perimeter(const std::vector<TPolygon>& polygons) {
  double length = 0;
  for (const TPolygon& p : polygons)
    for (size_t k = 0; k < p.Points.size(); ++k)
      length += VecLength(VecFromTo(p.Points[k], p.Points[(k + 1) % p.Points.size()]));
  return length;
}

// A disk of radius R as a polygon around it (Outer) or inside it.
inline Path Disk(double r, bool outer) {
  constexpr int kSides = 32;
  const double reach = (outer ? r / std::cos(std::numbers::pi / kSides) : r) * kScale;
  Path disk;
  for (int k = 0; k < kSides; ++k) {
    const double a = 2 * std::numbers::pi * k / kSides;
    disk.emplace_back(static_cast<ClipperLib::cInt>(std::llround(reach * std::cos(a))),
                      static_cast<ClipperLib::cInt>(std::llround(reach * std::sin(a))));
  }
  return disk;
}

// Whether V lies on the line through A in direction (DX, DY): within a
// unit and a half of it, since the library rounds the crossing points that
// become corners to its grid and an edge ending at one need not pass
// exactly through a corner that lies on it.
inline bool OnLine(const ClipperLib::IntPoint& a, ClipperLib::cInt dx, ClipperLib::cInt dy,
                   const ClipperLib::IntPoint& v) {
  const double cross = double(v.X - a.X) * double(dy) - double(v.Y - a.Y) * double(dx);
  return cross * cross <= 2.25 * (double(dx) * double(dx) + double(dy) * double(dy));
}

// The pieces of Region's edges that bound it. The library can leave the
// areas on the two sides of an edge traced twice as two contours along it;
// such an edge bounds nothing. Every edge is cut at the corners lying on it,
// so that a piece runs along another contour either wholly or not at all,
// and a piece is kept when the region lies on one side of it only.
inline std::vector<Path> BoundaryPieces(const Paths& region) {
  using ClipperLib::cInt;
  using Wide = __int128;
  std::vector<Path> pieces;
  for (const Path& p : region) {
    for (size_t k = 0; k < p.size(); ++k) {
      const ClipperLib::IntPoint a = p[k], b = p[(k + 1) % p.size()];
      const cInt dx = b.X - a.X, dy = b.Y - a.Y;
      const Wide length2 = Wide(dx) * dx + Wide(dy) * dy;
      if (length2 == 0) continue;
      std::vector<std::pair<Wide, ClipperLib::IntPoint>> cuts{{0, a}, {length2, b}};
      for (const Path& q : region)
        for (const ClipperLib::IntPoint& v : q) {
          const Wide along = Wide(v.X - a.X) * dx + Wide(v.Y - a.Y) * dy;
          if (OnLine(a, dx, dy, v) && along > 0 && along < length2) cuts.push_back({along, v});
        }
      std::sort(cuts.begin(), cuts.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
      const double length = std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
      const double nx = -double(dy) / length * kStepOff, ny = double(dx) / length * kStepOff;
      for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const ClipperLib::IntPoint u = cuts[i].second, w = cuts[i + 1].second;
        if (u == w) continue;
        const double mx = (double(u.X) + double(w.X)) / 2, my = (double(u.Y) + double(w.Y)) / 2;
        auto at = [](double x, double y) { return ClipperLib::IntPoint(std::llround(x), std::llround(y)); };
        if (Inside(region, at(mx + nx, my + ny)) != Inside(region, at(mx - nx, my - ny))) pieces.push_back({u, w});
      }
    }
  }
  return pieces;
}

// Every point within R of the boundary of Region. Built piece by piece, so
// that contours that touch or come back to a point need no special care.
inline Paths EdgeBand(const Paths& region, double r, bool outer) {
  const Path disk = Disk(r, outer);
  Paths band;
  for (const Path& piece : BoundaryPieces(region)) {
    Paths swept;
    ClipperLib::MinkowskiSum(disk, piece, swept, false);
    // The sweep's pieces turn either way; all the same way, they add up.
    for (Path& q : swept) {
      if (!ClipperLib::Orientation(q)) ClipperLib::ReversePath(q);
      band.push_back(std::move(q));
    }
  }
  return Combine(band, {}, ClipperLib::ctUnion);
}

// The members' filled areas grown (positive Reach) or shrunk by |Reach|
// with round corners: each member's area with, or without, the band along
// its edges; then all members together.
inline Paths RoundOffsetUnion(const std::vector<TPolygon>& polygons, double reach, bool outer) {
  Paths all;
  for (const TPolygon& p : polygons) {
    const Paths area = Filled(p);
    const Paths band = EdgeBand(area, std::fabs(reach), outer);
    for (Path& q : Combine(area, band, reach > 0 ? ClipperLib::ctUnion : ClipperLib::ctDifference))
      all.push_back(std::move(q));
  }
  return Combine(all, {}, ClipperLib::ctUnion);
}

// Reports into Failures when Actual differs from Expected by more than Tol
// in area. The two differences are measured apart: the library's exclusive
// or can leave crossing rings behind where edges of the two nearly
// coincide, and then reports a difference that is not there.
inline void ExpectSame(std::ostringstream& failures, const char* what, const Paths& actual, const Paths& expected,
                       double tol) {
  const double wrong = AreaOf(Combine(actual, expected, ClipperLib::ctDifference)) +
                       AreaOf(Combine(expected, actual, ClipperLib::ctDifference));
  if (wrong > tol)
    failures << what << ": area " << AreaOf(actual) << ", expected " << AreaOf(expected) << ", differing by " << wrong
             << " (tolerance " << tol << ")\n";
}

// Reports when Inner reaches outside Outer by more than Tol.
inline void ExpectWithin(std::ostringstream& failures, const char* what, const Paths& inner, const Paths& outer,
                         double tol) {
  const double outside = AreaOf(Combine(inner, outer, ClipperLib::ctDifference));
  if (outside > tol) failures << what << ": " << outside << " lies beyond its bound (tolerance " << tol << ")\n";
}

// The members of a result group against the expected parts, one by one
// when there are as many, else all together.
inline void CheckParts(std::ostringstream& failures, const char* what, const TCompoundGeo& actual,
                       const std::vector<Paths>& expected, double tol) {
  if (actual.GetCount() == static_cast<int32_t>(expected.size())) {
    for (int32_t k = 0; k < actual.GetCount(); ++k)
      ExpectSame(failures, what, ToPaths(actual.GetCurve(k)), expected[static_cast<size_t>(k)], tol);
    return;
  }
  Paths all, allExpected;
  for (int32_t k = 0; k < actual.GetCount(); ++k)
    for (Path& p : ToPaths(actual.GetCurve(k))) all.push_back(std::move(p));
  for (const Paths& part : expected)
    for (const Path& p : part) allExpected.push_back(p);
  ExpectSame(failures, what, Combine(all, {}, ClipperLib::ctUnion), Combine(allExpected, {}, ClipperLib::ctUnion), tol);
}

inline bool HasHoles(const TPolygon& polygon) {
  const Paths filled = Filled(polygon);
  return std::any_of(filled.begin(), filled.end(), [](const Path& p) { return !ClipperLib::Orientation(p); });
}

// How far an offset corner may reach from its corner, in offset
// distances: round corners stay on the circle, the others are mitred and
// cut short at about five distances.
inline double CornerReach(uint8_t joinStyle) { return joinStyle == 3 ? 1.0 : 5.2; }

// An offset outline contains the round offset (of every member, for
// inward offsets) and stays within the reach of its corners.
inline void CheckOffset(std::ostringstream& failures, TGeoWelder& welder, const TWeldCase& c, double tol) {
  const TGeoCurvePtr offset =
      welder.OffsetGroup(ToGroup(c.Members).get(), c.JoinStyle, c.Distance, std::fabs(c.Distance) / 400);
  const Paths result = ToPaths(offset.get());
  const double d = c.Distance;
  const double reach = CornerReach(c.JoinStyle);
  const double offsetTol = tol + Perimeter(c.Members) * std::fabs(d) / 100;
  if (d > 0) {
    ExpectWithin(failures, "offset outward misses the union", UnionOf(c.Members), result, offsetTol);
    // A hole that touches its outline along an edge leaves edges with area
    // on neither side, and the band along them is no lower bound then.
    if (!std::any_of(c.Members.begin(), c.Members.end(), HasHoles))
      ExpectWithin(failures, "offset outward misses", RoundOffsetUnion(c.Members, d, false), result, offsetTol);
    ExpectWithin(failures, "offset outward", result, RoundOffsetUnion(c.Members, d * reach, true), offsetTol);
  } else {
    ExpectWithin(failures, "offset inward misses", RoundOffsetUnion(c.Members, d * reach, true), result, offsetTol);
    ExpectWithin(failures, "offset inward", result, RoundOffsetUnion(c.Members, d, false), offsetTol);
  }
}

// Everything the welder gets wrong on the case, one line each; empty when
// it is right. Exceptions of the welder count as failures.
inline std::string CheckWeldCase(const TWeldCase& c) {
  std::ostringstream failures;
  // The welder rounds to its work square and snaps crossings that lie
  // within 128 work units of one another: a few thousandths of a drawing
  // unit along every edge here.
  const double tol = 2e-3 * (Perimeter(c.Members) + Perimeter({c.Cutter})) + 1e-6;
  try {
    TGeoWelder welder;
    const TRef<TCompoundGeo> group = ToGroup(c.Members);
    ExpectSame(failures, "weld", ToPaths(welder.WeldGroup(group.get(), 0).get()), UnionOf(c.Members), tol);

    // Punch-out: every member minus the cutter. A member without area may
    // leave no result; the results are then compared all together.
    const TGeoCurvePtr cutter = ToCurve(c.Cutter);
    const Paths cutterArea = UnionOf({c.Cutter});
    const TRef<TCompoundGeo> punched = TGeoWelder().CombineWithGroup(cutter.get(), group.get(), true);
    std::vector<Paths> expectedParts;
    for (const TPolygon& m : c.Members)
      expectedParts.push_back(Combine(UnionOf({m}), cutterArea, ClipperLib::ctDifference));
    CheckParts(failures, "punch-out", *punched, expectedParts, tol);

    // Overlap removal: every member minus all later ones.
    const TRef<TCompoundGeo> apart = TGeoWelder().RemoveOverlaps(group.get());
    expectedParts.clear();
    for (size_t i = 0; i < c.Members.size(); ++i) {
      const std::vector<TPolygon> later(c.Members.begin() + static_cast<ptrdiff_t>(i) + 1, c.Members.end());
      expectedParts.push_back(Combine(UnionOf({c.Members[i]}), UnionOf(later), ClipperLib::ctDifference));
    }
    CheckParts(failures, "overlap removal", *apart, expectedParts, tol);

    if (c.Distance != 0) CheckOffset(failures, welder, c, tol);
  } catch (const std::exception& e) {
    failures << "welder failed: " << e.what() << "\n";
  }
  return failures.str();
}

// The case as text, to paste into a test.
inline std::string Describe(const TWeldCase& c) {
  std::ostringstream out;
  auto polygon = [&](const TPolygon& p) {
    out << "{";
    for (const TPoint2D& q : p.Points) out << "(" << q.X << "," << q.Y << ")";
    out << "}";
  };
  out << "members ";
  for (const TPolygon& p : c.Members) polygon(p);
  out << " cutter ";
  polygon(c.Cutter);
  out << " offset " << c.Distance << " style " << int(c.JoinStyle);
  return out.str();
}

}  // namespace zn::weld::oracle
