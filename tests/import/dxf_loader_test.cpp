// The DXF reader: which records reach the entities, what each entity reads
// and draws, the bounds and the scale of the logo.
#include "import/dxf/dxf_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "import/dxf/dxf_entities.h"
#include "import/dxf/dxf_nurb.h"
#include "foundation/text/text_lines.h"
#include "import_test_util.h"
#include "support/test_data_dir.h"
#include "support/point_near.h"

namespace zn::test {
namespace {

using zn::test::ExpectNear;

using DxfPts = std::vector<TPoint2D>;

// A DXF text of group pairs (code, value) inside an ENTITIES section, with
// the end-of-file pair that keeps the last groups out of the unread tail.
std::string Entities(const std::vector<std::pair<int, std::string>>& groups) {
  std::string text = "  0\nSECTION\n  2\nENTITIES\n";
  // Codes are written without padding here and with it in the section lines, so both forms pass
  // through the reader in nearly every test.
  for (const auto& [code, value] : groups) text += std::to_string(code) + "\n" + value + "\n";
  return text + "  0\nENDSEC\n  0\nEOF\n";
}

// Returns null when the text is refused, so a test can check the load by the reference alone. It
// does not build the logo; tests that look at items must call BuildLogo first.
TRef<TDxfLoader> DxfLoaded(const std::string& text) {
  auto loader = MakeRef<TDxfLoader>();
  if (!loader->LoadFromText(text)) return nullptr;
  return loader;
}

TEST(DxfReader, OnlyTheEntitiesSectionGivesRecords) {
  // The BLOCKS section holds a LINE too, with its own coordinates. If the reader took records from
  // there, the entity count below would be 2.
  const std::string text =
      "0\nSECTION\n2\nTABLES\n0\nSTYLE\n2\nSTANDARD\n0\nENDSEC\n"
      "0\nSECTION\n2\nBLOCKS\n0\nLINE\n10\n0\n20\n0\n11\n99\n21\n99\n0\nENDSEC\n" +
      Entities({{0, "LINE"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}, {999, "x"}});
  TDXFBuilder builder;
  builder.ReadLines(SplitTextLines(text));
  ASSERT_EQ(builder.EntityNodes.size(), 1u);
  EXPECT_EQ(builder.EntityNodes[0].Name, "LINE");
  // Six groups were written, but the one with code 0 gives the record its name and is not among
  // its lines. The 999 group is kept.
  EXPECT_EQ(builder.EntityNodes[0].Lines.size(), 5u);
  ASSERT_EQ(builder.StyleNodes.size(), 1u);
  EXPECT_EQ(builder.StyleNodes[0].Lines[0].Value, "STANDARD");
}

TEST(DxfReader, CodeLinesThatAreNoIntegersAndEmptyLinesAreHandled) {
  // "x1" is no code (-1: its value is dropped); the empty line is skipped.
  const std::string text = Entities({{0, "LINE"}, {10, "1"}}) ;
  std::string withJunk = text;
  // The first "10" at a line end is the code of the LINE's X group, so the junk lands between the
  // record's name and its first group. If the empty line were taken as a code, "10" would become
  // its value and every later pair would be one line out of step.
  withJunk.insert(withJunk.find("10\n"), "x1\n5\n\n");
  TDXFBuilder builder;
  builder.ReadLines(SplitTextLines(withJunk));
  ASSERT_EQ(builder.EntityNodes.size(), 1u);
  ASSERT_EQ(builder.EntityNodes[0].Lines.size(), 2u);
  EXPECT_EQ(builder.EntityNodes[0].Lines[0].Code, -1);
  EXPECT_EQ(builder.EntityNodes[0].Lines[1].Code, 10);
}

TEST(DxfLoader, ACircleIsOneClosedOutlineScaledByTen) {
  auto loader = DxfLoaded(Entities({{0, "CIRCLE"}, {10, "10"}, {20, "20"}, {40, "5"}}));
  ASSERT_TRUE(loader);
  // The file's Y runs up and the model's runs down, so a centre at Y 20 lies at -20 and the box
  // spans -25 to -15.
  EXPECT_EQ(loader->Builder()->GetBounds(), (TRect2D{5, -25, 15, -15}));
  ASSERT_TRUE(loader->BuildLogo());
  const TmfpLogo& logo = *loader->Logo();
  // With no units declared, one drawing unit is 10 in the logo, and the box is moved to the
  // origin: (15, -15) goes to ((15 - 5) * 10, (-15 + 25) * 10) = (100, 100).
  EXPECT_EQ(logo.Bounds, (TRect2D{0, 0, 100, 100}));
  EXPECT_EQ(AffineTransformPt(logo.Matrix, {15, -15}), (TPoint2D{100, 100}));
  const TVectorPath& path = ItemPath(logo, 0);
  EXPECT_EQ(path.FigureCount(), 1);
  EXPECT_TRUE(PathIsClosed(path));
  // The item's path stays in model coordinates; scale and offset live only in the logo's matrix.
  // That is why the centre here is still (10, -20).
  for (const TPoint2D& p : PathEnds(path)) EXPECT_NEAR(std::hypot(p.X - 10, p.Y + 20), 5, 1e-4);
}

TEST(DxfLoader, ArcsRunCounterClockwiseInTheFile) {
  struct Case {
    const char* start;
    const char* end;
    DxfPts ends;  // first and last point of the figure, model coordinates
    TPoint2D middle;  // of the first quarter
  };
  // With Y turned down, 90 degrees is at (0, -1). The second arc ends at a smaller angle than it
  // starts, so it must run on through 0 for a half turn; its first quarter has its middle at 315
  // degrees, which is (0.707, 0.707) in the model.
  const Case cases[] = {
      {"0", "90", {{1, 0}, {0, -1}}, {0.70710678f, -0.70710678f}},
      {"270", "90", {{0, 1}, {0, -1}}, {0.70710678f, 0.70710678f}},
  };
  for (const Case& c : cases) {
    auto loader = DxfLoaded(Entities({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, c.start}, {51, c.end}}));
    ASSERT_TRUE(loader && loader->BuildLogo()) << c.start;
    const DxfPts ends = PathEnds(ItemPath(*loader->Logo(), 0));
    ExpectNear(ends.front(), c.ends[0], 1e-4, c.start);
    ExpectNear(ends.back(), c.ends[1], 1e-4, c.start);
    const TVectorPath& path = ItemPath(*loader->Logo(), 0);
    const TPoint2D p0 = path.Ops()[0].P[0];
    const TVectorPath::TOp& cubic = path.Ops()[1];
    // The point of a cubic at t = 1/2 is (P0 + 3 C1 + 3 C2 + P3) / 8. The end points alone would
    // not tell an arc from one that goes round the other way.
    const TPoint2D mid{(p0.X + 3 * cubic.P[0].X + 3 * cubic.P[1].X + cubic.P[2].X) / 8,
                       (p0.Y + 3 * cubic.P[0].Y + 3 * cubic.P[1].Y + cubic.P[2].Y) / 8};
    EXPECT_NEAR(mid.X, c.middle.X, 1e-3) << c.start;
    EXPECT_NEAR(mid.Y, c.middle.Y, 1e-3) << c.start;
  }
}

TEST(DxfLoader, LightweightPolylinesKeepTheDeclaredVertices) {
  // Group 90 declares four vertices but five follow; the last, (9, 9), must not reach the outline.
  auto loader = DxfLoaded(Entities({{0, "LWPOLYLINE"}, {90, "4"}, {70, "1"}, {10, "0"}, {20, "0"}, {10, "4"},
                                 {20, "0"}, {10, "4"}, {20, "3"}, {10, "0"}, {20, "3"}, {10, "9"}, {20, "9"}}));
  ASSERT_TRUE(loader && loader->BuildLogo());
  const TVectorPath& path = ItemPath(*loader->Logo(), 0);
  EXPECT_EQ(PathEnds(path), (DxfPts{{0, 0}, {4, 0}, {4, -3}, {0, -3}}));
  EXPECT_TRUE(PathIsClosed(path));
  // One vertex is not enough; a count above the limit reads as none.
  EXPECT_FALSE(DxfLoaded(Entities({{0, "LWPOLYLINE"}, {90, "1"}, {10, "0"}, {20, "0"}})));
  EXPECT_FALSE(DxfLoaded(Entities({{0, "LWPOLYLINE"}, {90, "2000000"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "5"}})));
}

TEST(DxfLoader, PolylinesTakeTheirVertexRecords) {
  const std::vector<std::pair<int, std::string>> vertices = {
      {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "2"}, {20, "2"}, {0, "VERTEX"}, {10, "x"}, {20, "5"},
      {0, "SEQEND"}};
  // Only the polyline's flags change between the two runs. The LINE at the end shows that reading
  // picks up again at the right record after SEQEND.
  auto withFlags = [&](const char* flags) {
    std::vector<std::pair<int, std::string>> groups = {{0, "POLYLINE"}, {70, flags}};
    groups.insert(groups.end(), vertices.begin(), vertices.end());
    groups.insert(groups.end(), {{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
    return Entities(groups);
  };
  auto loader = DxfLoaded(withFlags("0"));
  ASSERT_TRUE(loader);
  // The polyline and the line: VERTEX and SEQEND records belong to the polyline and do not count
  // as entities.
  ASSERT_EQ(loader->Builder()->Entities.size(), 2u);
  const auto* poly = dynamic_cast<const TDXFPolyLine*>(loader->Builder()->Entities[0].get());
  ASSERT_TRUE(poly);
  EXPECT_EQ(poly->Points, (DxfPts{{0, 0}, {2, -2}})) << "a vertex without a number X is left out";
  // A 3-D polyline goes with its vertices; the line after it stays.
  loader = DxfLoaded(withFlags("8"));
  ASSERT_TRUE(loader);
  ASSERT_EQ(loader->Builder()->Entities.size(), 1u);
  EXPECT_TRUE(dynamic_cast<const TDXFLineSeg*>(loader->Builder()->Entities[0].get()));
}

TEST(DxfLoader, APolylineWithoutVerticesDrawsNothing) {
  auto loader = DxfLoaded(Entities({{0, "POLYLINE"}, {70, "1"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}}));
  ASSERT_TRUE(loader && loader->BuildLogo());
  // The polyline without vertices still takes its place as item 0 with an empty path, so code that
  // goes through the items must expect empty ones.
  ASSERT_EQ(loader->Logo()->GetCount(), 2);
  EXPECT_TRUE(ItemPath(*loader->Logo(), 0).Empty());
}

TEST(DxfLoader, SplinesNeedFourControlPointsAndEndOnTheirEndPoints) {
  // Writes the two counts (72 knots, 73 points), then the knots and the first few control points
  // of a fixed set. The knot count always matches the list given, so a case with too few knots is
  // short for the curve and not contradictory in itself.
  auto spline = [](int points, const std::vector<std::string>& knots) {
    std::vector<std::pair<int, std::string>> groups = {{0, "SPLINE"}, {72, std::to_string(knots.size())},
                                                       {73, std::to_string(points)}};
    for (const std::string& k : knots) groups.push_back({40, k});
    const float xs[] = {0, 1, 3, 4, 6}, ys[] = {0, 2, 2, 0, 1};
    for (int i = 0; i < points; ++i) {
      groups.push_back({10, std::to_string(xs[i])});
      groups.push_back({20, std::to_string(ys[i])});
    }
    return DxfLoaded(Entities(groups));
  };
  auto three = spline(3, {"0", "0", "0", "1", "1", "1"});
  ASSERT_TRUE(three && three->BuildLogo()) << "loads";
  EXPECT_TRUE(ItemPath(*three->Logo(), 0).Empty()) << "but draws nothing";

  auto four = spline(4, {"0", "0", "0", "0", "1", "1", "1", "1"});
  ASSERT_TRUE(four && four->BuildLogo());
  const TVectorPath& path = ItemPath(*four->Logo(), 0);
  // The move to the start and one cubic. Four points make a single span, and four equal knots at
  // each end put the curve on the first and last control point.
  ASSERT_EQ(path.Ops().size(), 2u) << "one Bezier";
  ExpectNear(path.Ops()[0].P[0], {0, 0}, 1e-4, "start");
  ExpectNear(path.Ops()[1].P[2], {4, 0}, 1e-4, "end");

  // Too few knots for the spans: clamped uniform knots stand in.
  auto shortKnots = spline(5, {"0", "1"});
  ASSERT_TRUE(shortKnots && shortKnots->BuildLogo());
  const DxfPts ends = PathEnds(ItemPath(*shortKnots->Logo(), 0));
  // Five control points give 5 - 3 = 2 spans, so there is the start and two span ends. Nine knots
  // would be needed and two are given; the curve still has to begin and end on its outer control
  // points.
  ASSERT_EQ(ends.size(), 3u) << "two spans";
  ExpectNear(ends.front(), {0, 0}, 1e-4, "start");
  ExpectNear(ends.back(), {6, -1}, 1e-4, "end");
}

TEST(DxfNurb, UniformCubicSpanIsTheClassicBSplineSegment) {
  // Uniform knots: the span starts at (P0 + 4 P1 + P2) / 6.
  const TNurb nurb({0, 1, 2, 3, 4, 5, 6, 7}, {{0, 0}, {6, 0}, {12, 6}, {18, 0}});
  const TCubicBezier b = nurb.SpanToBezier(0);
  ExpectNear(b.P0, {6, 1}, 1e-4, "start");
  ExpectNear(b.P3, {12, 4}, 1e-4, "end");
}

TEST(DxfLoader, TextIsDrawnOnItsBaseLineAndBoundedByItsHeight) {
  auto loader = DxfLoaded(Entities({{0, "TEXT"}, {1, "ABC"}, {10, "0"}, {20, "0"}, {40, "2"}}));
  ASSERT_TRUE(loader);
  // The box does not come from the glyphs: it is three letters times the height of 2 wide, and one
  // height tall above the base line.
  EXPECT_EQ(loader->Builder()->GetBounds(), (TRect2D{0, -2, 6, 0}));
  ASSERT_TRUE(loader->BuildLogo());
  const TVectorPath& path = ItemPath(*loader->Logo(), 0);
  ASSERT_FALSE(path.Empty()) << "a serif face is installed";
  const TRect2D r = path.GetPathBounds();
  EXPECT_NEAR(r.Bottom, 0, 0.05) << "capitals stand on the base line";
  // The limits are loose because the letter shapes depend on the installed face.
  EXPECT_GT(r.Top, -2.01) << "and stay below the ascent";
  EXPECT_LT(r.Top, -1.0);
  // The holes count as figures: A has two, B three and C one, so more than three shows that the
  // inner outlines came through.
  EXPECT_GT(path.FigureCount(), 3);
  // No height or no text: dropped.
  EXPECT_FALSE(DxfLoaded(Entities({{0, "TEXT"}, {1, "ABC"}, {10, "0"}, {20, "0"}, {40, "0"}})));
  EXPECT_FALSE(DxfLoaded(Entities({{0, "TEXT"}, {1, ""}, {10, "0"}, {20, "0"}, {40, "2"}})));
}

TEST(DxfLoader, AHorizontalLineImportsButASinglePointDoesNot) {
  // The box of this line has no height, so the scale and the check for an empty drawing must not
  // need both sides. A line whose two ends coincide has neither width nor height and is refused.
  auto loader = DxfLoaded(Entities({{0, "LINE"}, {10, "0"}, {20, "5"}, {11, "8"}, {21, "5"}}));
  ASSERT_TRUE(loader && loader->BuildLogo());
  const TmfpLogo& logo = *loader->Logo();
  EXPECT_EQ(AffineTransformPt(logo.Matrix, {8, -5}), (TPoint2D{80, 0}));
  EXPECT_FALSE(DxfLoaded(Entities({{0, "LINE"}, {10, "3"}, {20, "3"}, {11, "3"}, {21, "3"}})));
}

TEST(DxfLoader, BadFilesGiveNothing) {
  // These cover an empty text, a section that breaks off, a hatch without a boundary, a negative
  // radius and numbers that are not finite. The length of 4 is needed for the binary sample:
  // without it the string would end at its zero byte.
  for (const std::string& text :
       {std::string(), std::string("0\nSECTION\n"), Entities({{0, "HATCH"}, {10, "1"}}),
        Entities({{0, "CIRCLE"}, {10, "1"}, {40, "-3"}}), std::string("\xff\xfe\x00\x01", 4),
        Entities({{0, "ELLIPSE"}, {10, "nan"}, {20, "1e999"}, {11, "0"}, {21, "0"}})}) {
    EXPECT_FALSE(DxfLoaded(text)) << text;
  }
  auto loader = MakeRef<TDxfLoader>();
  EXPECT_FALSE(loader->LoadFromFile(zn::test::TestDataDir() + "/no such file.dxf"));
  EXPECT_FALSE(loader->BuildLogo());
}

}  // namespace
}  // namespace zn::test
