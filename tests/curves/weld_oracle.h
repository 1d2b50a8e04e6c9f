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
#include <sstream>
#include <string>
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

// A polygon filled even-odd, as simple contours.
inline Paths Filled(const TPolygon& polygon) {
  return Combine({ToPath(polygon.Points)}, {}, ClipperLib::ctUnion, ClipperLib::pftEvenOdd, true);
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

// The offset of a filled member at Distance with round corners, or with
// mitred ones that are never cut short: every corner style of the welder
// lies between the two.
inline Paths OffsetOf(const TPolygon& polygon, float distance, bool round) {
  ClipperLib::ClipperOffset offset(1000.0, 0.0005 * kScale);
  offset.AddPaths(Filled(polygon), round ? ClipperLib::jtRound : ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
  Paths out;
  offset.Execute(out, distance * kScale);
  return out;
}

inline Paths OffsetUnion(const std::vector<TPolygon>& polygons, float distance, bool round) {
  Paths all;
  for (const TPolygon& p : polygons)
    for (Path& path : OffsetOf(p, distance, round)) all.push_back(std::move(path));
  return Combine(all, {}, ClipperLib::ctUnion);
}

// Reports into Failures when Actual differs from Expected by more than Tol
// in area.
inline void ExpectSame(std::ostringstream& failures, const char* what, const Paths& actual, const Paths& expected,
                       double tol) {
  const double wrong = AreaOf(Combine(actual, expected, ClipperLib::ctXor));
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

// An offset outline lies between the round offset and the mitred one.
inline void CheckOffset(std::ostringstream& failures, TGeoWelder& welder, const TWeldCase& c, double tol) {
  const TGeoCurvePtr offset =
      welder.OffsetGroup(ToGroup(c.Members).get(), c.JoinStyle, c.Distance, std::fabs(c.Distance) / 400);
  const Paths result = ToPaths(offset.get());
  const Paths round = OffsetUnion(c.Members, c.Distance, true);
  const Paths mitred = OffsetUnion(c.Members, c.Distance, false);
  const double offsetTol = tol + Perimeter(c.Members) * std::fabs(c.Distance) / 100;
  if (c.Distance > 0) {
    ExpectWithin(failures, "offset outward misses the union", UnionOf(c.Members), result, offsetTol);
    // Where a hole touches its outline along an edge, the referee grows the
    // outline over that edge and the round offset is no lower bound then.
    if (!std::any_of(c.Members.begin(), c.Members.end(), HasHoles))
      ExpectWithin(failures, "offset outward misses", round, result, offsetTol);
    ExpectWithin(failures, "offset outward", result, mitred, offsetTol);
  } else {
    ExpectWithin(failures, "offset inward misses", mitred, result, offsetTol);
    ExpectWithin(failures, "offset inward", result, round, offsetTol);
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
