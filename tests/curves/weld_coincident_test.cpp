// The welder's front end on integer polygons that touch, share points or
// edges, repeat points or are duplicated, as sign work makes them all the
// time: each case's area is the exact area of the union of the polygons,
// each filled whatever the direction it runs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curves/weld/geo_welder.h"

namespace zn::weld {
namespace {

using TPolygon = std::vector<TPoint2D>;

// EndContour(true) joins the last point back to the first, so a polygon in the tables lists its
// start once unless it really means to pass it again. The 0.0001 given to BeginUpdate is far finer
// than the spacing of integer corners, so distinct corners stay distinct.
TGeoCurvePtr Polygon(const TPolygon& pts) {
  auto c = TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  for (const TPoint2D& p : pts) c->AddPoint(p);
  c->EndContour(true);
  c->EndUpdate();
  return c;
}

// Each polygon becomes a member of its own, never a further contour of a shared curve. Even-odd
// filling works within a member while members are united, so two identical squares give 100 here;
// as two passes of one member they would cancel to 0.
TRef<TCompoundGeo> Group(const std::vector<TPolygon>& polygons) {
  TRef<TCompoundGeo> group = TCompoundGeo::Create();
  for (const TPolygon& p : polygons) group->Add(Polygon(p));
  return group;
}

// Areas are exact up to the rounding of the points to the work square.
constexpr float kCoincidentAreaTol = 1e-5f;

TEST(WeldCoincident, UnionsOfTouchingAndRepeatingPolygonsHaveTheirExactArea) {
  struct TCase {
    const char* Name;
    std::vector<TPolygon> Members;
    double Area;
  };
  // The first case shows how an area comes about: its shapes measure 195000 and 300000 and share
  // the triangle (0,0), (300,500), (700,500) of 100000, which leaves 395000. In the last case the
  // squares run in opposite directions, so adding signed areas would give 0, not 200.
  const TCase cases[] = {
      {"overlapping shapes, one repeating a point",
       {{{700, 500}, {300, 500}, {400, 1300}, {0, 0}}, {{900, 1500}, {700, 500}, {0, 0}, {0, 0}}},
       395000},
      {"one polygon passing twice through two of its points",
       {{{15, 15}, {5, 6}, {1, 0}, {15, 15}, {6, 10}, {1, 0}, {13, 3}}},
       89.5},
      {"shapes sharing one point, a notch left between them",
       {{{8, 0}, {9, 12}, {3, 13}, {7, 2}, {0, 0}}, {{0, 6}, {14, 2}, {4, 2}, {0, 0}}},
       74.936468},
      {"two identical squares", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, 100},
      {"two copies each of two shapes, a hole between them touching both",
       {{{0, 3}, {1, 3}, {3, 1}, {1, 1}, {0, 0}, {3, 1}},
        {{1, 1}, {0, 0}, {2, 3}},
        {{0, 3}, {1, 3}, {3, 1}, {1, 1}, {0, 0}, {3, 1}},
        {{2, 3}, {0, 0}, {1, 1}}},
       2.456410},
      {"copies of crossing shapes whose hole is traced through twice",
       {{{5, 0}, {0, 7}, {5, 2}},
        {{6, 4}, {1, 0}, {3, 6}, {0, 1}},
        {{5, 0}, {0, 7}, {2, 6}},
        {{0, 1}, {3, 6}, {1, 0}, {6, 4}}},
       11.693114},
      {"a corner of one shape on an edge of the other, their next edges almost parallel",
       {{{13, 14}, {3, 8}, {6, 7}, {2, 0}}, {{8, 10}, {2, 1}, {10, 6}, {6, 15}}},
       37.455216},
      {"a shared point where two edges leave almost together",
       {{{3, 3}, {14, 11}, {15, 5}, {4, 11}, {13, 10}}, {{1, 12}, {9, 2}, {6, 7}, {13, 10}}},
       45.403062},
      {"a self-crossing shape and one sharing its point",
       {{{12, 7}, {3, 7}, {13, 8}, {11, 4}, {1, 14}}, {{1, 13}, {11, 13}, {5, 1}, {12, 7}}},
       48.934949},
      {"two copies of a shape with a notch between its touching parts, and a triangle on the notch",
       {{{2, 7}, {3, 1}, {4, 0}, {6, 7}, {3, 0}, {2, 2}, {4, 2}},
        {{2, 7}, {3, 2}, {5, 2}},
        {{2, 7}, {3, 1}, {4, 0}, {6, 7}, {3, 0}, {2, 2}, {4, 2}}},
       9.102099},
      {"a shape passing twice through two points, and a copy of the loop between them",
       {{{1, 0}, {3, 6}, {15, 15}, {5, 0}, {0, 7}, {15, 8}, {1, 0}, {2, 6}, {15, 15}}, {{5, 0}, {0, 7}, {15, 8}}},
       68.650873},
      {"two self-crossing shapes whose filled parts touch at corners",
       {{{15, 13}, {2, 2}, {3, 3}, {13, 2}, {11, 14}, {0, 11}, {6, 11}, {1, 11}, {4, 7}},
        {{11, 9}, {9, 14}, {10, 7}, {14, 14}, {4, 7}, {12, 8}, {5, 13}, {11, 10}, {14, 14}, {2, 14}}},
       96.911144},
      {"squares side by side, one clockwise",
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{10, 0}, {10, 10}, {20, 10}, {20, 0}}},
       200},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new welder for each case keeps the bounds and settings of one case from reaching the next.
    TGeoWelder welder;
    const TGeoCurvePtr united = welder.WeldGroup(Group(c.Members).get(), 0);
    // Every union here has area, so a null result is an error, and stopping keeps the next line
    // from dereferencing it.
    ASSERT_NE(united, nullptr);
    // The relative part matters for large areas, the flat 0.01 for small ones: 395000 may be off
    // by 3.96, while 2.456410 has little more than the 0.01. The expected areas are positive, so
    // the result's sign is checked too.
    EXPECT_NEAR(united->GetArea(), c.Area, kCoincidentAreaTol * c.Area + 0.01);
  }
}

// A member is filled even-odd: every pass of a shape traced round more
// than once toggles its area, so an even number of passes leaves nothing.
TEST(WeldCoincident, ShapesTracedRoundMoreThanOnceFillEvenOdd) {
  const TPolygon square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const TPolygon triangle{{6, 11}, {8, 0}, {10, 0}};
  const TPolygon figureEight{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  // Copies are laid end to end in one contour. The first point of the next copy draws the closing
  // edge of the one before, and EndContour closes the last, so each pass is a full circuit. A tail
  // goes on from the last copy and should therefore start at the ring's first point.
  auto repeated = [](const TPolygon& p, int times, const TPolygon& tail = {}) {
    TPolygon out;
    for (int k = 0; k < times; ++k) out.insert(out.end(), p.begin(), p.end());
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
  };
  struct TCase {
    const char* Name;
    std::vector<TPolygon> Members;
    double Area;
  };
  // Odd passes leave the shape, even ones nothing. The figure eight crosses itself at (5,5) into
  // two triangles of 25 that turn opposite ways, so three passes must give 50 although their
  // signed sum is 0. With the tail, the two square passes cancel and only the loop of 25 stays.
  const TCase cases[] = {
      {"a square traced twice", {repeated(square, 2)}, 0},
      {"a square traced three times", {repeated(square, 3)}, 100},
      {"a triangle traced twice", {repeated(triangle, 2)}, 0},
      {"a clockwise triangle traced twice", {repeated({{2, 3}, {3, 2}, {0, 0}}, 2)}, 0},
      {"a clockwise triangle traced three times", {repeated({{2, 3}, {3, 2}, {0, 0}}, 3)}, 2.5},
      {"a triangle traced twice beside a shape crossing it",
       {repeated(triangle, 2), {{0, 0}, {12, 3}, {5, 6}}},
       28.5},
      {"a square traced twice crossing a triangle", {repeated(square, 2), {{5, 5}, {15, 5}, {15, 15}}}, 50},
      {"a figure eight traced twice", {repeated(figureEight, 2)}, 0},
      {"a figure eight traced three times", {repeated(figureEight, 3)}, 50},
      {"a square traced twice, then a loop from its corner",
       {repeated(square, 2, {{0, 0}, {-5, 5}, {-5, -5}})},
       25},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGeoWelder welder;
    const TGeoCurvePtr united = welder.WeldGroup(Group(c.Members).get(), 0);
    // A null result counts as area 0 here, since a member that cancels itself may leave no curve
    // at all. Where area is expected, null still fails the comparison.
    EXPECT_NEAR(united ? united->GetArea() : 0, c.Area, kCoincidentAreaTol * c.Area + 0.01);
  }
}

// Both triangles have the same corners in opposite order, so an offset that took its side from the
// direction of travel would grow one and shrink the other.
TEST(WeldCoincident, OffsetGroupOffsetsAFilledMemberWhateverItsDirection) {
  const TPolygon counterClockwise{{0, 0}, {10, 0}, {0, 10}};
  const TPolygon clockwise{{0, 0}, {0, 10}, {10, 0}};
  for (const float distance : {1.0f, -1.0f}) {
    SCOPED_TRACE(distance);
    TGeoWelder welder;
    const TGeoCurvePtr expected = welder.OffsetGroup(Group({counterClockwise}).get(), 1, distance, 0.001f);
    const TGeoCurvePtr offset = welder.OffsetGroup(Group({clockwise}).get(), 1, distance, 0.001f);
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(offset, nullptr);
    // Comparing the two results alone would pass if both were wrong alike. The triangle measures
    // 50, so growing must exceed that; moving its edges in by 1 cuts the inradius from 2.93 to
    // 1.93 and leaves about 21.7, well above 10.
    EXPECT_GT(expected->GetArea(), distance > 0 ? 50 : 10);
    EXPECT_NEAR(offset->GetArea(), expected->GetArea(), kCoincidentAreaTol * 100);
  }
}

}  // namespace
}  // namespace zn::weld
