// DXF drawings as CAD programs write them: bulged polyline segments, the
// drawing unit of the header, and SOLID and HATCH regions that fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "import/dxf/dxf_entities.h"
#include "import/dxf/dxf_loader.h"
#include "import_test_util.h"

namespace zn::test {
namespace {

using DxfGroups = std::vector<std::pair<int, std::string>>;

// A DXF text of Header's variables and Groups in the ENTITIES section.
std::string DxfDrawing(const DxfGroups& groups, const DxfGroups& header = {}) {
  std::string text;
  // Without header variables the section is left out altogether, so most tests here also cover
  // drawings that have no HEADER.
  if (!header.empty()) {
    text += "  0\nSECTION\n  2\nHEADER\n";
    for (const auto& [code, value] : header) text += std::to_string(code) + "\n" + value + "\n";
    text += "  0\nENDSEC\n";
  }
  text += "  0\nSECTION\n  2\nENTITIES\n";
  for (const auto& [code, value] : groups) text += std::to_string(code) + "\n" + value + "\n";
  return text + "  0\nENDSEC\n  0\nEOF\n";
}

// Null means that loading or building failed. Tests that expect a refusal through this helper do
// not tell which of the two steps refused.
TRef<TDxfLoader> LoadDxfDrawing(const std::string& text) {
  auto loader = MakeRef<TDxfLoader>();
  if (!loader->LoadFromText(text) || !loader->BuildLogo()) return nullptr;
  return loader;
}

// Each side is checked on its own, so a failure names the side that is off. The reported line is
// in here, so callers in a loop set a trace to tell the case.
void ExpectRectNear(const TRect2D& r, const TRect2D& e, float tolerance = 1e-3f) {
  EXPECT_NEAR(r.Left, e.Left, tolerance);
  EXPECT_NEAR(r.Top, e.Top, tolerance);
  EXPECT_NEAR(r.Right, e.Right, tolerance);
  EXPECT_NEAR(r.Bottom, e.Bottom, tolerance);
}

// Looks only at the points where segments end, not along the curves. A half circle is found at its
// middle only because it is drawn in pieces that meet there.
bool PassesThrough(const TVectorPath& path, TPoint2D p) {
  const std::vector<TPoint2D> ends = PathEnds(path);
  return std::any_of(ends.begin(), ends.end(),
                     [&](const TPoint2D& e) { return std::abs(e.X - p.X) < 1e-3 && std::abs(e.Y - p.Y) < 1e-3; });
}

TEST(DxfRegions, BulgedSegmentsAreCircularArcs) {
  // A slot: (0, 0) to (10, 0) straight, a half circle to (10, 10), straight
  // back to (0, 10), and a half circle home; the bulge sign turns the arcs.
  auto lw = [](const char* bulge) {
    // Group 42 follows the vertex its segment starts from, so the second one shapes the segment
    // that closes the figure. A bulge is the tangent of a quarter of the arc's angle: 1 is a half
    // circle.
    return DxfGroups{{0, "LWPOLYLINE"}, {90, "4"}, {70, "1"}, {10, "0"},  {20, "0"},  {10, "10"},
                     {20, "0"},         {42, bulge}, {10, "10"}, {20, "10"}, {10, "0"},  {20, "10"}, {42, bulge}};
  };
  auto heavy = [](const char* bulge) {
    // The same slot as separate vertex records, which must give the same outline as the
    // lightweight form.
    return DxfGroups{{0, "POLYLINE"}, {70, "1"},  {0, "VERTEX"}, {10, "0"},  {20, "0"},  {0, "VERTEX"}, {10, "10"},
                     {20, "0"},       {42, bulge}, {0, "VERTEX"}, {10, "10"}, {20, "10"}, {0, "VERTEX"}, {10, "0"},
                     {20, "10"},      {42, bulge}, {0, "SEQEND"}};
  };
  const struct {
    const char* name;
    DxfGroups groups;
    TRect2D bounds;  // model coordinates: y turned down
    // Both half circles have radius 5. Counter-clockwise they swell outwards to X 15 and -5;
    // clockwise they turn inwards, so both middles meet at (5, -5) and the box shrinks to the
    // vertices.
    TPoint2D middle1, middle2;
  } cases[] = {
      {"lightweight, counter-clockwise", lw("1"), {-5, -10, 15, 0}, {15, -5}, {-5, -5}},
      {"lightweight, clockwise", lw("-1"), {0, -10, 10, 0}, {5, -5}, {5, -5}},
      {"vertex records", heavy("1"), {-5, -10, 15, 0}, {15, -5}, {-5, -5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto loader = LoadDxfDrawing(DxfDrawing(c.groups));
    ASSERT_TRUE(loader);
    ExpectRectNear(loader->Builder()->GetBounds(), c.bounds);
    const TVectorPath& path = ItemPath(*loader->Logo(), 0);
    EXPECT_EQ(path.FigureCount(), 1);
    EXPECT_TRUE(PathIsClosed(path));
    EXPECT_TRUE(PassesThrough(path, c.middle1));
    EXPECT_TRUE(PassesThrough(path, c.middle2));
    // A corner between a straight segment and an arc has to stay an end point.
    EXPECT_TRUE(PassesThrough(path, {0, -10}));
  }
  // Without bulges the polyline stays a plain polygon of its vertices.
  auto plain = LoadDxfDrawing(DxfDrawing(lw("0")));
  ASSERT_TRUE(plain);
  EXPECT_EQ(PathEnds(ItemPath(*plain->Logo(), 0)), (std::vector<TPoint2D>{{0, 0}, {10, 0}, {10, -10}, {0, -10}}));
}

TEST(DxfRegions, DeclaredUnitsSetTheSize) {
  // The line spans 8 by 2 units, so the width shows the scale directly and the height is always a
  // quarter of it.
  const DxfGroups line = {{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "8"}, {21, "2"}};
  const struct {
    const char* units;
    // Codes 1, 2, 4 and 6 scale by 25.4, 304.8, 1 and 1000 mm per unit. A missing, zero, unknown
    // or unreadable code falls back to 10 mm per unit, which is also the factor for code 5.
    float widthMM;
  } cases[] = {{nullptr, 80}, {"0", 80}, {"1", 8 * 25.4f}, {"2", 8 * 304.8f}, {"4", 8},
               {"5", 80},     {"6", 8000}, {"99", 80},    {"x", 80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units ? c.units : "none");
    // The variable's name is in a group 9 and its value in the group after it. $ACADVER comes
    // first so that the reader has to go by the name and not by the position.
    const DxfGroups header = c.units ? DxfGroups{{9, "$ACADVER"}, {1, "AC1015"}, {9, "$INSUNITS"}, {70, c.units}}
                                     : DxfGroups{{9, "$ACADVER"}, {1, "AC1015"}};
    auto loader = LoadDxfDrawing(DxfDrawing(line, header));
    ASSERT_TRUE(loader);
    const TmfpLogo& logo = *loader->Logo();
    // The tolerance grows with the width, as the expected sizes run from 8 to 8000 and a float's
    // error grows with them.
    EXPECT_NEAR(logo.Bounds.Right, c.widthMM, c.widthMM * 1e-6);
    EXPECT_NEAR(logo.Bounds.Bottom, c.widthMM / 4, c.widthMM * 1e-6);
    const TPoint2D end = AffineTransformPt(logo.Matrix, {8, -2});
    EXPECT_NEAR(end.X, c.widthMM, c.widthMM * 1e-6);
  }
  // A drawing too large to place in its units is refused.
  EXPECT_FALSE(LoadDxfDrawing(DxfDrawing(line, {{9, "$INSUNITS"}, {70, "20"}})));
}

TEST(DxfRegions, SolidsFillTheirCornersInTurnedOrder) {
  const struct {
    const char* name;
    DxfGroups groups;
    // The third and fourth corner change places: the file gives (0, 0), (10, 0), (0, 5), (10, 5),
    // and joining them in that order would cross over itself like a bow tie. A repeated last
    // corner gives three points and not four.
    std::vector<TPoint2D> outline;
  } cases[] = {
      {"quadrilateral",
       {{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}, {12, "0"}, {22, "5"}, {13, "10"}, {23, "5"}},
       {{0, 0}, {10, 0}, {10, -5}, {0, -5}}},
      {"triangle: the last corner repeated",
       {{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}, {12, "5"}, {22, "5"}, {13, "5"}, {23, "5"}},
       {{0, 0}, {10, 0}, {5, -5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto loader = LoadDxfDrawing(DxfDrawing(c.groups));
    ASSERT_TRUE(loader);
    const auto& item = dynamic_cast<const TmfpGeoPath&>(*loader->Logo()->GetItem(0));
    EXPECT_EQ(PathEnds(*item.GetPath()), c.outline);
    EXPECT_TRUE(PathIsClosed(*item.GetPath()));
    // Regions come out filled and without a pen, so the outline adds no width to the shape.
    EXPECT_EQ(item.FillColor, kMfpBlack);
    EXPECT_EQ(item.PenStyle, kMfpPenNone);
  }
  // Two corners enclose nothing, so the entity is dropped and the drawing is left empty.
  EXPECT_FALSE(LoadDxfDrawing(DxfDrawing({{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}})));
}

// A hatch with Fill (70) and the groups of its boundary paths, with the
// elevation point, pattern and seed groups real files carry around them.
DxfGroups Hatch(const char* fill, const DxfGroups& paths) {
  // Codes 10 and 20 appear here as the elevation point and again after the paths as a seed point.
  // The reader has to go by their place in the record; taking either as a boundary point would
  // change the outline.
  DxfGroups groups = {{0, "HATCH"},   {100, "AcDbHatch"}, {10, "0"}, {20, "0"}, {30, "0"},
                      {210, "0"},     {220, "0"},         {230, "1"}, {2, "SOLID"}, {70, fill}, {71, "0"}};
  groups.insert(groups.end(), paths.begin(), paths.end());
  groups.insert(groups.end(), {{75, "0"}, {76, "1"}, {98, "1"}, {10, "1"}, {20, "1"}});
  return groups;
}

TEST(DxfRegions, SolidHatchesFillTheirBoundaryPaths) {
  // A 20 x 10 rectangle as a polyline path, with a hole of a line and a
  // half circle of radius 3 about (10, 5) as an edge path.
  const DxfGroups paths = {
      {91, "2"},  {92, "3"},  {72, "0"},  {73, "1"},  {93, "4"},  {10, "0"},   {20, "0"},  {10, "20"}, {20, "0"},
      {10, "20"}, {20, "10"}, {10, "0"},  {20, "10"}, {97, "0"},  {92, "1"},   {93, "2"},  {72, "1"},  {10, "7"},
      {20, "5"},  {11, "13"}, {21, "5"},  {72, "2"},  {10, "10"}, {20, "5"},   {40, "3"},  {50, "0"},  {51, "180"},
      {73, "1"},  {97, "1"},  {330, "2F"}};
  auto loader = LoadDxfDrawing(DxfDrawing(Hatch("1", paths)));
  ASSERT_TRUE(loader);
  // The box is that of the outer rectangle with Y turned down; the hole lies inside and adds
  // nothing to it.
  ExpectRectNear(loader->Builder()->GetBounds(), {0, -10, 20, 0});
  const auto& item = dynamic_cast<const TmfpGeoPath&>(*loader->Logo()->GetItem(0));
  EXPECT_EQ(item.FillColor, kMfpBlack);
  EXPECT_EQ(item.PenStyle, kMfpPenNone);
  const TVectorPath& boundary = *item.GetPath();
  // Both boundary paths are figures of one item. With the alternate rule the inner one is a hole
  // whichever way it runs, so the paths need no turning.
  EXPECT_EQ(boundary.FigureCount(), 2);
  EXPECT_EQ(boundary.FillMode(), TPathFillMode::Alternate);
  EXPECT_TRUE(PassesThrough(boundary, {20, -10}));
  EXPECT_TRUE(PassesThrough(boundary, {10, -8}));  // the top of the half circle
  // The line runs from (7, 5) to (13, 5), and the arc returns from (13, 5) over (10, 8) to (7, 5),
  // where the figure closes.
  EXPECT_TRUE(PassesThrough(boundary, {7, -5}));

  // A pattern hatch is not a region to cut: it is left out.
  EXPECT_FALSE(LoadDxfDrawing(DxfDrawing(Hatch("0", paths))));
}

TEST(DxfRegions, HatchArcEdgesRunTheirWay) {
  const struct {
    const char* name;
    DxfGroups edge;
    // The box shows which way an edge ran. The ellipse has a half axis of 4 and half that in
    // height, so it spans 10 +- 4 and -5 +- 2. The two quarters store the same angles and differ
    // only in group 73: clockwise, 0 to 90 means 0 to -90, which lies at positive Y in the model.
    TRect2D bounds;
  } cases[] = {
      {"full ellipse, half as high as wide",
       {{72, "3"}, {10, "10"}, {20, "5"}, {11, "4"}, {21, "0"}, {40, "0.5"}, {50, "0"}, {51, "360"}, {73, "1"}},
       {6, -7, 14, -3}},
      {"clockwise quarter: angles stored mirrored",
       {{72, "2"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"}, {73, "0"}},
       {0, 0, 1, 1}},
      {"counter-clockwise quarter",
       {{72, "2"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"}, {73, "1"}},
       {0, -1, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One boundary path with a single edge; the edge groups must follow these counts directly,
    // before the closing 97.
    DxfGroups paths = {{91, "1"}, {92, "1"}, {93, "1"}};
    paths.insert(paths.end(), c.edge.begin(), c.edge.end());
    paths.insert(paths.end(), {{97, "0"}});
    auto loader = LoadDxfDrawing(DxfDrawing(Hatch("1", paths)));
    ASSERT_TRUE(loader);
    ExpectRectNear(loader->Builder()->GetBounds(), c.bounds);
  }
}

}  // namespace
}  // namespace zn::test
