#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "text/layout/wrap_shape.h"

namespace zn {
namespace {

using Pts = std::vector<TWrapPt>;

// Feeds one closed contour the way the wrap builder does: its last point,
// then every point from the first to the last.
void AddContour(TWrapShape& shape, const Pts& pts) {
  shape.AddPoint(pts.back());
  for (const TWrapPt& p : pts) shape.AddPoint(p);
  shape.CloseContour();
}

// A rectangle, walked clockwise on screen (y grows downwards).
Pts Box(float l, float t, float r, float b) { return {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}}; }

TRef<TWrapShape> ShapeOf(const std::vector<Pts>& contours) {
  auto shape = MakeRef<TWrapShape>();
  shape->BeginBuild();
  for (const Pts& c : contours) AddContour(*shape, c);
  shape->EndBuild(true);
  return shape;
}

using Spans = std::vector<TWrapSpan>;

TEST(WrapShape, ABoxSplitsTheBandsItMeets) {
  auto shape = ShapeOf({Box(10, 10, 20, 20)});
  ASSERT_EQ(shape->Segments().size(), 2u);
  EXPECT_EQ(shape->Bounds(), Rect2D(10, 10, 20, 20));
  struct Case {
    float top, bottom;
    Spans expected;
  } cases[] = {
      {12, 18, {{0, 10}, {20, 30}}},
      {5, 15, {{0, 10}, {20, 30}}},  // reaching into the box from above
      {0, 10, {{0, 30}}},            // above: the whole width
      {20, 25, {{0, 30}}},           // below
      {-5, 5, {{0, 30}}},
  };
  for (const Case& c : cases) EXPECT_EQ(shape->GetFreeSpans(30, 0, c.bottom, c.top), c.expected) << c.top;
}

TEST(WrapShape, OverlappingOutlinesOfOneOrientationLeaveNoSpanInside) {
  auto shape = ShapeOf({Box(10, 10, 20, 20), Box(15, 12, 25, 30)});
  EXPECT_EQ(shape->GetFreeSpans(40, 0, 18, 14), (Spans{{0, 10}, {25, 40}}));
  // Against each other they would cancel: a hole.
  auto hole = ShapeOf({Box(10, 10, 30, 30), {{15, 15}, {15, 25}, {25, 25}, {25, 15}, {15, 15}}});
  EXPECT_EQ(hole->GetFreeSpans(40, 0, 22, 18), (Spans{{0, 10}, {15, 25}, {30, 40}}));
}

TEST(WrapShape, CrossingsAreLimitedToTheEdgesAndEmptySpansDropped) {
  struct Case {
    Pts box;
    Spans expected;
  } cases[] = {
      {Box(-10, 0, 5, 10), {{5, 30}}},
      {Box(25, 0, 40, 10), {{0, 25}}},
      {Box(0, 0, 5, 10), {{5, 30}}},     // touching the left edge
      {Box(-5, 0, 35, 10), {}},          // covering the band
      {Box(-20, 0, -10, 10), {{0, 30}}},  // wholly left of it
  };
  for (const Case& c : cases) EXPECT_EQ(ShapeOf({c.box})->GetFreeSpans(30, 0, 8, 2), c.expected) << c.box[0].X;
}

TEST(WrapShape, AContourStartingInsideARunIsJoined) {
  auto shape = MakeRef<TWrapShape>();
  shape->BeginBuild();
  // Starts halfway down the right side and walks round to where it began.
  for (TWrapPt p : Pts{{20, 15}, {20, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 15}}) shape->AddPoint(p);
  shape->CloseContour();
  shape->EndBuild(false);
  ASSERT_EQ(shape->Segments().size(), 2u);
  int32_t downward = 0;
  for (const TWrapSegment& s : shape->Segments()) {
    if (s.Direction() != 1) continue;
    ++downward;
    EXPECT_EQ(s.Bounds, Rect2D(10, 10, 20, 20));
  }
  EXPECT_EQ(downward, 1);
  EXPECT_EQ(shape->GetFreeSpans(30, 0, 19, 11), (Spans{{0, 10}, {20, 30}}));
}

TEST(WrapShape, ALineAddedDuringAContourLeavesTheContourWhole) {
  auto shape = MakeRef<TWrapShape>();
  shape->BeginBuild();
  for (TWrapPt p : Pts{{20, 15}, {20, 20}, {10, 20}, {10, 10}}) shape->AddPoint(p);
  shape->AddLine({50, 0}, {50, 40});  // sorts the runs so far
  for (TWrapPt p : Pts{{20, 10}, {20, 15}}) shape->AddPoint(p);
  shape->EndBuild(true);
  EXPECT_EQ(shape->Segments().size(), 3u);
  EXPECT_EQ(shape->GetFreeSpans(60, 0, 19, 11), (Spans{{0, 10}, {20, 50}}));
}

TEST(WrapShape, AContourThatNeverTurnsIsDropped) {
  auto shape = MakeRef<TWrapShape>();
  shape->BeginBuild();
  for (TWrapPt p : Pts{{0, 0}, {5, 5}, {10, 10}}) shape->AddPoint(p);
  shape->CloseContour();
  shape->EndBuild(true);
  EXPECT_TRUE(shape->Segments().empty());
  EXPECT_EQ(shape->GetFreeSpans(30, 0, 8, 2), (Spans{{0, 30}}));
}

TEST(WrapShape, AFlatRunBlocksNothing) {
  auto shape = ShapeOf({Box(10, 10, 20, 20)});
  shape->AddLine({2, 15}, {8, 15});
  EXPECT_EQ(shape->Segments().size(), 3u);
  EXPECT_EQ(shape->GetFreeSpans(30, 0, 18, 12), (Spans{{0, 10}, {20, 30}}));
}

TEST(WrapShape, NestedBuildsCloseOnlyAtTheOutermostEnd) {
  auto shape = MakeRef<TWrapShape>();
  shape->BeginBuild();
  shape->BeginBuild();
  for (TWrapPt p : Box(10, 10, 20, 20)) shape->AddPoint(p);
  shape->EndBuild(true);  // inner level: the contour stays open
  shape->AddPoint({10, 10});
  shape->EndBuild(true);
  EXPECT_EQ(shape->GetFreeSpans(30, 0, 18, 12), (Spans{{0, 10}, {20, 30}}));
}

TEST(WrapShape, KeepingOneDirectionBlocksTowardsAnEdge) {
  // Only the downward run (the right side) remains: everything left of it is
  // free, nothing right of it.
  auto right = ShapeOf({Box(10, 10, 20, 20)});
  right->KeepDirection(1);
  ASSERT_EQ(right->Segments().size(), 1u);
  EXPECT_EQ(right->GetFreeSpans(30, 0, 18, 12), (Spans{{0, 20}}));
  // An upward edge just left of the frame turns that round.
  right->AddLine({-1, 20}, {-1, 10});
  EXPECT_EQ(right->GetFreeSpans(30, 0, 18, 12), (Spans{{20, 30}}));

  auto left = ShapeOf({Box(10, 10, 20, 20)});
  left->KeepDirection(-1);
  EXPECT_EQ(left->GetFreeSpans(30, 0, 18, 12), (Spans{{0, 10}}));
}

TEST(WrapShape, RunsTakeTheWidestExtentInsideTheBand) {
  // A triangle pointing right: its tip inside the band decides, not the
  // band's edges.
  auto shape = ShapeOf({{{0, 0}, {20, 10}, {0, 20}, {0, 0}}});
  EXPECT_EQ(shape->GetFreeSpans(30, -5, 12, 8), (Spans{{-5, 0}, {20, 30}}));
  EXPECT_EQ(shape->GetFreeSpans(30, -5, 5, 0), (Spans{{-5, 0}, {10, 30}}));
  int32_t start = 0;
  EXPECT_EQ(shape->SegmentsInBand(start, 5, 0).size(), 2u);
}

TEST(WrapShape, SpanListCarriesTheBand) {
  auto shape = ShapeOf({Box(10, 10, 20, 20)});
  const TWrapSpanList list = shape->GetSpans(30, 0, 18, 12);
  EXPECT_EQ(list.Band, Rect2D(0, 12, 30, 18));
  EXPECT_EQ(list.Spans.size(), 2u);
  const TWrapSpanList one(2, 8, Rect2D(2, 0, 8, 1));
  EXPECT_EQ(one.Spans, (Spans{{2, 8}}));
}

TEST(WrapShape, AddedSegmentsMoveOverAndWidenTheBounds) {
  auto part = ShapeOf({Box(10, 10, 20, 20)});
  auto shape = MakeRef<TWrapShape>();
  shape->AddSegments(part->Segments());
  shape->Sort();
  EXPECT_TRUE(part->Segments().empty());
  EXPECT_EQ(shape->Bounds(), Rect2D(10, 10, 20, 20));
  EXPECT_EQ(shape->GetFreeSpans(30, 0, 18, 12), (Spans{{0, 10}, {20, 30}}));
}

// ---- Property: convex outlines of one orientation --------------------------

// The x-extent of a convex polygon inside the band Top..Bottom, by clipping
// its edges; false when it does not meet the band.
bool ExtentInBand(const Pts& poly, double top, double bottom, double& lo, double& hi) {
  lo = 1e30;
  hi = -1e30;
  const auto take = [&](double x) {
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  };
  for (size_t i = 0; i + 1 < poly.size(); ++i) {
    const TWrapPt p = poly[i], q = poly[i + 1];
    if (p.Y >= top && p.Y <= bottom) take(p.X);
    for (double y : {top, bottom})
      if ((p.Y - y) * (q.Y - y) < 0) take(p.X + (y - p.Y) * (q.X - p.X) / (q.Y - p.Y));
  }
  return lo <= hi;
}

// Free spans of Left..Right, with spans that touch merged and slivers
// dropped, so that zero-width contacts compare alike.
Spans Normalised(const Spans& spans, float eps) {
  Spans out;
  for (const TWrapSpan& s : spans) {
    if (!out.empty() && s.Left - out.back().Right <= eps)
      out.back().Right = s.Right;
    else
      out.push_back(s);
  }
  std::erase_if(out, [eps](const TWrapSpan& s) { return s.Right - s.Left <= eps; });
  return out;
}

Spans ModelSpans(const std::vector<Pts>& polys, float left, float right, float top, float bottom) {
  std::vector<std::pair<double, double>> used;
  for (const Pts& p : polys) {
    double lo, hi;
    if (ExtentInBand(p, top, bottom, lo, hi)) used.push_back({lo, hi});
  }
  std::sort(used.begin(), used.end());
  Spans free;
  double c = left;
  for (auto [lo, hi] : used) {
    if (lo > c) free.push_back({static_cast<float>(c), static_cast<float>(std::min<double>(lo, right))});
    c = std::max(c, hi);
  }
  if (c < right) free.push_back({static_cast<float>(c), right});
  std::erase_if(free, [](const TWrapSpan& s) { return s.Right <= s.Left; });
  return free;
}

// Twice the signed area (y downwards: positive = clockwise on screen).
double Area2(const Pts& p) {
  double a = 0;
  for (size_t i = 0; i + 1 < p.size(); ++i) a += double(p[i].X) * p[i + 1].Y - double(p[i + 1].X) * p[i].Y;
  return a;
}

void CheckRandomTriangles(bool onGrid) {
  for (uint32_t seed = 0; seed < 1500; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int32_t> grid(0, 8);
    std::uniform_real_distribution<float> real(0, 8);
    const auto coord = [&] { return onGrid ? static_cast<float>(grid(rng)) : real(rng); };
    std::vector<Pts> polys;
    const int32_t count = std::uniform_int_distribution<int32_t>(1, 4)(rng);
    while (static_cast<int32_t>(polys.size()) < count) {
      Pts t{{coord(), coord()}, {coord(), coord()}, {coord(), coord()}};
      t.push_back(t[0]);
      const double a = Area2(t);
      if (std::abs(a) < 1e-3) continue;
      if (a < 0) std::reverse(t.begin(), t.end());
      polys.push_back(t);
    }
    auto shape = ShapeOf(polys);
    // On the grid the band edges lie between grid lines: an outline that
    // only touches a band edge counts at the bottom edge and not at the top.
    const float shift = onGrid ? 0.5f : 0.0f;
    float top = coord() - shift, bottom = coord() + shift;
    if (top > bottom) std::swap(top, bottom);
    if (bottom - top < 0.25f) bottom = top + 0.25f;
    const float left = onGrid ? 1 : 0.5f, right = 7;
    const float eps = onGrid ? 1e-5f : 1e-3f;
    const Spans got = Normalised(shape->GetFreeSpans(right, left, bottom, top), eps);
    const Spans want = Normalised(ModelSpans(polys, left, right, top, bottom), eps);
    std::string failure = "seed " + std::to_string(seed) + " band " + std::to_string(top) + ".." +
                          std::to_string(bottom) + ":";
    for (const Pts& p : polys)
      for (const TWrapPt& q : p) failure += " (" + std::to_string(q.X) + "," + std::to_string(q.Y) + ")";
    ASSERT_EQ(got.size(), want.size()) << failure;
    for (size_t i = 0; i < got.size(); ++i) {
      ASSERT_NEAR(got[i].Left, want[i].Left, eps * 10) << failure;
      ASSERT_NEAR(got[i].Right, want[i].Right, eps * 10) << failure;
    }
  }
}

TEST(WrapShape, ConvexOutlinesOccupyTheirExtentInTheBandOnAGrid) { CheckRandomTriangles(true); }
TEST(WrapShape, ConvexOutlinesOccupyTheirExtentInTheBand) { CheckRandomTriangles(false); }

}  // namespace
}  // namespace zn
