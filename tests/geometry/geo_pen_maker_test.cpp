/*
 * Turns contours into filled outlines with TGeoPenMaker and checks the results by area, bounds,
 * contour count and orientation. A test builds a curve, fills in a pen and hands one contour with
 * a tolerance to MakeOutline; closed contours become two rings, open ones or dashes become closed
 * bands. A contour without extent gives null, while a failed offset gives an empty curve and
 * raises a count that lasts in the maker until cleared. Dash patterns and end caps come from
 * servers set globally, which a fake one registers for its own lifetime.
 */
#include "geometry/outline/geo_pen_maker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "foundation/undo/debug_log.h"
#include "geometry/geo_curve_test_helpers.h"
#include "geometry/outline/cap_servers.h"
#include "geometry/outline_test_helpers.h"

namespace zn {
namespace {

using test::CurveOfCircle;
using test::CurveOfPolyline;
using test::CurveOfRect;
using test::ExpectPointNear;
using test::FilledArea;
using test::kPi;

constexpr float kTol = 0.0001f;

// The pen is cleared first and the arguments are set afterwards; the other way round InitPenParams
// would wipe them. What is not passed in, such as the dash count, stays zero, so the pen draws
// solid.
TPenParams Pen(float halfWidth, int32_t join = kJoinMiter, int32_t align = 0) {
  TPenParams pen;
  InitPenParams(pen);
  pen.HalfWidth = halfWidth;
  pen.Join = join;
  pen.Align = align;
  return pen;
}

// An open S of two half circles of radius 50, each of two quarter conics.
TGeoCurvePtr CurveOfS() {
  auto c = TGeoCurve::Create();
  c->Closed = false;
  c->BeginUpdate(kTol);
  const float w = test::kCos45;
  // Each conic starts where the one before ends, and the tangents agree at every joint, also at
  // (100, 0) where the bend changes sides, so there is no corner to join. The length is 2 * pi *
  // 50.
  c->AddConic({0, 0}, {0, -50}, {50, -50}, w);
  c->AddConic({50, -50}, {100, -50}, {100, 0}, w);
  c->AddConic({100, 0}, {100, 50}, {150, 50}, w);
  c->AddConic({150, 50}, {200, 50}, {200, 0}, w);
  c->EndUpdate();
  return c;
}

TEST(GeoPenMaker, InitPenParamsClearsThePenToASolidMiter) {
  TPenParams pen;
  pen.HalfWidth = 3;
  pen.Align = 1;
  pen.DashCount = 2;
  // The fifth pair lies beyond the dash count of 2, so finding it cleared shows that the whole
  // array is reset and not just the pairs in use.
  pen.Dashes[4] = {1, 2};
  InitPenParams(pen);
  EXPECT_EQ(pen.HalfWidth, 0);
  EXPECT_EQ(pen.Align, 0);
  EXPECT_EQ(pen.Join, 1);
  EXPECT_EQ(pen.DashCount, 0);
  EXPECT_EQ(pen.Dashes[4].Gap, 0);
  const TGeoPenMaker maker;
  EXPECT_EQ(maker.MinRelWidth, 0.0005f);
  EXPECT_FALSE(maker.OffsetMode);
}

TEST(GeoPenMaker, StrokesHaveTheExpectedAreasAndContours) {
  const TGeoCurvePtr square = CurveOfRect({0, 0, 100, 100});
  const TGeoCurvePtr circle = CurveOfCircle({0, 0}, 50);
  const TGeoCurvePtr line = CurveOfPolyline({{0, 0}, {100, 0}});
  const TGeoCurvePtr ell = CurveOfPolyline({{0, 0}, {100, 0}, {100, 100}});
  const TGeoCurvePtr s = CurveOfS();
  // A miter fills a 5 by 5 square beyond each corner and a round join a quarter disc of 19.63
  // instead. A facet touches that disc and cuts a triangle with legs 5 - 5 * tan(pi / 8) = 2.93
  // off the miter. On an open corner the miter's square makes up for the overlap on the inner
  // side, so the area stays length times width.
  const double quarterDisc = kPi * 25 / 4;
  struct TCase {
    const char* Name;
    const TGeoCurve* Curve;
    TPenParams Pen;
    bool OffsetMode;
    int32_t Contours;
    // For an aligned pen the full width of 10 lies on one side of the path: outside gives 120 *
    // 120 - 100 * 100, and the round joins then have radius 10, their four quarters making one
    // disc of 100 * pi.
    double Area;
  } const cases[] = {
      // Square of side 100, half width 5: the ring between 110 and 90.
      {"square miter", square.get(), Pen(5), false, 2, 110.0 * 110 - 90 * 90},
      {"square facet", square.get(), Pen(5, kJoinFacet), false, 2, 4000 - 4 * 0.5 * std::pow(5 - 5 * std::tan(kPi / 8), 2)},
      {"square round", square.get(), Pen(5, kJoinRound), false, 2, 4000 - 4 * (25 - quarterDisc)},
      {"square clipped miter", square.get(), Pen(5, kJoinClippedMiter), false, 2, 4000},
      {"square outside", square.get(), Pen(5, kJoinMiter, 1), false, 2, 120.0 * 120 - 100 * 100},
      {"square inside", square.get(), Pen(5, kJoinMiter, -1), false, 2, 100.0 * 100 - 80 * 80},
      {"square align beyond 1", square.get(), Pen(5, kJoinMiter, 7), false, 2, 120.0 * 120 - 100 * 100},
      {"square round outside", square.get(), Pen(5, kJoinRound, 1), false, 2, 4 * 100 * 10 + kPi * 100},
      {"square sketched", square.get(), Pen(5, kJoinRound), true, 2, 4000 - 4 * (25 - quarterDisc)},
      {"square sketched outside", square.get(), Pen(5, kJoinMiter, 1), true, 2, 120.0 * 120 - 100 * 100},
      {"circle", circle.get(), Pen(5), false, 2, kPi * (55 * 55 - 45 * 45)},
      {"circle outside", circle.get(), Pen(5, kJoinRound, 1), false, 2, kPi * (60 * 60 - 50 * 50)},
      {"circle inside", circle.get(), Pen(5, kJoinRound, -1), false, 2, kPi * (50 * 50 - 40 * 40)},
      {"circle sketched", circle.get(), Pen(5), true, 2, kPi * (55 * 55 - 45 * 45)},
      {"line", line.get(), Pen(5), false, 1, 1000},
      {"line ignores align", line.get(), Pen(5, kJoinMiter, 1), false, 1, 1000},
      {"ell miter", ell.get(), Pen(5), false, 1, 2000},
      {"ell round", ell.get(), Pen(5, kJoinRound), false, 1, 2000 - 25 + quarterDisc},
      {"ell facet", ell.get(), Pen(5, kJoinFacet), false, 1, 2000 - 0.5 * std::pow(5 - 5 * std::tan(kPi / 8), 2)},
      {"ell sketched", ell.get(), Pen(5), true, 1, 2000},
      // A smooth path whose curvature radius exceeds the half width: the
      // band is the length times the width.
      {"s-curve", s.get(), Pen(5, kJoinRound), false, 1, 100 * kPi * 10},
      {"s-curve sketched", s.get(), Pen(5, kJoinRound), true, 1, 100 * kPi * 10},
  };
  for (const TCase& c : cases) {
    // A new maker for each case keeps the failure count to that case alone.
    TGeoPenMaker maker;
    maker.OffsetMode = c.OffsetMode;
    const TGeoCurvePtr outline = maker.MakeOutline(*c.Curve->GetContour(0), c.Pen, kTol);
    ASSERT_TRUE(outline) << c.Name;
    EXPECT_EQ(outline->GetContourCount(), c.Contours) << c.Name;
    // The allowance is 0.05 percent, about 2 for the square. Miter, facet and round differ by more
    // than that (4000, 3982.8 and 3978.5), so a wrong join is noticed.
    EXPECT_NEAR(FilledArea(*outline), c.Area, c.Area * 0.0005) << c.Name;
    EXPECT_FALSE(maker.HasFailures()) << c.Name;
    // The outline's points are already in world coordinates, so its own matrix is the identity.
    EXPECT_EQ(outline->GetMatrix(), TAffineMatrix{}) << c.Name;
  }
}

TEST(GeoPenMaker, ClosedContoursGiveTwoRingsOfOppositeOrientation) {
  const TGeoCurvePtr circle = CurveOfCircle({10, 10}, 50);
  TGeoPenMaker maker;
  const TGeoCurvePtr ring = maker.MakeOutline(*circle->GetContour(0), Pen(5), kTol);
  ASSERT_EQ(ring->GetContourCount(), 2);
  const float a0 = ring->GetContour(0)->GetArea(), a1 = ring->GetContour(1)->GetArea();
  // Areas carry a sign for the direction of the contour, so a negative product means that the two
  // rings run in opposite directions. The outer ring, of radius 55, comes first.
  EXPECT_LT(a0 * a1, 0);
  EXPECT_NEAR(std::fabs(a0), kPi * 55 * 55, 1);
  EXPECT_NEAR(std::fabs(a1), kPi * 45 * 45, 1);
  for (int32_t i = 0; i < 2; ++i) EXPECT_TRUE(ring->GetContour(i)->IsClosed());
}

TEST(GeoPenMaker, OpenContoursGiveOneClosedBandWithButtEnds) {
  const TGeoCurvePtr line = CurveOfPolyline({{0, 0}, {100, 0}});
  TGeoPenMaker maker;
  const TGeoCurvePtr band = maker.MakeOutline(*line->GetContour(0), Pen(5), kTol);
  ASSERT_EQ(band->GetContourCount(), 1);
  const TGeoContour& c = *band->GetContour(0);
  EXPECT_TRUE(c.IsClosed());
  // The rectangle's four corners: the ends are cut square.
  ASSERT_EQ(c.LastIndex - c.FirstIndex + 1, 4);
  const TPoint2D corners[] = {{0, -5}, {100, -5}, {100, 5}, {0, 5}};
  for (const TPoint2D& corner : corners) {
    bool found = false;
    // The corners are searched for, so the band may start at any of them and run in either
    // direction.
    for (int32_t k = c.FirstIndex; k <= c.LastIndex; ++k)
      found = found || SamePoint(band->GetWorldPoint(k), corner, 0.001f);
    EXPECT_TRUE(found) << corner.X << " " << corner.Y;
  }
}

TEST(GeoPenMaker, AnAlignedPenHasOneRingContourOnThePath) {
  const TGeoCurvePtr square = CurveOfRect({0, 0, 100, 100});
  for (int32_t align : {1, -1}) {
    for (bool sketched : {false, true}) {
      TGeoPenMaker maker;
      maker.OffsetMode = sketched;
      const TGeoCurvePtr ring = maker.MakeOutline(*square->GetContour(0), Pen(5, kJoinMiter, align), kTol);
      ASSERT_EQ(ring->GetContourCount(), 2);
      int32_t onPath = 0;
      for (int32_t i = 0; i < 2; ++i) {
        const TRect2D b = ring->GetContour(i)->GetBounds();
        // The bounds alone would also match a ring with its corners cut off, so the area has to be
        // nearly the full 100 * 100 as well. The other ring measures 120 or 80 across and fails
        // the first test.
        onPath += SameRect(b, {0, 0, 100, 100}, 0.001f) && std::fabs(ring->GetContour(i)->GetArea()) > 9999;
      }
      EXPECT_EQ(onPath, 1) << align << " " << sketched;
    }
  }
}

TEST(GeoPenMaker, ThinOpenStrokesAreWidenedToTwiceTheTolerance) {
  const TGeoCurvePtr line = CurveOfPolyline({{0, 0}, {100, 0}});
  TGeoPenMaker maker;
  // Half width 0.1 with tolerance 0.5: the half width becomes 1.
  const TGeoCurvePtr band = maker.MakeOutline(*line->GetContour(0), Pen(0.1f), 0.5f);
  EXPECT_NEAR(FilledArea(*band, 0.01f), 200, 0.5);
  // A tolerance below half the half width keeps the width.
  const TGeoCurvePtr exact = maker.MakeOutline(*line->GetContour(0), Pen(0.1f), 0.01f);
  EXPECT_NEAR(FilledArea(*exact, 0.001f), 20, 0.05);
}

TEST(GeoPenMaker, AContourWithoutExtentHasNoOutline) {
  auto dot = TGeoCurve::Create();
  dot->BeginUpdate(kTol);
  dot->AddPoint({5, 5});
  dot->AddSmoothPoint({5, 5});
  dot->EndUpdate();
  ASSERT_EQ(dot->GetContourCount(), 1);
  TGeoPenMaker maker;
  // Null with no failure counted means that there was nothing to stroke. A failed offset is told
  // apart from it by a curve without contours and a raised count.
  EXPECT_EQ(maker.MakeOutline(*dot->GetContour(0), Pen(5), kTol), nullptr);
  EXPECT_FALSE(maker.HasFailures());
}

// A stored curve may repeat a point (the builder merges such points, a
// file need not have): the segment between them is a single point, with no
// direction to measure a corner by.
TEST(GeoPenMaker, RepeatedPointsStrokeLikeSinglePoints) {
  const TPoint2D corners[] = {{0, 0}, {100, 0}, {50, 80}};
  // Both arrays describe the same triangle, one with 3 points and one with 6. The outline of the
  // first serves as the expected result for the second.
  TCurvePtArray once, twice;
  for (const TPoint2D& p : corners)
    for (int copies = 0; copies < 2; ++copies) {
      TCurvePt pt;
      pt.SetPt(p);
      if (copies == 0) once.push_back(pt);
      twice.push_back(pt);
    }
  // Only the first point carries flags: it opens the contour and marks it as closed. Its repeated
  // copy is left plain, since a second start would split the contour.
  once[0].Flags = twice[0].Flags = kCurvePtStart | kCurvePtClosed;
  const TGeoCurveHeader header;
  const TGeoCurvePtr plain = TGeoCurve::CreateFromHeader(header, once);
  const TGeoCurvePtr repeated = TGeoCurve::CreateFromHeader(header, twice);
  for (int32_t join : {kJoinMiter, kJoinRound}) {
    TGeoPenMaker maker;
    const TGeoCurvePtr expected = maker.MakeOutline(*plain->GetContour(0), Pen(5, join), kTol);
    const TGeoCurvePtr outline = maker.MakeOutline(*repeated->GetContour(0), Pen(5, join), kTol);
    ASSERT_TRUE(outline) << join;
    EXPECT_FALSE(maker.HasFailures()) << join;
    EXPECT_EQ(outline->GetContourCount(), 2) << join;
    EXPECT_NEAR(FilledArea(*outline), FilledArea(*expected), 0.01) << join;
  }
}

// Corners the offsetting must repair without losing or spiking the ring: a
// hairline on a large contour (its full miters meet within rounding of a
// tolerance below one grid unit), and a thick pen on a lens whose tips the
// offset pieces leave with nearly parallel tangents.
TEST(GeoPenMaker, HairlinesAndLensTipsStrokeWholeAndNearThePath) {
  auto hairline = TGeoCurve::Create();
  hairline->BeginUpdate(kTol);
  hairline->AddConic({-245.68f, -120.618103f}, {-519.93512f, -460.650726f}, {-278.982269f, 1.21405029f}, 2.30969715f);
  hairline->AddPoint({546.014099f, 592.71283f});
  hairline->AddConic({546.014099f, 592.71283f}, {489.590271f, -17.4718628f}, {266.761353f, -415.61264f}, 1.25447476f);
  hairline->EndContour(true);
  hairline->EndUpdate();
  auto lens = TGeoCurve::Create();
  lens->BeginUpdate(kTol);
  lens->AddConic({-423.58194f, -556.890137f}, {-112.206726f, -9.5213623f}, {-134.922852f, -79.2009888f}, 0.0113527123f);
  lens->EndContour(true);
  lens->EndUpdate();
  const struct {
    const TGeoCurve* Curve;
    TPenParams Pen;
    // The two cases lie at opposite extremes: a half width of 0.07 on a contour hundreds of units
    // across, and a half width of 146.5 on a lens whose tips are about 558 apart.
    float Tol;
  } cases[] = {{hairline.get(), Pen(0.0716067f), 1e-6f}, {lens.get(), Pen(146.505f, kJoinRound), 4.81021f}};
  for (const auto& k : cases) {
    const TGeoContour& contour = *k.Curve->GetContour(0);
    TGeoPenMaker maker;
    const TGeoCurvePtr outline = maker.MakeOutline(contour, k.Pen, k.Tol);
    ASSERT_TRUE(outline);
    EXPECT_FALSE(maker.HasFailures()) << k.Pen.HalfWidth;
    // Two contours mean that neither ring was lost; the bounds below then rule out a join that
    // shot far out.
    EXPECT_EQ(outline->GetContourCount(), 2) << k.Pen.HalfWidth;
    // Miters stay within a few half widths of the path.
    const TRect2D reach = RectInflate(contour.GetBounds(), 4 * k.Pen.HalfWidth);
    const TRect2D b = outline->GetBounds();
    EXPECT_TRUE(b.Left >= reach.Left && b.Top >= reach.Top && b.Right <= reach.Right && b.Bottom <= reach.Bottom)
        << k.Pen.HalfWidth;
  }
}

// Conics whose control point lies on (or next to) the chord's line beyond
// an end run out past that end and come back along the chord.
TEST(GeoPenMaker, StrokesOfHairpinConicsReachTheTurningPoint) {
  const struct {
    TPoint2D Ctrl;
    float Weight;
  } cases[] = {{{-200, 0}, 10}, {{-200, 0.001f}, 1}, {{1300, 0}, 10}, {{1300, -0.001f}, 0.5f}};
  constexpr float kHalfWidth = 2;
  for (const auto& k : cases) {
    auto curve = TGeoCurve::Create();
    curve->Closed = false;
    curve->BeginUpdate(kTol);
    // With control (-200, 0) and weight 1, x = -400t + 1400t^2, which is lowest at t = 1/7 with
    // about -28.6. The path first runs backwards to there and then returns along the chord to
    // 1000.
    curve->AddConic({0, 0}, k.Ctrl, {1000, 0}, k.Weight);
    curve->EndUpdate();
    const TGeoContour& contour = *curve->GetContour(0);
    TGeoPenMaker maker;
    const TGeoCurvePtr outline = maker.MakeOutline(contour, Pen(kHalfWidth, kJoinRound), 0.01f);
    ASSERT_TRUE(outline);
    EXPECT_FALSE(maker.HasFailures());
    const TRect2D path = contour.GetBounds();
    const TRect2D b = outline->GetBounds();
    // Makes sure that the path really passes its end by more than 10; otherwise an outline that
    // missed the turning point could still meet the checks below.
    ASSERT_TRUE(path.Left < -10 || path.Right > 1010) << k.Ctrl.X;
    // Covered, with at most a round join's half width beyond.
    const TRect2D reach = RectInflate(path, kHalfWidth + 0.01f);
    // The first two conditions demand that the outline covers the turning point, the last two that
    // it goes no further than the half width of 2 plus the tolerance of 0.01.
    EXPECT_TRUE(b.Left <= path.Left && b.Right >= path.Right && b.Left >= reach.Left && b.Right <= reach.Right)
        << k.Ctrl.X << " w " << k.Weight << ": " << b.Left << " " << b.Right << " path " << path.Left << " "
        << path.Right;
  }
}

// The left edges of the outline's contours, in order.
std::vector<float> DashStarts(const TGeoCurve& outline) {
  std::vector<float> starts;
  for (int32_t i = 0; i < outline.GetContourCount(); ++i) starts.push_back(outline.GetContour(i)->GetBounds().Left);
  return starts;
}

TEST(GeoPenMaker, DashPatternsAreStretchedToWholePatterns) {
  const TGeoCurvePtr line = CurveOfPolyline({{0, 0}, {100, 0}});
  TPenParams pen = Pen(5);
  pen.DashCount = 1;
  pen.Dashes[0] = {4, 2};  // 20 and 10: a pattern of 30
  TGeoPenMaker maker;
  const TGeoCurvePtr dashes = maker.MakeOutline(*line->GetContour(0), pen, kTol);
  // Three patterns, each entry stretched by 100.3 / 90.
  const float k = 100.3f / 90;
  ASSERT_EQ(dashes->GetContourCount(), 3);
  const std::vector<float> starts = DashStarts(*dashes);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(starts[static_cast<size_t>(i)], i * 30 * k, 0.001f) << i;
    const TRect2D b = dashes->GetContour(i)->GetBounds();
    EXPECT_NEAR(RectWidth(b), 20 * k, 0.001f) << i;
    EXPECT_NEAR(RectHeight(b), 10, 0.001f) << i;
  }
  // Dashes of a closed contour are open bands.
  const TGeoCurvePtr square = CurveOfRect({0, 0, 100, 100});
  const TGeoCurvePtr squareDashes = maker.MakeOutline(*square->GetContour(0), pen, kTol);
  // The square's length of 400 holds 13 whole patterns of 30. Each dash is one band with a single
  // contour, where a solid stroke of the same square would give two rings.
  EXPECT_EQ(squareDashes->GetContourCount(), 13);
  EXPECT_FALSE(maker.HasFailures());
}

TEST(GeoPenMaker, PensTooThinOrWithoutAPatternDrawSolid) {
  const TGeoCurvePtr line = CurveOfPolyline({{0, 0}, {100, 0}});
  struct TCase {
    const char* Name;
    float HalfWidth;
    int32_t DashCount;
    TDashPair Dash;
  } const cases[] = {
      // 0.0005 of the extent 100.
      {"at the relative minimum", 0.05f, 1, {4, 2}},
      {"no pairs", 5, 0, {4, 2}},
      {"pattern of no length", 5, 2, {0, 0}},
  };
  for (const TCase& c : cases) {
    TPenParams pen = Pen(c.HalfWidth);
    pen.DashCount = c.DashCount;
    // Both pairs are set because one of the cases uses a dash count of 2.
    pen.Dashes[0] = pen.Dashes[1] = c.Dash;
    TGeoPenMaker maker;
    // The tolerance is this small so that the thin pen is not widened: twice 0.00001 is far below
    // its half width of 0.05, and the expected area of 10 holds.
    const TGeoCurvePtr outline = maker.MakeOutline(*line->GetContour(0), pen, 0.00001f);
    EXPECT_EQ(outline->GetContourCount(), 1) << c.Name;
    EXPECT_NEAR(FilledArea(*outline, 0.001f), 200 * c.HalfWidth, 0.02) << c.Name;
    EXPECT_FALSE(maker.HasFailures()) << c.Name;
  }
}

class GeoPenMakerFailures : public ::testing::Test {
 protected:
  // Every test gets a debugger of its own, so the log entries counted are those of that test; it
  // is removed again afterwards so that later tests do not write to it.
  void SetUp() override { SetDebugger(std::make_unique<TDebugger>()); }
  void TearDown() override { SetDebugger(nullptr); }

  static std::vector<const TLogEvent*> OutlineEntries() { return Debugger()->FilterByCategory("Outline"); }
};

TEST_F(GeoPenMakerFailures, AStrokeThatCannotBeOffsetIsLoggedAndCounted) {
  // A hairline far below the grid step of a tight tolerance: its join
  // pieces come out smaller than the grid and the offset fails.
  const TGeoCurvePtr square = CurveOfRect({0, 0, 100, 100});
  TGeoPenMaker maker;
  const TGeoCurvePtr outline = maker.MakeOutline(*square->GetContour(0), Pen(1e-5f), 1e-9f);
  // A failure still returns a curve, only without contours, so callers that test for null alone do
  // not notice it.
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->GetContourCount(), 0);
  EXPECT_EQ(maker.GetFailureCount(), 1);
  ASSERT_EQ(OutlineEntries().size(), 1u);
  EXPECT_EQ(OutlineEntries()[0]->Text, "Offsetting a closed contour failed");
  EXPECT_NE(OutlineEntries()[0]->Detail.find("Assertion failure"), std::string::npos);

  // The count runs on over further contours until cleared.
  maker.MakeOutline(*square->GetContour(0), Pen(1e-5f), 1e-9f);
  EXPECT_EQ(maker.GetFailureCount(), 2);
  maker.ClearFailures();
  EXPECT_FALSE(maker.HasFailures());
  // After clearing, the same maker strokes a normal pen with no failure counted: the earlier
  // errors leave nothing behind that affects later contours.
  maker.MakeOutline(*square->GetContour(0), Pen(5), kTol);
  EXPECT_FALSE(maker.HasFailures());
}

TEST_F(GeoPenMakerFailures, AnInvalidDashPatternIsReportedAndStrokedSolid) {
  const TGeoCurvePtr line = CurveOfPolyline({{0, 0}, {100, 0}});
  // NaN needs its own case because each ordered comparison with it is false, so a plain test for a
  // value below zero would let it through. The bad pair comes second, after a valid one, so all
  // the pairs in use have to be checked.
  for (float bad : {-1.0f, std::nanf("")}) {
    TPenParams pen = Pen(5);
    pen.DashCount = 2;
    pen.Dashes[0] = {4, 2};
    pen.Dashes[1] = {bad, 2};
    TGeoPenMaker maker;
    const TGeoCurvePtr outline = maker.MakeOutline(*line->GetContour(0), pen, kTol);
    EXPECT_EQ(outline->GetContourCount(), 1);
    EXPECT_NEAR(FilledArea(*outline), 1000, 0.5);
    EXPECT_EQ(maker.GetFailureCount(), 1);
  }
  // Each maker counts just its own failure, while the log is shared by both rounds of the loop and
  // so holds two entries.
  EXPECT_EQ(OutlineEntries().size(), 2u);
}

TEST(GeoPenMaker, DashCountsBeyondFiveUseFivePairs) {
  const TGeoCurvePtr line = CurveOfPolyline({{0, 0}, {100, 0}});
  TPenParams pen = Pen(1);
  for (TDashPair& d : pen.Dashes) d = {4, 2};
  TGeoPenMaker maker;
  pen.DashCount = 5;
  const TGeoCurvePtr five = maker.MakeOutline(*line->GetContour(0), pen, kTol);
  // The pen holds five pairs, so a larger count has to be limited before the pairs are read. The
  // dash starts then match those for a count of 5 exactly, as the same values go through the same
  // steps.
  pen.DashCount = 1000;
  const TGeoCurvePtr many = maker.MakeOutline(*line->GetContour(0), pen, kTol);
  EXPECT_EQ(DashStarts(*many), DashStarts(*five));
}

// Cap and dash servers as the resource libraries provide them, with a
// catalogue of one cap shape and one dash pattern.
class TFakeCapServers final : public IEndCapServer, public IDashCapServer {
 public:
  // Registers itself with both global accessors, which hold plain pointers to it. Declaring one of
  // these at the top of a test is enough to make the caps and dashes available there.
  TFakeCapServers() {
    SetGlobalEndCapServer(this);
    SetGlobalDashCapServer(this);
  }
  ~TFakeCapServers() {
    // Both pointers are cleared before the object goes away, so the accessors do not keep pointing
    // at a destroyed server.
    SetGlobalEndCapServer(nullptr);
    SetGlobalDashCapServer(nullptr);
  }

  // Index 1: an arrow head with its base on the origin, pointing along +x.
  TGeoCurvePtr GetCapCurve(int32_t capIndex) override {
    if (capIndex != 1) return nullptr;
    auto cap = TGeoCurve::Create();
    cap->BeginUpdate(0.0001f);
    // The shape is given in units that the pen scales later: 2 long and 1 to either side of the x
    // axis, with its base centred on the origin.
    cap->AddPoint({0, -1});
    cap->AddPoint({2, 0});
    cap->AddPoint({0, 1});
    cap->EndUpdate();
    return cap;
  }

  // Index 3: dashes of 4 and gaps of 2 half widths; the record's first
  // fields carry other data.
  void GetDash(int32_t dashIndex, TPenParams& dash) override {
    // The record is reset first, so an unknown index leaves a dash count of 0, which means a solid
    // line, even if the caller's record held a pattern before.
    dash = {};
    if (dashIndex != 3) return;
    dash.HalfWidth = 99;
    dash.Align = 7;
    dash.Join = 7;
    dash.DashCount = 1;
    dash.Dashes[0] = {4, 2};
  }
};

TEST(GeoPenMaker, CapServersAreReachedThroughTheirAccessors) {
  EXPECT_EQ(GlobalEndCapServer(), nullptr);
  EXPECT_EQ(GlobalDashCapServer(), nullptr);
  {
    TFakeCapServers servers;
    EXPECT_EQ(GlobalEndCapServer(), &servers);
    EXPECT_EQ(GlobalDashCapServer(), &servers);
    // The setter returns the server that was set before, so a caller can put it back. Setting it
    // again returns null because the line above had removed it.
    EXPECT_EQ(SetGlobalEndCapServer(nullptr), &servers);
    EXPECT_EQ(SetGlobalEndCapServer(&servers), nullptr);
  }
  EXPECT_EQ(GlobalEndCapServer(), nullptr);
  EXPECT_EQ(GlobalDashCapServer(), nullptr);
}

TEST(GeoPenMaker, ADashRecordFromTheServerDashesThePen) {
  TFakeCapServers servers;
  const TGeoCurvePtr line = CurveOfPolyline({{0, 0}, {100, 0}});
  TPenParams pen = Pen(5);
  TPenParams record;
  GlobalDashCapServer()->GetDash(3, record);
  // Only the count and the pairs are taken over. Copying the whole record would replace the pen's
  // half width of 5 with 99 and its join and alignment with 7.
  pen.DashCount = record.DashCount;
  pen.Dashes = record.Dashes;
  TGeoPenMaker maker;
  EXPECT_EQ(maker.MakeOutline(*line->GetContour(0), pen, kTol)->GetContourCount(), 3);
  GlobalDashCapServer()->GetDash(4, record);
  EXPECT_EQ(record.DashCount, 0);
}

TEST(GeoPenMaker, EndCapsArePlacedAlongTheEndTangents) {
  TFakeCapServers servers;
  const TGeoCurvePtr line = CurveOfPolyline({{0, 0}, {100, 0}, {100, 100}});
  const TGeoContour& path = *line->GetContour(0);
  const TGeoCurvePtr cap = GlobalEndCapServer()->GetCapCurve(1);
  ASSERT_TRUE(cap);
  EXPECT_EQ(GlobalEndCapServer()->GetCapCurve(2), nullptr);

  TGeoPenMaker maker;
  auto result = TGeoCurve::Create();
  // The caps are added to the curve passed in, each as one contour, the start cap first.
  maker.AddEndCaps(path, *result, cap.get(), cap.get(), Pen(4), kTol);
  ASSERT_EQ(result->GetContourCount(), 2);
  // Scaled by 0.75 of the half width: 3. The start cap points backwards
  // along the first segment, the end cap onwards along the last.
  test::ExpectRectNear(result->GetContour(0)->GetBounds(), {-6, -3, 0, 3}, 0.001f);
  // The last line runs along +y, so the head is 6 long in y and 3 to either side of x = 100. Its
  // base lies at 99.9, which is 0.999 of the way along that line and not quite its end.
  test::ExpectRectNear(result->GetContour(1)->GetBounds(), {97, 99.9f, 103, 105.9f}, 0.001f);

  // A missing cap is skipped.
  auto onlyEnd = TGeoCurve::Create();
  maker.AddEndCaps(path, *onlyEnd, nullptr, cap.get(), Pen(4), kTol);
  EXPECT_EQ(onlyEnd->GetContourCount(), 1);
}

}  // namespace
}  // namespace zn
