/*
 * Exercises the tool path builder on small outlines whose offsets and hatch rows can be worked out
 * by hand. Contours go into a cut job, the builder turns them into a source list, and normalising
 * prepares that list for the hatch, contour fill and flange steps, which leave their results in
 * the builder. The results are read back through a second job in document units, so expected
 * values and tolerances are in the units of the input. The order is fixed: job, source, normalise,
 * then the fills. One test skips normalising to look at the raw segments, and two call a single
 * step without a job.
 */
#include "editing/engrave/tool_path_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace zn {
namespace {

using TPolygon = std::vector<TPoint2D>;

// Gives four corners without repeating the first; closing is left to PathOf. Both nested outlines
// of a ring made this way run in the same direction, so a hole in these tests comes from nesting
// and not from opposite winding.
TPolygon Rect(float left, float top, float right, float bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// A cut path through the corners, closed back onto the first one unless
// Open.
std::unique_ptr<TCutContour> PathOf(const TPolygon& polygon, bool open = false) {
  auto path = std::make_unique<TCutContour>();
  for (const TPoint2D& p : polygon) path->AddPoint(p, 0);
  // Closing means adding the first corner again, so a square becomes five points. The polygon must
  // not be empty here.
  if (!open) path->AddPoint(polygon.front(), 0);
  return path;
}

// The corners lie on the circle, so the sides cut slightly inside it. With 96 corners and radius 5
// the gap is 5 * (1 - cos(pi / 96)), about 0.003, far below the 0.05 allowed for ring radii.
TPolygon Circle(float cx, float cy, float radius, int32_t corners = 96) {
  TPolygon polygon;
  for (int32_t i = 0; i < corners; ++i) {
    const double a = 2 * std::numbers::pi * i / corners;
    polygon.push_back({static_cast<float>(cx + radius * std::cos(a)), static_cast<float>(cy + radius * std::sin(a))});
  }
  return polygon;
}

// Keeps the job alive beside the builder, which is given its address. Build allocates the pair on
// the heap so that address stays valid when the result is returned.
struct TBuilt {
  TCutJob Job;
  TToolPathBuilder Builder;
};

// A builder on the outlines, its source built and normalised.
std::unique_ptr<TBuilt> Build(const std::vector<TPolygon>& outlines) {
  auto built = std::make_unique<TBuilt>();
  for (const TPolygon& outline : outlines) built->Job.AddContour(PathOf(outline));
  built->Builder.SetJob(&built->Job);
  built->Builder.BuildSource();
  built->Builder.NormalizeSource();
  return built;
}

// The paths of List in document units, as the frame hands them on.
std::vector<std::vector<TPoint2D>> Paths(const TToolPathBuilder& builder, const weld::TCurveList* list,
                                         bool segments) {
  // A fresh job receives the output, so it holds nothing but the paths of this list. With segments
  // set, each hatch line arrives as its own two-point path; without it, joined pieces arrive as
  // one path.
  TCutJob job;
  if (segments)
    builder.AddSegmentsToJob(&job, list);
  else
    builder.AddContoursToJob(&job, list);
  std::vector<std::vector<TPoint2D>> paths;
  for (int32_t i = 0; i < job.GetContourCount(); ++i) {
    std::vector<TPoint2D>& path = paths.emplace_back();
    // The point flag is dropped, so a curve's control points come out looking like ordinary
    // corners.
    for (const TCutPt& p : job.GetContour(i)->Points()) path.push_back({p.X, p.Y});
  }
  return paths;
}

// Starts from the first point, so the origin never slips into the box; the path must therefore
// have at least one point.
TRect2D BoundsOf(const std::vector<TPoint2D>& path) {
  TRect2D r{path.front().X, path.front().Y, path.front().X, path.front().Y};
  for (const TPoint2D& p : path) r = RectIncludePt(r, p);
  return r;
}

// In document units. In an 80-unit work box one mapped unit is 80 / 16777216, about 0.000005, so
// this leaves ample room for rounding while still catching a misplaced edge.
constexpr float kToolPathTol = 0.02f;

// An open path encloses no area, so no source is made. The later steps are then called with that
// null source and must leave their results null instead of failing.
TEST(ToolPathBuilder, OpenPathsGiveNoSourceAndNoFill) {
  TCutJob job;
  job.AddContour(PathOf(Rect(0, 0, 10, 10), true));
  TToolPathBuilder builder;
  builder.SetJob(&job);
  builder.BuildSource();
  builder.NormalizeSource();
  EXPECT_EQ(builder.Source, nullptr);
  builder.BuildFlange(-1);
  builder.BuildHatchFill(builder.Source.get(), true, 1, 0);
  builder.BuildContourFill(builder.Source.get(), -1);
  EXPECT_EQ(builder.Flange, nullptr);
  EXPECT_EQ(builder.Fill, nullptr);
  TCutJob result;
  builder.AddContoursToJob(&result, builder.Source.get());
  EXPECT_EQ(result.GetContourCount(), 0);
}

TEST(ToolPathBuilder, SourceMapsIntoTheWorkSquare) {
  auto built = Build({Rect(10, 20, 30, 30)});
  const TToolPathBuilder& b = built->Builder;
  ASSERT_NE(b.Source, nullptr);
  // The box grows by width plus height (30) on every side: 80 units wide.
  EXPECT_FLOAT_EQ(b.WorkBox.Left, -20);
  // The outline's bottom is 30 and the margin is 30, which gives 60. The height comes to only 70,
  // so the width of 80 sets the scale.
  EXPECT_FLOAT_EQ(b.WorkBox.Bottom, 60);
  EXPECT_DOUBLE_EQ(b.Scale, 16777216.0 / 80);
  // The left edge at 10 lies 10 - (-20) = 30 units inside the work box, and that distance times
  // the scale is its mapped position.
  EXPECT_NEAR(b.MappedBounds.Left, 30 * b.Scale, 1);
  const auto paths = Paths(b, b.Source.get(), false);
  ASSERT_EQ(paths.size(), 1u);
  const TRect2D r = BoundsOf(paths[0]);
  EXPECT_NEAR(r.Left, 10, kToolPathTol);
  EXPECT_NEAR(r.Bottom, 30, kToolPathTol);
}

TEST(ToolPathBuilder, SquareHatchGivesOneLinePerPitch) {
  auto built = Build({Rect(0, 0, 10, 10)});
  TToolPathBuilder& b = built->Builder;
  b.BuildHatchFill(b.Source.get(), false, 1, kHatchHorizontal);
  ASSERT_NE(b.Fill, nullptr);
  const auto lines = Paths(b, b.Fill.get(), true);
  ASSERT_EQ(lines.size(), 10u);
  // The count of ten alone would pass if one row came twice and another was missing, so every row
  // has to be ticked off.
  std::vector<bool> seen(10, false);
  for (const auto& line : lines) {
    ASSERT_EQ(line.size(), 2u);
    EXPECT_NEAR(line[0].Y, line[1].Y, kToolPathTol);
    EXPECT_NEAR(std::fabs(line[1].X - line[0].X), 10, kToolPathTol);
    // Rows sit half a pitch inside the edge, at 0.5, 1.5 and so on to 9.5; taking off 0.5 gives
    // the row number.
    const float row = line[0].Y - 0.5f;
    ASSERT_NEAR(row, std::round(row), kToolPathTol);
    seen[static_cast<size_t>(std::lround(row))] = true;
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 10);
}

TEST(ToolPathBuilder, ZigzagHatchOfASquareIsOnePathJoinedAtAlternateEnds) {
  auto built = Build({Rect(0, 0, 10, 10)});
  TToolPathBuilder& b = built->Builder;
  b.BuildHatchFill(b.Source.get(), true, 1, kHatchHorizontal);
  ASSERT_NE(b.Fill, nullptr);
  const auto paths = Paths(b, b.Fill.get(), false);
  ASSERT_EQ(paths.size(), 1u);
  const auto& path = paths[0];
  ASSERT_EQ(path.size(), 20u);
  // Ten lines of two ends each make 20 points, so the pieces starting at even indices are hatch
  // lines and those at odd indices are the joints between them.
  for (size_t k = 0; k + 1 < path.size(); k += 2) {
    EXPECT_NEAR(path[k].Y, path[k + 1].Y, kToolPathTol) << "a hatch line at " << k;
    EXPECT_NEAR(std::fabs(path[k].X - path[k + 1].X), 10, kToolPathTol);
    if (k + 2 < path.size()) {
      // The joint stays on the side where the line ended, one pitch on.
      EXPECT_NEAR(path[k + 1].X, path[k + 2].X, kToolPathTol);
      EXPECT_NEAR(std::fabs(path[k + 2].Y - path[k + 1].Y), 1, kToolPathTol);
    }
  }
}

TEST(ToolPathBuilder, SpacingBelowTheMinimumIsRaised) {
  TToolPathBuilder b;
  b.SetupHatch({0, 0, 100, 100}, kHatchHorizontal, 0.01f);
  EXPECT_FLOAT_EQ(b.HatchSpacing, 0.025f);
  b.SetupHatch({0, 0, 100, 100}, kHatchHorizontal, -2.0f);
  // The sign is dropped before the minimum applies: -2 gives 2 and is not raised to 0.025 as a
  // value that is too small.
  EXPECT_FLOAT_EQ(b.HatchSpacing, 2.0f);
}

TEST(ToolPathBuilder, DirectionsSetTheWayTheLinesRun) {
  struct TCase {
    int32_t Direction;
    float Dx, Dy;  // the direction of the lines
  };
  const float d = std::sqrt(0.5f);
  // The codes 7 and -1 match no direction and fall back to horizontal lines. Y grows downwards, so
  // the 135 degree lines have a negative Dy.
  const TCase cases[] = {{kHatchHorizontal, 1, 0}, {kHatchDiagonal45, d, d},      {kHatchVertical, 0, 1},
                         {kHatchDiagonal135, d, -d}, {7, 1, 0}, {-1, 1, 0}};
  auto built = Build({Rect(0, 0, 10, 10)});
  TToolPathBuilder& b = built->Builder;
  for (const TCase& c : cases) {
    // The same source serves all cases, and each call must replace the previous fill; lines left
    // over from the horizontal case would fail the vertical one.
    b.BuildHatchFill(b.Source.get(), false, 1, c.Direction);
    ASSERT_NE(b.Fill, nullptr) << "direction " << c.Direction;
    const auto lines = Paths(b, b.Fill.get(), true);
    // The square is 10 units across and about 14.1 along its diagonal, so at pitch 1 even the
    // axis-parallel cases have one line to spare.
    ASSERT_GE(lines.size(), 9u) << "direction " << c.Direction;
    for (const auto& line : lines) {
      const float dx = line[1].X - line[0].X, dy = line[1].Y - line[0].Y;
      const float length = std::hypot(dx, dy);
      // Parallel to the expected direction: no cross component.
      EXPECT_NEAR((dx * c.Dy - dy * c.Dx) / length, 0, 0.005f) << "direction " << c.Direction;
    }
  }
}

TEST(ToolPathBuilder, ContourFillOfACircleGivesRingsOnePitchApart) {
  auto built = Build({Circle(20, 20, 5)});
  TToolPathBuilder& b = built->Builder;
  b.BuildContourFill(b.Source.get(), -1);
  ASSERT_NE(b.Fill, nullptr);
  const auto rings = Paths(b, b.Fill.get(), false);
  std::vector<float> radii;
  for (const auto& ring : rings) {
    const TRect2D r = BoundsOf(ring);
    EXPECT_NEAR(RectWidth(r), RectHeight(r), 0.05f);
    radii.push_back(RectWidth(r) / 2);
  }
  std::sort(radii.begin(), radii.end());
  ASSERT_EQ(radii.size(), 4u);
  // The rings lie at radii 1, 2, 3 and 4. The outline itself at radius 5 is not part of the fill,
  // and no ring is left at radius 0.
  for (size_t i = 0; i < radii.size(); ++i) EXPECT_NEAR(radii[i], 1.0f + static_cast<float>(i), 0.05f);
}

TEST(ToolPathBuilder, FlangeOfAnOKeepsItsHoleGrown) {
  auto built = Build({Rect(0, 0, 20, 20), Rect(6, 6, 14, 14)});
  TToolPathBuilder& b = built->Builder;
  b.BuildFlange(-1);
  ASSERT_NE(b.Flange, nullptr);
  const auto paths = Paths(b, b.Flange.get(), false);
  ASSERT_EQ(paths.size(), 2u);
  std::vector<TRect2D> bounds{BoundsOf(paths[0]), BoundsOf(paths[1])};
  std::sort(bounds.begin(), bounds.end(), [](auto& x, auto& y) { return RectWidth(x) > RectWidth(y); });
  // An offset of -1 moves every boundary into the material: the outer square shrinks from 0..20 to
  // 1..19 while the hole grows from 6..14 to 5..15.
  EXPECT_NEAR(bounds[0].Left, 1, kToolPathTol);
  EXPECT_NEAR(bounds[0].Right, 19, kToolPathTol);
  EXPECT_NEAR(bounds[1].Left, 5, kToolPathTol);
  EXPECT_NEAR(bounds[1].Bottom, 15, kToolPathTol);
}

TEST(ToolPathBuilder, HatchOfARingLeavesTheHoleAndChainsEachSide) {
  auto built = Build({Rect(0, 0, 20, 20), Rect(6, 6, 14, 14)});
  TToolPathBuilder& b = built->Builder;
  b.BuildHatchFill(b.Source.get(), true, 1, kHatchHorizontal);
  ASSERT_NE(b.Fill, nullptr);
  const auto paths = Paths(b, b.Fill.get(), false);
  // One run goes round the hole on one side; the rows beside it on the
  // other side are left for a second run.
  ASSERT_EQ(paths.size(), 2u);
  int32_t lines = 0;
  for (const auto& path : paths) {
    // Steps through every piece, joints as well as hatch lines, because a joint could also cut
    // across the hole.
    for (size_t k = 0; k + 1 < path.size(); ++k) {
      const TPoint2D a = path[k], c = path[k + 1];
      const TPoint2D mid{(a.X + c.X) / 2, (a.Y + c.Y) / 2};
      EXPECT_FALSE(mid.X > 6 + kToolPathTol && mid.X < 14 - kToolPathTol && mid.Y > 6 + kToolPathTol && mid.Y < 14 - kToolPathTol)
          << "a path crosses the hole at " << mid.X << ", " << mid.Y;
      // Only level pieces count as hatch lines; joints change row and are left out.
      if (std::fabs(a.Y - c.Y) < kToolPathTol) ++lines;
    }
  }
  // 12 full rows and 8 rows of two spans beside the hole.
  EXPECT_EQ(lines, 12 + 2 * 8);
}

TEST(ToolPathBuilder, TouchingSquaresAreFilledAsOneShape) {
  auto built = Build({Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)});
  TToolPathBuilder& b = built->Builder;
  b.BuildFlange(-1);
  ASSERT_NE(b.Flange, nullptr);
  const auto flange = Paths(b, b.Flange.get(), false);
  ASSERT_EQ(flange.size(), 1u);
  const TRect2D r = BoundsOf(flange[0]);
  EXPECT_NEAR(r.Left, 1, kToolPathTol);
  EXPECT_NEAR(r.Right, 19, kToolPathTol);
  EXPECT_NEAR(r.Top, 1, kToolPathTol);
  EXPECT_NEAR(r.Bottom, 9, kToolPathTol);
  b.BuildHatchFill(b.Source.get(), false, 1, kHatchHorizontal);
  // A length of 20 shows that the shared edge at X = 10 no longer splits the rows.
  for (const auto& line : Paths(b, b.Fill.get(), true)) EXPECT_NEAR(std::fabs(line[1].X - line[0].X), 20, kToolPathTol);
}

TEST(ToolPathBuilder, CurvedPathsBecomeQuadraticSegments) {
  // A lens of two quadratic arcs: control points flagged 1.
  auto path = std::make_unique<TCutContour>();
  path->AddPoint({0, 0}, 0);
  path->AddPoint({5, -5}, 1);
  path->AddPoint({10, 0}, 0);
  path->AddPoint({5, 5}, 1);
  path->AddPoint({0, 0}, 0);
  TCutJob job;
  job.AddContour(std::move(path));
  TToolPathBuilder b;
  b.SetJob(&job);
  b.BuildSource();
  ASSERT_NE(b.Source, nullptr);
  ASSERT_EQ(b.Source->Segments.size(), 2u);
  EXPECT_FALSE(b.Source->Segments[0]->IsLine);
  const auto paths = Paths(b, b.Source.get(), false);
  ASSERT_EQ(paths.size(), 1u);
  const TRect2D r = BoundsOf(paths[0]);  // control points included
  // The curve itself only reaches Y = -2.5, halfway to its control point; -5 appears because the
  // control points are handed back unchanged.
  EXPECT_NEAR(r.Top, -5, kToolPathTol);
  EXPECT_NEAR(r.Bottom, 5, kToolPathTol);
}

TEST(ToolPathBuilder, ChainsFollowOverlappingSpansAndRestartNearTheEnd) {
  // Rows 0..3 of one span each, then rows 4 and 5 with two spans: the
  // first chain ends where a row holds two candidates only one of which it
  // takes; the rest start at the end nearer to where it stopped.
  std::vector<TSpanList> rows;
  for (int32_t row = 0; row < 4; ++row) rows.push_back(TSpanList({{row, 1, 10, 0}}));
  for (int32_t row = 4; row < 6; ++row) rows.push_back(TSpanList({{row, 1, 3, 0}, {row, 1, 10, 7}}));
  const auto chains = TToolPathBuilder::ChainSpans(rows);
  size_t spans = 0;
  for (const auto& chain : chains) {
    spans += chain.size();
    for (size_t k = 1; k < chain.size(); ++k) {
      EXPECT_EQ(std::abs(chain[k].Row - chain[k - 1].Row), 1);
      EXPECT_TRUE(chain[k].Overlaps(chain[k - 1]));
    }
  }
  // Four single rows and two double rows make 8 spans. One chain of six through rows 0 to 5 and
  // one of two along the other side of rows 4 and 5 use them all up.
  EXPECT_EQ(spans, 8u);
  EXPECT_EQ(chains.size(), 2u);
}

}  // namespace
}  // namespace zn
