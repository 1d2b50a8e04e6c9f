// Copies that change the geometry, dashes, doubled outlines, path output,
// canvas drawing and path input of geometric curves.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "foundation/assertion.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/geo_curve_test_helpers.h"

namespace zn {
namespace {

using test::CurveOfCircle;
using test::CurveOfPolyline;
using test::CurveOfRect;
using test::ExpectPointNear;
using test::kCos45;
using test::kPi;
using test::TPathOp;
using test::TPathRecorder;

// Largest distance of points along the curve from the circle (Centre, R).
float CircleDeviation(const TGeoCurve& c, TPoint2D centre, float r) {
  // Stays 0 for a curve without contours, so a caller's upper limit on the result then holds
  // trivially.
  float worst = 0;
  for (int32_t i = 0; i < c.GetContourCount(); ++i) {
    const TGeoContour& contour = *c.GetContour(i);
    // Takes 401 samples evenly by arc length, both ends included. Stepping by length rather than
    // by parameter keeps the samples from bunching where a conic's parameter runs slowly.
    for (int k = 0; k <= 400; ++k) {
      TPoint2D p, t;
      contour.GetPointAt(contour.GetParamAtLength(contour.GetLength() * k / 400), p, t);
      worst = std::max(worst, std::fabs(std::hypot(p.X - centre.X, p.Y - centre.Y) - r));
    }
  }
  return worst;
}

TEST(GeoCurveConvert, QuadraticCopyOfACircleUsesParabolasWithinTolerance) {
  // The same shift is the curve's own matrix and the placement passed to the copy. The result must
  // be centred at x = 5 and not 10, so the shift may take effect once, and it ends up in the
  // points because the copy's matrix is the identity.
  const TAffineMatrix m = test::Translation(5, 0);
  auto circle = CurveOfCircle({0, 0}, 100, &m);
  const TRef<IMatrix> placement = AffineToIMatrix(m);
  for (float tol : {0.5f, 0.05f}) {
    auto q = circle->MakeQuadraticCopy(placement.get(), tol);
    EXPECT_EQ(q->GetMatrix(), TAffineMatrix{});
    int conics = 0;
    for (const TCurvePt& pt : q->GetPoints()) {
      if (!pt.IsControl()) continue;
      ++conics;
      EXPECT_EQ(pt.GetWeightCode(), EncodeConicWeight(1));
    }
    // One parabola per quarter cannot do: with the tangents' corner as control point its middle
    // lies at (75, 75) for R = 100, which is 106.07 from the centre and about 6 off the circle.
    // Both tolerances therefore force a split.
    EXPECT_GT(conics, 4);
    EXPECT_LE(CircleDeviation(*q, {5, 0}, 100), tol) << tol;
    EXPECT_TRUE(q->GetContour(0)->Closed);
  }
}

// Point functions for MakeMappedCopy, bound to an object by TPointMapFunc::Bind. They leave x
// unchanged, so a test can work out the expected y of a result point from that point's own x.
struct TWave {
  void Keep(const TPoint2D& p, TPoint2D& q) { q = p; }
  void Map(const TPoint2D& p, TPoint2D& q) { q = {p.X, p.Y + std::sin(p.X / 10) * 5}; }
  // Tears the plane along x = 0.
  void Tear(const TPoint2D& p, TPoint2D& q) { q = {p.X, p.X < 0 ? p.Y : p.Y + 50}; }
  // Tears it everywhere: a jump by the low bits of x.
  void Shred(const TPoint2D& p, TPoint2D& q) {
    ++calls;
    // Neighbouring floats differ by one in their bits, so y jumps by a multiple of 10 between 0
    // and 60 however short a piece becomes. Halving never makes this map smooth.
    q = {p.X, p.Y + static_cast<float>(std::bit_cast<uint32_t>(p.X) % 7) * 10};
  }
  // Counts the points mapped by Shred, as the measure of how much work a copy takes.
  int64_t calls = 0;
};

TEST(GeoCurveConvert, ClosedContourEndingWithAConicStaysClosedInCopies) {
  auto circle = CurveOfCircle({0, 0}, 10);
  circle->Closed = false;  // only the contour's own flag says closed
  TWave keep;
  // The four ways of copying share one set of checks, since each has to carry over the contour's
  // flag and must not store the start point a second time after the last conic.
  const TGeoCurvePtr copies[] = {
      circle->MakeQuadraticCopy(nullptr, 0.01f),
      circle->MakePolylineCopy(nullptr, 0.05f),
      circle->MakeMappedCopy(nullptr, 0.01f, TPointMapFunc::Bind<&TWave::Keep>(&keep)),
      circle->MakeReversedCopy(),
  };
  for (const auto& copy : copies) {
    ASSERT_EQ(copy->GetContourCount(), 1);
    const TGeoContour& c = *copy->GetContour(0);
    EXPECT_TRUE(c.Closed);
    // The start point is not repeated at the end.
    EXPECT_NE(copy->GetPointEntry(c.LastIndex)->Pt(), copy->GetPointEntry(c.FirstIndex)->Pt());
    // The area is taken without its sign because the reversed copy runs the other way. The margin
    // covers the loosest copies: a ring 0.01 wide around R = 10 has an area of about 0.63, and the
    // polyline, a 128-gon, lacks about 0.13.
    EXPECT_NEAR(std::fabs(copy->GetArea()), kPi * 100, 0.7f);
  }
}

TEST(GeoCurveConvert, PolylineCopyBendsLessThanTheLimit) {
  auto circle = CurveOfCircle({0, 0}, 10);
  // The second argument is an angle in radians. A quarter turns by 1.571; 8 legs would turn by
  // 0.196 each, 16 legs turn by 0.098, so the halving stops at 16.
  auto poly = circle->MakePolylineCopy(nullptr, 0.1f);
  for (const TCurvePt& pt : poly->GetPoints()) EXPECT_FALSE(pt.IsControl());
  // Each quarter is halved until the legs turn by less than 0.1 rad.
  EXPECT_EQ(poly->GetPointCount(), 4 * 16);
  EXPECT_NEAR(poly->GetArea(), 32 * 100 * std::sin(2 * kPi / 64), 1e-3f);  // the inscribed 64-gon
}

TEST(GeoCurveConvert, MappedCopyFollowsThePointFunction) {
  TWave wave;
  // The line has just two points, so the bends must come from points that the copy adds itself.
  auto line = CurveOfPolyline({{0, 0}, {100, 0}});
  auto bent = line->MakeMappedCopy(nullptr, 0.01f, TPointMapFunc::Bind<&TWave::Map>(&wave));
  EXPECT_TRUE(bent->Filled);
  const TGeoContour& c = *bent->GetContour(0);
  for (int k = 0; k <= 100; ++k) {
    TPoint2D p, t;
    c.GetPointAt(c.GetParamAtLength(c.GetLength() * k / 100), p, t);
    // Compares with the wave at the point's own x, because equal steps along the bent curve are
    // not equal steps in x. The margin is twice the tolerance given to the copy.
    EXPECT_NEAR(p.Y, std::sin(p.X / 10) * 5, 0.02f) << k;
  }
}

TEST(GeoCurveConvert, MappedCopyThroughATearEndsAtTheDepthLimit) {
  TWave wave;
  auto line = CurveOfPolyline({{-10, 0}, {10, 0}});
  // No curve fits across the jump at x = 0, so the piece holding it is halved again and again. The
  // pieces on either side are straight and fit at once, which keeps the point count small.
  auto torn = line->MakeMappedCopy(nullptr, 0.01f, TPointMapFunc::Bind<&TWave::Tear>(&wave));
  const TRect2D r = torn->GetBounds();
  EXPECT_NEAR(r.Left, -10, 1e-4f);
  EXPECT_NEAR(r.Right, 10, 1e-4f);
  // The right half is moved by 50, and Bottom is the larger y.
  EXPECT_NEAR(r.Bottom, 50, 1e-4f);
  EXPECT_LT(torn->GetPointCount(), 200);
}

TEST(GeoCurveConvert, MappedCopyThroughAMapThatFitsNowhereEndsSoon) {
  // Every piece was halved to the depth limit: 2^16 pieces and more than
  // half a million mapped points for one line.
  TWave wave;
  auto line = CurveOfPolyline({{-10, 0}, {10, 0}});
  auto shredded = line->MakeMappedCopy(nullptr, 0.01f, TPointMapFunc::Bind<&TWave::Shred>(&wave));
  // Without a bound on the total work, a depth limit alone lets the number of pieces double at
  // every level when none of them fits.
  EXPECT_LT(wave.calls, 100000);
  const TRect2D r = shredded->GetBounds();
  // Giving up early must not shorten the line: both ends still have to be reached.
  EXPECT_NEAR(r.Left, -10, 1e-4f);
  EXPECT_NEAR(r.Right, 10, 1e-4f);
}

TEST(GeoCurveConvert, ReducedCopiesKeepOpenContoursSeparateAndOpen) {
  auto c = TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  // Two half ellipses of 41 points each, running from x = 100 to x = -100. Their ends lie far
  // apart, so wrongly closing or joining them would change the shape and not just a flag.
  for (float y : {0.0f, 50.0f}) {
    for (int i = 0; i <= 40; ++i) {
      const float a = kPi * i / 40;
      c->AddPoint({100 * std::cos(a), y + 20 * std::sin(a)});
    }
    c->EndContour(false);
  }
  c->AddCircle({0, 200}, 30);
  c->EndUpdate();
  ASSERT_EQ(c->GetContourCount(), 3);
  // Both ways of reducing are held to the same checks: one takes a plain tolerance, the other a
  // flag and a much smaller number.
  for (const TGeoCurvePtr& r : {c->MakeReducedCopy(0.5f), c->MakeReducedCopyRel(false, 0.005f)}) {
    ASSERT_EQ(r->GetContourCount(), 3);
    EXPECT_FALSE(r->GetContour(0)->Closed);
    EXPECT_FALSE(r->GetContour(1)->Closed);
    EXPECT_TRUE(r->GetContour(2)->Closed);
    EXPECT_LT(r->GetPointCount(), c->GetPointCount() / 3);
    // Reducing may drop points between the ends, but the first point of a contour has to stay.
    ExpectPointNear(r->GetPointEntry(0)->Pt(), {100, 0}, 1e-4f);
  }
}

TEST(GeoCurveConvert, ReversedCopyRunsTheOtherWay) {
  auto c = CurveOfRect({0, 0, 10, 10});
  auto r = c->MakeReversedCopy();
  // The start point stays first and the others follow in reverse, so the copy begins with (0, 0)
  // and not with the old last point (0, 10).
  ASSERT_EQ(r->GetPointCount(), 4);
  const TPoint2D expected[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r->GetPointEntry(i)->Pt(), expected[i]) << i;
  // The area is signed: the rectangle itself gives +100, and turning the direction flips the sign.
  EXPECT_FLOAT_EQ(r->GetArea(), -100);
}

// ---- Dashes and doubled outlines -----------------------------------------------------

TEST(GeoCurveDashes, PatternCutsALineIntoDashes) {
  auto line = CurveOfPolyline({{0, 0}, {100, 0}});
  struct {
    std::vector<float> Pattern;
    int Dashes;
    float LastEnd;
  } const cases[] = {
      {{10, 10}, 5, 90},       {{60, 40}, 1, 60},   // dash and gap end exactly at the end
      {{30, 10, 5, 5}, 4, 95}, {{100, 5}, 1, 100},  // the dash is the whole line
      {{0, 10}, 0, 0},                              // empty dashes add nothing
  };
  // For {30, 10, 5, 5} the dashes cover 0-30, 40-45, 50-80 and 90-95: the pattern starts again at
  // 50 and four dashes result. For {10, 10} the last one covers 80-90 and the final gap uses up
  // the line.
  for (const auto& k : cases) {
    auto target = TGeoCurve::Create();
    target->Closed = false;
    line->GetContour(0)->SplitByLengths(*target, k.Pattern, 0.001f);
    ASSERT_EQ(target->GetContourCount(), k.Dashes) << k.Pattern[0];
    // Without dashes there is no last contour to look up.
    if (k.Dashes == 0) continue;
    const TGeoContour& last = *target->GetContour(k.Dashes - 1);
    EXPECT_NEAR(target->GetPointEntry(last.LastIndex)->X, k.LastEnd, 1e-3f) << k.Pattern[0];
    EXPECT_FALSE(last.Closed);
  }
}

TEST(GeoCurveDashes, DashesFollowConicsAndTheClosingLine) {
  auto circle = CurveOfCircle({0, 0}, 10);
  const float length = circle->GetContour(0)->GetLength();
  auto target = TGeoCurve::Create();
  target->Closed = false;
  // Dash and gap together make one quarter of the circle, so the pattern fits exactly four times
  // and no remainder is left over.
  const float pattern[] = {length / 8, length / 8};
  circle->GetContour(0)->SplitByLengths(*target, pattern, 0.0001f);
  ASSERT_EQ(target->GetContourCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(target->GetContour(i)->GetLength(), length / 8, 1e-3f) << i;
  // The cut pieces must lie on the circle itself; chords of the right length would pass the check
  // above but fail here.
  EXPECT_LE(CircleDeviation(*target, {0, 0}, 10), 1e-3f);

  auto square = CurveOfRect({0, 0, 10, 10});
  // The sides have length 10, so 30 of the 35 are used up at the corner (0, 10) and the other 5
  // lead up the side that closes the square.
  const float squarePattern[] = {35, 10};
  square->GetContour(0)->SplitByLengths(*target, squarePattern, 0.001f);
  // The target still holds the four dashes of the circle, so the new dash has index 4.
  const TGeoContour& dash = *target->GetContour(4);
  ExpectPointNear(target->GetPointEntry(dash.LastIndex)->Pt(), {0, 5}, 1e-4f);  // on the closing line
}

TEST(GeoCurveDashes, DashesOfAConicThatDoublesBackTakeTheirLengths) {
  // Two points of a closed contour: a conic from the first point out to the
  // control point and back.
  auto loop = TGeoCurve::Create();
  loop->BeginUpdate(0.0001f);
  loop->AddPoint({0, 0});
  // Start and end coincide, so the curve runs along a straight line and turns at 6.36 / 7.36 of
  // the way to the control point, about 13.9 from the start. The whole length is near 27.7.
  loop->AddControlPoint({16, 1}, 6.36f);
  loop->EndContour(true);
  loop->EndUpdate();
  const TGeoContour& contour = *loop->GetContour(0);
  auto target = TGeoCurve::Create();
  target->Closed = false;
  // The dashes begin at 0, 10 and 20. The second covers 10 to 16 and so contains the turning
  // point, where a length taken from the distance between its ends would be much too short.
  const float pattern[] = {6, 4};
  contour.SplitByLengths(*target, pattern, 0.001f);
  ASSERT_EQ(target->GetContourCount(), 3);
  // Each dash is measured on its own piece, whose length rule differs a little.
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(target->GetContour(i)->GetLength(), 6, 0.1f) << i;
}

// Far from the origin a float resolves whole units only: dashes shorter
// than that cut nothing off, and the walk must still come to an end.
TEST(GeoCurveDashes, DashesBelowTheCoordinateResolutionLeaveTheLineWhole) {
  // 8388608 is 2^23, from where neighbouring floats lie 1 apart. Adding 0.01 rounds back to the
  // same coordinate, so a walk that relied on the position moving would never advance.
  auto line = CurveOfPolyline({{8388608, 0}, {8388708, 0}});
  auto target = TGeoCurve::Create();
  target->Closed = false;
  const float pattern[] = {0.01f, 0.01f};
  line->GetContour(0)->SplitByLengths(*target, pattern, 0.001f);
  ASSERT_EQ(target->GetContourCount(), 1);
  EXPECT_FLOAT_EQ(target->GetContour(0)->GetLength(), 100);
}

TEST(GeoCurveDashes, InvalidPatternsAreRefused) {
  auto line = CurveOfPolyline({{0, 0}, {100, 0}});
  auto target = TGeoCurve::Create();
  // Refused are an empty pattern, one whose sum is zero and one with a negative entry. A zero
  // beside a positive entry is valid, as the case {0, 10} above shows.
  for (const std::vector<float>& pattern : {std::vector<float>{}, {0, 0}, {10, -5}})
    EXPECT_THROW(line->GetContour(0)->SplitByLengths(*target, pattern, 0.001f), EAssertionFailed);
  // The refusal must leave the target as it was: no points added and no update left open.
  EXPECT_EQ(target->GetPointCount(), 0);
  EXPECT_FALSE(target->IsUpdating());
}

TEST(GeoCurveDashes, ForwardAndBackTracesOpenPathsBothWays) {
  auto path = CurveOfPolyline({{0, 0}, {10, 0}, {10, 10}});
  auto target = TGeoCurve::Create();
  const TRef<IMatrix> shift = AffineToIMatrix(test::Translation(0, 5));
  path->GetContour(0)->AddForwardAndBack(target.get(), shift.get());
  // A null target is accepted, and the counts below still describe the first call alone.
  path->GetContour(0)->AddForwardAndBack(nullptr, nullptr);
  ASSERT_EQ(target->GetContourCount(), 1);
  ASSERT_EQ(target->GetPointCount(), 4);  // there and back; the start is not repeated
  const TPoint2D expected[4] = {{0, 5}, {10, 5}, {10, 15}, {10, 5}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(target->GetPointEntry(i)->Pt(), expected[i]) << i;
  EXPECT_TRUE(target->GetContour(0)->Closed);
  // The way back covers the same lines in the other direction, so the signed area cancels out.
  EXPECT_FLOAT_EQ(target->GetArea(), 0);

  // A contour closed by its own flag goes round once, then back as its own contour.
  auto square = CurveOfRect({0, 0, 10, 10});
  auto both = TGeoCurve::Create();
  square->GetContour(0)->AddForwardAndBack(both.get(), nullptr);
  ASSERT_EQ(both->GetContourCount(), 2);
  EXPECT_FLOAT_EQ(both->GetContour(0)->GetArea(), 100);
  EXPECT_FLOAT_EQ(both->GetContour(1)->GetArea(), -100);
}

// ---- Paths and canvases ---------------------------------------------------------------

TEST(GeoCurvePath, CircleBecomesCubicsWithinFlatness) {
  const TAffineMatrix m = test::Translation(100, 0);
  auto circle = CurveOfCircle({0, 0}, 10, &m);
  // The curve's own matrix applies first and the passed one second: the top of the circle (0, -10)
  // goes to (100, -10) and then to (200, -20). In the other order x would be 100.
  const TRef<IMatrix> twice = AffineToIMatrix(test::ScaleBy(2, 2));
  // At 0.25 one cubic per quarter is enough. 1e-6 is finer than the spacing of floats near 200, so
  // the conics have to be split and the splitting still has to end.
  for (float flatness : {0.25f, 1e-6f}) {
    TPathRecorder path;
    circle->MakePath(path, twice.get(), flatness);
    ASSERT_GE(path.Ops.size(), 7u);
    EXPECT_EQ(path.Ops[0].Kind, TPathOp::Fill);
    EXPECT_EQ(path.Ops[0].Mode, TPathFillMode::Winding);
    EXPECT_EQ(path.Ops[1].Kind, TPathOp::Move);
    ExpectPointNear(path.Ops[1].P, {200, -20}, 1e-4f);
    EXPECT_EQ(path.Ops.back().Kind, TPathOp::Close);
    const int cubics = path.Count(TPathOp::Cubic);
    // The three other entries are the fill mode, the move and the close.
    EXPECT_EQ(cubics + 3, static_cast<int>(path.Ops.size()));
    for (const TPathOp& op : path.Ops) {
      if (op.Kind != TPathOp::Cubic) continue;
      EXPECT_NEAR(std::hypot(op.P.X - 200, op.P.Y), 20, 1e-3f);
    }
    if (flatness == 0.25f)
      EXPECT_EQ(cubics, 4);
    else
      EXPECT_GE(cubics, 8);
  }
}

// So far out that singles cannot get a cubic within the flatness of the
// conic: the halving stops at 65536 pieces per conic.
TEST(GeoCurvePath, ConicsBeyondTheResolutionOfSinglesStillEnd) {
  auto far = TGeoCurve::Create();
  far->Closed = false;
  far->BeginUpdate(0.0001f);
  // Squares of these coordinates exceed the range of a float, so an error measured from them need
  // not ever fall below the flatness.
  far->AddConic({0, 0}, {1e30f, 1e30f}, {2e30f, 0}, 0.5f);
  far->EndUpdate();
  TPathRecorder path;
  far->MakePath(path, nullptr, 0.25f);
  EXPECT_LE(path.Count(TPathOp::Cubic), 65536);
  // The quadratic copy subdivides as well and must also come to an end on this input.
  EXPECT_EQ(far->MakeQuadraticCopy(nullptr, 0.25f)->GetContourCount(), 1);
}

TEST(GeoCurvePath, FillPathKeepsOnlyClosedContoursOfAnOpenCurve) {
  auto c = CurveOfRect({0, 0, 10, 10});
  // Adds a second contour of two points that is not closed by its own flag; the rectangle is.
  c->BeginUpdate(0.0001f);
  c->AddPoint({20, 0});
  c->AddPoint({30, 0});
  c->EndUpdate();
  bool allClosed = false;
  TPathRecorder closedCurve;
  c->MakeFillPath(closedCurve, allClosed, nullptr, 0.25f);
  // While the curve's own flag is set, the two-point contour counts as closed too and gets its own
  // close.
  EXPECT_TRUE(allClosed);
  EXPECT_EQ(closedCurve.Count(TPathOp::Move), 2);
  EXPECT_EQ(closedCurve.Count(TPathOp::Close), 2);

  // From here the contours' own flags decide, and the two-point contour is left out of the fill
  // path but not out of the full path.
  c->Closed = false;
  TPathRecorder fill;
  c->MakeFillPath(fill, allClosed, nullptr, 0.25f);
  EXPECT_FALSE(allClosed);
  EXPECT_EQ(fill.Count(TPathOp::Move), 1);
  TPathRecorder all;
  c->MakePath(all, nullptr, 0.25f);
  EXPECT_EQ(all.Count(TPathOp::Move), 2);
  EXPECT_EQ(all.Count(TPathOp::Close), 1);
  // The rectangle needs three lines because the close draws its fourth side; the open contour adds
  // one.
  EXPECT_EQ(all.Count(TPathOp::Line), 3 + 1);
}

TEST(GeoCurvePath, ClippedPathDrawsConicsOutsideTheClipAsLines) {
  auto circle = CurveOfCircle({0, 0}, 10);
  TPathRecorder path;
  // The clip starts at (5, 5), and the other three quarters reach no further than 0 in x or in y.
  // They become chords instead of being dropped, so that the outline stays whole and can be
  // closed.
  circle->MakeGPPathClipped(path, {5, 5, 20, 20}, true, 0.25f, nullptr);
  EXPECT_EQ(path.Count(TPathOp::Cubic), 1);  // only the lower right quarter
  EXPECT_EQ(path.Count(TPathOp::Line), 3);
  EXPECT_EQ(path.Count(TPathOp::Close), 1);

  auto open = CurveOfPolyline({{0, 0}, {10, 0}});
  TPathRecorder none;
  // The line lies within the clip, so it is missing because it is open and not because it was
  // clipped.
  open->MakeGPPathClipped(none, {-5, -5, 20, 20}, true, 0.25f, nullptr);
  EXPECT_EQ(none.Count(TPathOp::Move), 0);
}

TEST(GeoCurveDraw, CanvasGetsRoundedPointsAndOnlyVisibleConics) {
  auto c = CurveOfCircle({0, 0}, 10);
  c->BeginUpdate(0.0001f);
  c->AddRect({100.2f, 0.4f, 110.6f, 10});
  c->EndUpdate();
  const TRef<IMatrix> zoom = AffineToIMatrix(test::ScaleBy(2, 2, 0.5f, 0));
  TPathRecorder canvas;
  // On the canvas the circle spans -19.5 to 20.5 in x. The right quarters begin at 0.5, beyond the
  // clip's right edge at -1.
  c->Draw(canvas, {-20, -20, -1, 5}, zoom.get());  // the rectangle lies outside the clip
  EXPECT_EQ(canvas.Count(TPathOp::Line), 0);
  // Only the two left quarters meet the clip.
  EXPECT_EQ(canvas.Count(TPathOp::Cubic), 2);
  for (const TPathOp& op : canvas.Ops) {
    EXPECT_EQ(op.P.X, std::round(op.P.X));
    EXPECT_EQ(op.C1.Y, std::round(op.C1.Y));
  }
  ExpectPointNear(canvas.Ops[0].P, {0, 20}, 0);  // (0, 10) * 2 + (0.5, 0), halves rounded down

  TPathRecorder square;
  c->Draw(square, {90, -10, 120, 20}, nullptr);
  // On a canvas all four sides are drawn as lines, unlike in a path, where the close supplies the
  // last one.
  EXPECT_EQ(square.Count(TPathOp::Line), 4);
  EXPECT_EQ(square.Count(TPathOp::Move), 1);
  ExpectPointNear(square.Ops[0].P, {100, 0}, 0);
}

TEST(GeoCurvePathInput, FiguresBecomeContours) {
  const TPathOp ops[] = {
      {TPathOp::Move, {0, 0}},
      {TPathOp::Line, {100, 0}},
      // A raised parabola: controls two thirds of the way to (150, 50).
      {TPathOp::Cubic, {100, 100}, {100 + 2.0f / 3 * 50, 2.0f / 3 * 50}, {100 + 2.0f / 3 * 50, 100 - 2.0f / 3 * 50}},
      {TPathOp::Line, {0, 0}},
      {TPathOp::Close},
      {TPathOp::Move, {200, 0}},
      {TPathOp::Cubic, {300, 0}, {230, 50}, {270, -50}},  // an S curve
  };
  const test::TPathReplay source({0, 0, 300, 100}, {std::begin(ops), std::end(ops)});
  auto c = TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  c->AddGPPath(&source);
  // A null path is accepted and adds no contour.
  c->AddGPPath(nullptr);
  c->EndUpdate();
  ASSERT_EQ(c->GetContourCount(), 2);
  const TGeoContour& first = *c->GetContour(0);
  EXPECT_TRUE(first.Closed);
  // The line back to (0, 0) brings no point of its own, since the closed contour already implies
  // it.
  ASSERT_EQ(first.LastIndex, 3);  // (0,0), (100,0), control, (100,100)
  // The control point is recovered from the cubic as (3 * C1 - P0) / 2: in x (3 * 133.33 - 100) /
  // 2 = 150, in y 3 * 33.33 / 2 = 50.
  ExpectPointNear(c->GetPointEntry(2)->Pt(), {150, 50}, 1e-3f);
  EXPECT_EQ(c->GetPointEntry(2)->GetWeightCode(), EncodeConicWeight(1));
  const TGeoContour& second = *c->GetContour(1);
  EXPECT_FALSE(second.Closed);
  // A single conic would take three entries, a difference of 2. The S bends both ways, which no
  // conic can, so it is cut at (250, 0), the middle of the symmetric curve.
  EXPECT_GT(second.LastIndex - second.FirstIndex, 3);  // cut at its inflection
  ExpectPointNear(c->GetPointEntry(second.LastIndex)->Pt(), {300, 0}, 1e-4f);
}

}  // namespace
}  // namespace zn
