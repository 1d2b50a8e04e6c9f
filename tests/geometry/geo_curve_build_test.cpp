// Point records, weight codes, the build bracket and contour construction of
// geometric curves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/assertion.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/geo_curve_test_helpers.h"

namespace zn {
namespace {

using test::CurveOfCircle;
using test::CurveOfRect;
using test::ExpectRectNear;
using test::kCos45;

TEST(CurveWeightCode, RoundTripsTheStoredTable) {
  // The table fits a scale in two parts: the lower half of the codes spans weights 0 to 2, the
  // upper half 2 to 10. So 0.5 becomes 0.5 / 4 * 65535 = 8191.875, rounded to 8192, and reads back
  // as 8192 * 4 / 65535 = 0.50000763. Weight 4 becomes (0.5 + 2 / 16) * 65535, rounded to 40959.
  // Larger weights such as 25 are held at 10.
  struct {
    float Written;
    uint16_t Code;
    float ReadBack;
  } const cases[] = {
      {0, 0, 0},
      {0.5f, 8192, 0.50000763f},
      {0.70710677f, 11585, 0.70710307f},
      {1, 16384, 1.0000153f},
      {2, 32768, 2.0001221f},
      {4, 40959, 3.9999084f},
      {10, 65535, 10.0f},
      {25, 65535, 10.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeConicWeight(c.Written), c.Code) << c.Written;
    EXPECT_FLOAT_EQ(DecodeConicWeight(c.Code), c.ReadBack) << c.Written;
  }
}

TEST(CurveWeightCode, NegativeAndInvalidWeightsStoreAsZero) {
  // Converting a negative number of this size or NaN straight to an unsigned integer is undefined
  // in C++, so such weights have to be caught before the conversion.
  EXPECT_EQ(EncodeConicWeight(-0.5f), 0);
  EXPECT_EQ(EncodeConicWeight(-1e30f), 0);
  EXPECT_EQ(EncodeConicWeight(std::nanf("")), 0);
}

TEST(CurvePoint, StoredBytesKeepTheFixedLayout) {
  TCurvePt pt;
  pt.X = 1.5f;  // 0x3FC00000
  pt.Y = -2;    // 0xC0000000
  pt.Flags = kCurvePtControl | kCurvePtClosed;
  pt.SetWeightCode(0x1234);
  uint8_t bytes[12];
  StoreCurvePoints(&pt, 1, bytes);
  // Twelve bytes a point: X and Y as little-endian floats, the flags in byte 8, the weight code in
  // bytes 9 and 10, low byte first, and a zero byte. The code sits at an odd offset, so it cannot
  // be read in place as an aligned uint16_t.
  const uint8_t expected[12] = {0, 0, 0xC0, 0x3F, 0, 0, 0, 0xC0, 9, 0x34, 0x12, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(bytes[i], expected[i]) << i;
  TCurvePt back;
  LoadCurvePoints(bytes, 1, &back);
  EXPECT_EQ(back.X, 1.5f);
  EXPECT_EQ(back.Flags, pt.Flags);
  EXPECT_EQ(back.GetWeightCode(), 0x1234);
}

// ---- Build bracket --------------------------------------------------------------

TEST(GeoCurveBuild, CircleHasEightPointsClosedWithQuarterWeights) {
  auto c = CurveOfCircle({5, 5}, 10);
  ASSERT_EQ(c->GetPointCount(), 8);
  ASSERT_EQ(c->GetContourCount(), 1);
  // Even entries lie on the circle, odd ones are the corners of its bounding square and serve as
  // control points. There is no ninth point: the conic of control point 7 runs back to entry 0.
  const TPoint2D expected[8] = {{5, -5}, {15, -5}, {15, 5}, {15, 15}, {5, 15}, {-5, 15}, {-5, 5}, {-5, -5}};
  for (int i = 0; i < 8; ++i) {
    const TCurvePt& pt = *c->GetPointEntry(i);
    EXPECT_EQ(pt.Pt(), expected[i]) << i;
    EXPECT_EQ(pt.IsControl(), i % 2 == 1) << i;
    if (pt.IsControl()) {
      // The weight of a quarter circle is cos 45°, about 0.7071, stored as 11585.
      EXPECT_EQ(pt.GetWeightCode(), 11585) << i;
    }
  }
  const TGeoContour& contour = *c->GetContour(0);
  EXPECT_TRUE(contour.Closed);
  // The first point of a contour carries both the start mark and the closed mark.
  EXPECT_EQ(c->GetPointEntry(0)->Flags & (kCurvePtStart | kCurvePtClosed), kCurvePtStart | kCurvePtClosed);
  EXPECT_FALSE(contour.HasClosingLine());
  // The stored weight is rounded to its code, so area and length are compared within a tolerance
  // instead of exactly.
  EXPECT_NEAR(c->GetArea(), test::kPi * 100, 0.05f);
  EXPECT_NEAR(contour.GetLength(), 2 * test::kPi * 10, 0.01f);
}

TEST(GeoCurveBuild, TinyCircleAddsNothing) {
  auto c = CurveOfCircle({5, 5}, 0);
  EXPECT_EQ(c->GetPointCount(), 0);
  EXPECT_EQ(c->GetBounds(), kEmptyCurveBounds);
  EXPECT_EQ(c->GetArea(), 0);
}

TEST(GeoCurveBuild, MergesPointsWithinTheTolerance) {
  auto c = TGeoCurve::Create();
  c->BeginUpdate(0.01f);
  c->AddPoint({0, 0});
  c->AddPoint({10, 0});
  c->AddPoint({10.005f, 0});  // within the tolerance of the previous point
  c->AddPoint({10, 10});
  c->AddPoint({0, 10});
  c->AddPoint({0, 0.005f});  // the first corner again
  c->EndContour(true);
  c->EndUpdate();
  // (10.005, 0) is dropped against the point before it, and on closing (0, 0.005) is dropped
  // against the contour's start, leaving the four corners. The edge from (0, 10) back to (0, 0) is
  // then not stored but implied as the closing line.
  ASSERT_EQ(c->GetPointCount(), 4);
  EXPECT_EQ(c->GetPointEntry(3)->Pt(), (TPoint2D{0, 10}));
  EXPECT_TRUE(c->GetContour(0)->HasClosingLine());
  EXPECT_FLOAT_EQ(c->GetArea(), 100);
}

TEST(GeoCurveBuild, ConsecutiveControlPointsShareASmoothMidpoint) {
  auto c = TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  c->AddPoint({0, 0});
  c->AddControlPoint({10, 0}, 1);
  c->AddControlPoint({20, 10}, 1);
  c->AddPoint({20, 20});
  // No EndContour is needed here: the outermost EndUpdate ends the contour that is still open.
  c->EndUpdate();
  ASSERT_EQ(c->GetPointCount(), 5);
  const TCurvePt& mid = *c->GetPointEntry(2);
  // Two control points in a row get an on-curve point halfway between them: (10, 0) and (20, 10)
  // give (15, 5), so each conic has its own end points.
  EXPECT_EQ(mid.Pt(), (TPoint2D{15, 5}));
  EXPECT_FALSE(mid.IsControl());
  EXPECT_TRUE(mid.Flags & kCurvePtSmooth);
}

TEST(GeoCurveBuild, DegenerateConicsBecomeLines) {
  struct {
    const char* Name;
    TPoint2D Control;
    float W;
  } const cases[] = {
      {"weight 0", {10, 0}, 0},
      {"control on start", {0, 0.00001f}, 1},
      {"control on end", {10, 10.00001f}, 1},
  };
  for (const auto& k : cases) {
    auto c = TGeoCurve::Create();
    c->BeginUpdate(0.0001f);
    c->AddConic({0, 0}, k.Control, {10, 10}, k.W);
    c->EndUpdate();
    ASSERT_EQ(c->GetPointCount(), 2) << k.Name;
    EXPECT_FALSE(c->GetPointEntry(1)->IsControl()) << k.Name;
  }
}

TEST(GeoCurveBuild, AConicBackToItsStartKeepsItsEnd) {
  auto c = TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  // Start and end coincide, but a control point lies between them, so the end must not be merged
  // away as a repeated point.
  c->AddConic({0, 0}, {10, 5}, {0, 0}, 1);
  c->AddPoint({20, 0});
  c->EndUpdate();
  // The line to (20, 0) stays a line instead of taking over the control point.
  ASSERT_EQ(c->GetPointCount(), 4);
  EXPECT_TRUE(c->GetPointEntry(1)->IsControl());
  EXPECT_EQ(c->GetPointEntry(2)->Pt(), (TPoint2D{0, 0}));
  EXPECT_FALSE(c->GetPointEntry(3)->IsControl());
}

TEST(GeoCurveBuild, AKnownConicLengthStandsForItsOwnConicOnly) {
  // A deliberately false length shows where it was taken.
  const float known = 123;
  const TPoint2D s{0, 0}, ctrl{5, 5}, e{10, 0};
  // The same conic measured without a known length, as the value to compare with wherever the
  // false one must not be used.
  auto measuredLength = [&] {
    auto c = TGeoCurve::Create();
    c->Closed = false;
    c->BeginUpdate(0.0001f);
    c->AddConic(s, ctrl, e, 0.7f);
    c->EndUpdate();
    return c->GetContour(0)->GetLength();
  }();
  auto c = TGeoCurve::Create();
  c->Closed = false;
  c->BeginUpdate(0.0001f);
  c->AddWorldConic(s, ctrl, e, 0.7f, known);
  c->EndContour(false);
  // A conic whose control point lies on its start goes in as a line.
  c->AddWorldConic(s, s, e, 0.7f, known);
  c->EndContour(false);
  // Closing onto its start drops the conic's end point.
  c->AddWorldConic(s, ctrl, {0, 0.00001f}, 0.7f, known);
  c->EndContour(true);
  c->EndUpdate();
  ASSERT_EQ(c->GetContourCount(), 3);
  // Only here does the conic go in unchanged, so the given 123 stands. The second contour measures
  // 10, its straight distance.
  EXPECT_EQ(c->GetContour(0)->GetLength(), 123);
  EXPECT_FLOAT_EQ(c->GetContour(1)->GetLength(), 10);
  // With its end point dropped, the conic now ends exactly on the contour's start, so the given
  // length no longer belongs to it.
  EXPECT_NE(c->GetContour(2)->GetSegmentsLength(), 123);
  // A second bracket appends behind the committed points, which are
  // measured anew.
  c->BeginUpdate(0.0001f);
  c->AddWorldConic(s, ctrl, e, 0.7f, 77);
  c->EndUpdate();
  ASSERT_EQ(c->GetContourCount(), 4);
  EXPECT_EQ(c->GetContour(3)->GetLength(), 77);
  // A known length lasts for the bracket that added it. The next commit measures the earlier
  // contours again, and contour 0 goes from 123 to its real length.
  EXPECT_FLOAT_EQ(c->GetContour(0)->GetLength(), measuredLength);

  // Under a matrix other than the identity the conic is measured.
  TAffineMatrix m;
  AffineScaleOffset(m, 2, 2, 0, 0);
  auto scaled = TGeoCurve::Create(&m);
  scaled->Closed = false;
  scaled->BeginUpdate(0.0001f);
  scaled->AddWorldConic(s, ctrl, e, 0.7f, known);
  scaled->EndUpdate();
  // The points were given in world coordinates, so halving them into local space and scaling them
  // back leaves the world length as before.
  EXPECT_FLOAT_EQ(scaled->GetContour(0)->GetLength(), measuredLength);
}

TEST(GeoCurveBuild, OnePointCurvesAndContoursHaveNoContours) {
  auto c = TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  c->AddPoint({1, 1});
  c->EndUpdate();
  // The single point is kept in the point list, although it forms no contour and adds nothing to
  // the bounds.
  EXPECT_EQ(c->GetPointCount(), 1);
  EXPECT_EQ(c->GetContourCount(), 0);
  EXPECT_EQ(c->GetBounds(), kEmptyCurveBounds);

  // A one-point contour between two real ones is dropped; the others stay.
  auto d = TGeoCurve::Create();
  d->BeginUpdate(0.0001f);
  d->AddRect({0, 0, 1, 1});
  d->AddPoint({5, 5});
  d->EndContour(false);
  d->AddRect({2, 2, 3, 3});
  d->EndUpdate();
  ASSERT_EQ(d->GetContourCount(), 2);
  EXPECT_EQ(d->GetContour(0)->LastIndex, 3);
  // The dropped contour's point still occupies index 4 between the rectangles, so contour indices
  // need not be adjacent. Code that walks the points must go by FirstIndex and LastIndex.
  EXPECT_EQ(d->GetContour(1)->FirstIndex, 5);
}

TEST(GeoCurveBuild, ClosedContourEndingWithAControlPointClosesWithAConic) {
  auto c = TGeoCurve::Create();
  c->Closed = false;
  c->BeginUpdate(0.0001f);
  c->AddPoint({0, 0});
  c->AddPoint({10, 0});
  c->AddControlPoint({10, 10}, kCos45);
  c->EndContour(true);
  c->EndUpdate();
  const TGeoContour& contour = *c->GetContour(0);
  EXPECT_TRUE(contour.IsClosed());
  EXPECT_FALSE(contour.HasClosingLine());
  TPoint2D s, ctl, e;
  float w;
  // GetConic takes the index of the control point, here the last one; its end wraps round to the
  // contour's first point.
  ASSERT_TRUE(contour.GetConic(2, s, ctl, e, w));
  EXPECT_EQ(s, (TPoint2D{10, 0}));
  EXPECT_EQ(e, (TPoint2D{0, 0}));
  EXPECT_NEAR(w, kCos45, 1e-4f);
}

TEST(GeoCurveBuild, AddsWithoutABracketOrContourFailAssertions) {
  auto c = TGeoCurve::Create();
  // Points are accepted only between BeginUpdate and EndUpdate; an add outside throws instead of
  // starting a bracket by itself.
  EXPECT_THROW(c->AddPoint({0, 0}), EAssertionFailed);
  EXPECT_THROW(c->AddSmoothPoint({0, 0}), EAssertionFailed);
  EXPECT_THROW(c->AddControlPoint({0, 0}, 1), EAssertionFailed);
  EXPECT_THROW(c->AddConic({0, 0}, {1, 0}, {1, 1}, 1), EAssertionFailed);
  EXPECT_THROW(c->EndContour(true), EAssertionFailed);
  auto other = CurveOfRect({0, 0, 1, 1});
  EXPECT_THROW(c->AddContour(*other->GetContour(0), nullptr), EAssertionFailed);
  c->BeginUpdate(0.0001f);
  // A control point needs a point before it to start its conic, so it cannot open a contour.
  EXPECT_THROW(c->AddControlPoint({0, 0}, 1), EAssertionFailed);  // no open contour
  c->EndUpdate();
  // None of the failed calls may leave a point behind.
  EXPECT_EQ(c->GetPointCount(), 0);
}

TEST(GeoCurveBuild, GetConicOnAnOnCurvePointFailsAnAssertion) {
  auto c = CurveOfCircle({0, 0}, 1);
  TPoint2D s, ctl, e;
  float w;
  // Index 0 is an on-curve point and has no conic of its own.
  EXPECT_THROW(c->GetContour(0)->GetConic(0, s, ctl, e, w), EAssertionFailed);
}

TEST(GeoCurveBuild, ChangedClosedFlagIsCaughtByIsClosed) {
  auto c = CurveOfRect({0, 0, 1, 1});
  // Closedness is held twice, in the contour and as a flag on its first point. Changing one alone
  // breaks the rule that both agree, which IsClosed asserts. The complement is computed as int,
  // hence the cast.
  c->GetPointEntry(0)->Flags &= static_cast<uint8_t>(~kCurvePtClosed);
  EXPECT_THROW(c->GetContour(0)->IsClosed(), EAssertionFailed);
}

TEST(GeoCurveBuild, NestedBracketsCommitOnceAtTheOutermostEnd) {
  auto c = TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  // A tolerance of 5 would merge the two points below, which are 1 apart; that both survive shows
  // the outer tolerance stays in force.
  c->BeginUpdate(5);  // inner tolerance is ignored
  c->AddPoint({0, 0});
  c->AddPoint({1, 0});
  c->EndUpdate();
  // Points gathered in a bracket do not show in the curve until the outermost EndUpdate commits
  // them.
  EXPECT_EQ(c->GetPointCount(), 0);
  EXPECT_TRUE(c->IsUpdating());
  c->EndUpdate();
  EXPECT_EQ(c->GetPointCount(), 2);
  c->EndUpdate();  // unbalanced: no effect
  EXPECT_FALSE(c->IsUpdating());
}

TEST(GeoCurveBuild, BuildingOnAppendsToTheExistingPoints) {
  auto c = CurveOfRect({0, 0, 1, 1});
  c->BeginUpdate(0.0001f);
  c->AddRect({2, 2, 3, 3});
  c->EndUpdate();
  EXPECT_EQ(c->GetPointCount(), 8);
  EXPECT_EQ(c->GetContourCount(), 2);
  ExpectRectNear(c->GetBounds(), {0, 0, 3, 3}, 0);
}

TEST(GeoCurveBuild, SmoothFlagsMarkPointsWhereTangentsRunOn) {
  auto c = TGeoCurve::Create();
  c->Closed = false;
  c->BeginUpdate(0.0001f);
  c->AddPoint({-10, 0});
  c->AddPoint({0, 0});  // the line runs on into the conic
  c->AddControlPoint({10, 0}, 1);
  c->AddPoint({10, 10});  // the conic turns into the next line
  c->AddPoint({20, 10});
  c->EndUpdate();
  // The line arrives along +X and the conic leaves towards its control point (10, 0), also along
  // +X, so the tangents agree. At entry 3 the conic arrives along +Y and the line leaves along +X,
  // a corner.
  EXPECT_TRUE(c->GetPointEntry(1)->Flags & kCurvePtSmooth);
  EXPECT_FALSE(c->GetPointEntry(3)->Flags & kCurvePtSmooth);
}

TEST(GeoCurveBuild, WorldAddsGoThroughTheInverseMatrix) {
  // World is 2 * local + (100, 0), so the world corner (120, 20) is stored as (10, 10). GetBounds
  // maps back to world, GetLocalBounds does not.
  const TAffineMatrix m = test::ScaleBy(2, 2, 100, 0);
  auto c = TGeoCurve::Create(&m);
  c->BeginUpdate(0.0001f);
  c->AddWorldRect({100, 0, 120, 20});
  c->EndUpdate();
  EXPECT_EQ(c->GetPointEntry(2)->Pt(), (TPoint2D{10, 10}));
  ExpectRectNear(c->GetBounds(), {100, 0, 120, 20}, 1e-5f);
  ExpectRectNear(c->GetLocalBounds(), {0, 0, 10, 10}, 0);
}

TEST(GeoCurveBuild, SplineAndSegmentListsBecomeContours) {
  TQRSplineList splines;
  splines.emplace_back(TPoint2D{0, 0}, TPoint2D{5, 0}, TPoint2D{10, 0}, 0.0f);  // line
  splines.emplace_back(TPoint2D{10, 0}, TPoint2D{20, 0}, TPoint2D{20, 10}, 1.0f);
  splines.emplace_back(TPoint2D{20, 10}, TPoint2D{15, 15}, TPoint2D{10, 20}, 0.005f);  // too light: a line
  TQRSegmentList segments;
  segments.push_back(TQRSegment::CreateLine({0, 30}, {10, 30}, 0));
  segments.push_back(TQRSegment::CreateConic({10, 30}, {20, 30}, {20, 40}, 0, kCos45));

  const TAffineMatrix m = test::Translation(0, 100);
  auto c = TGeoCurve::Create(&m);
  c->BeginUpdate(0.0001f);
  c->AddSplineList(splines, true, true);
  c->AddWorldSegmentList(segments, true, false);
  c->EndUpdate();
  ASSERT_EQ(c->GetContourCount(), 2);
  // The first list gives (0, 0), (10, 0), a control point, (20, 10) and (10, 20): joints shared by
  // neighbouring pieces are stored once. The segments give three on-curve points and one control
  // point.
  EXPECT_EQ(c->GetPointCount(), 5 + 4);
  // The last argument of each list call decides whether its contour is closed.
  EXPECT_TRUE(c->GetContour(0)->Closed);
  EXPECT_FALSE(c->GetContour(1)->Closed);
  // World segments go through the inverse of the translation by (0, 100), so y = 30 is stored as
  // -70; the spline list above is taken as local.
  EXPECT_EQ(c->GetPointEntry(5)->Pt(), (TPoint2D{0, -70}));
  EXPECT_TRUE(c->GetPointEntry(7)->IsControl());
}

TEST(GeoCurveBuild, CubicInputBecomesConicsWithinTolerance) {
  auto c = TGeoCurve::Create();
  c->Closed = false;
  c->BeginUpdate(0.0001f);
  c->AddCubicBezier(test::CircleArcCubic(0, test::kPi / 2, 100), 0.01f);
  c->EndUpdate();
  const TGeoContour& contour = *c->GetContour(0);
  // Points are taken at equal steps of length, not of the parameter, so the samples spread evenly
  // over the arc however many conics the cubic was split into.
  for (int i = 0; i <= 50; ++i) {
    TPoint2D p, t;
    contour.GetPointAt(contour.GetParamAtLength(contour.GetLength() * i / 50), p, t);
    EXPECT_NEAR(std::hypot(p.X, p.Y), 100, 0.05f) << i;
  }
  // A quarter of a circle of radius 100 is 50π long, about 157.08.
  EXPECT_NEAR(contour.GetLength(), 50 * test::kPi, 0.05f);

  // A raised quadratic is one parabola.
  auto q = TGeoCurve::Create();
  q->BeginUpdate(0.0001f);
  TCubicBezier b;
  BezierFromQuadratic({0, 0}, {10, 20}, {20, 0}, b);
  q->AddCubicBezier(b, 0.01f);
  q->EndUpdate();
  // A cubic raised from a quadratic needs no fitting: it gives back its one control point, with
  // weight 1 stored as 16384.
  ASSERT_EQ(q->GetPointCount(), 3);
  EXPECT_EQ(q->GetPointEntry(1)->Pt(), (TPoint2D{10, 20}));
  EXPECT_EQ(q->GetPointEntry(1)->GetWeightCode(), 16384);
}

TEST(GeoCurveBuild, ContoursCopyThroughAMap) {
  auto source = CurveOfCircle({0, 0}, 1);
  const TRef<IMatrix> shift = AffineToIMatrix(test::Translation(10, 0));
  auto c = TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  c->AddCurve(source.get(), shift.get());
  // A null curve adds nothing, so the contour count below stays at two.
  c->AddCurve(nullptr, nullptr);
  c->AddContour(*source->GetContour(0), nullptr);
  c->EndUpdate();
  ASSERT_EQ(c->GetContourCount(), 2);
  EXPECT_EQ(c->GetPointEntry(0)->Pt(), (TPoint2D{10, -1}));
  EXPECT_EQ(c->GetPointEntry(1)->GetWeightCode(), 11585);
  EXPECT_TRUE(c->GetContour(1)->Closed);
  ExpectRectNear(c->GetContour(1)->GetBounds(), {-1, -1, 1, 1}, 1e-5f);

  // Mapped adds move the points in world space, whatever this curve's matrix.
  const TAffineMatrix placed = test::ScaleBy(2, 2);
  auto d = TGeoCurve::Create(&placed);
  d->BeginUpdate(0.0001f);
  d->AddCurveMapped(source.get(), shift.get());
  d->EndUpdate();
  // The circle's points count as local to d: its matrix takes x = -1 to -2, and the shift of 10
  // then gives 8. Shifting before scaling would have given 2 * (-1 + 10) = 18.
  ExpectRectNear(d->GetBounds(), {8, -2, 12, 2}, 1e-5f);
}

TEST(GeoCurveBuild, AppendPointsOutsideABracketRebuildsAtOnce) {
  auto c = CurveOfRect({0, 0, 1, 1});
  const TAffineMatrix shift = test::Translation(5, 0);
  // Source and target are the same curve, so AppendPoints must cope with its input growing: just
  // the four original points are appended, moved by 5.
  c->AppendPoints(*c, &shift);
  EXPECT_EQ(c->GetPointCount(), 8);
  EXPECT_EQ(c->GetContourCount(), 2);
  ExpectRectNear(c->GetBounds(), {0, 0, 6, 1}, 0);
}

// Taking a built curve's contours over with their measurements gives the
// curve that appending its points and measuring them again gives.
TEST(GeoCurveBuild, AppendMeasuredMatchesAppendingThePoints) {
  auto part = TGeoCurve::Create();
  // The part mixes a rectangle, a circle and an open line, so straight, conic and open contours
  // are all taken over.
  part->BeginUpdate(0.0001f);
  part->AddRect({3, 3, 5, 4});
  part->AddCircle({10, 10}, 2);
  part->AddPoint({0, 20});
  part->AddPoint({4, 22});
  part->EndContour(false);
  part->EndUpdate();
  auto measured = CurveOfRect({0, 0, 1, 1});
  auto rebuilt = CurveOfRect({0, 0, 1, 1});
  measured->AppendMeasured(*part);
  rebuilt->AppendPoints(*part, nullptr);
  ASSERT_EQ(measured->GetPoints(), rebuilt->GetPoints());
  ASSERT_EQ(measured->GetContourCount(), rebuilt->GetContourCount());
  for (int32_t i = 0; i < rebuilt->GetContourCount(); ++i) {
    const TGeoContour& a = *measured->GetContour(i);
    const TGeoContour& b = *rebuilt->GetContour(i);
    // Contours taken over must point to their new curve and be renumbered behind the ones already
    // there, and their point indices must move up by the points already present.
    EXPECT_EQ(a.Curve, measured.get());
    EXPECT_EQ(a.ListIndex, i);
    EXPECT_EQ(std::tie(a.FirstIndex, a.LastIndex, a.Closed), std::tie(b.FirstIndex, b.LastIndex, b.Closed));
    // Exact equality, not nearness: copied measurements have to match freshly computed ones bit
    // for bit, since either way of building may be used for the same curve.
    EXPECT_EQ(a.GetBounds(), b.GetBounds());
    EXPECT_EQ(a.GetHullBounds(), b.GetHullBounds());
    EXPECT_EQ(a.GetArea(), b.GetArea());
    EXPECT_EQ(a.GetLength(), b.GetLength());
  }
  EXPECT_EQ(measured->GetBounds(), rebuilt->GetBounds());
  EXPECT_EQ(measured->GetPointsHash(), rebuilt->GetPointsHash());
}

// ---- Contours measured as they end ----------------------------------------------------

// Random contours on a small grid of integer points, zeros of either sign
// among them, so that points repeat, close onto their starts and line up:
// lines, conics, smooth points and control points in a row, contours ended
// closed, open or run on into the next. With Corners, only points on the
// curve (smooth ones among them): contours of straight pieces only.
void AddGridContours(TGeoCurve& c, uint32_t seed, bool corners = false) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> coord(-2, 2);
  std::uniform_int_distribution<int> contours(1, 6);
  std::uniform_int_distribution<int> pieces(0, 6);
  std::uniform_int_distribution<int> kind(0, 5);
  auto nextKind = [&] {
    const int k = kind(rng);
    // With corners, kinds 2 to 5 are folded onto 0 and 3, so 2 becomes 0 and 5 becomes 3: plain
    // and smooth points remain, conics and control points do not occur. One number is drawn either
    // way.
    return corners && k > 1 ? 3 * (k % 2) : k;
  };
  const float weights[] = {1, 0.5f, 2, 0};
  auto point = [&] {
    auto one = [&] {
      const int v = coord(rng);
      // 0.0f and -0.0f compare equal but differ in their bits, so a shortcut that swaps one for
      // the other shows up in a bitwise comparison.
      return v == 0 && rng() % 2 ? -0.0f : static_cast<float>(v);
    };
    const float x = one();
    return TPoint2D{x, one()};
  };
  // Tracks whether the curve has an open contour, because AddControlPoint asserts without one.
  bool open = false;
  for (int k = contours(rng); k > 0; --k) {
    for (int n = pieces(rng); n > 0; --n) {
      switch (nextKind()) {
        case 0:
        case 1:
          c.AddPoint(point());
          open = true;
          break;
        case 2:
          // Conics may draw weight 0 and then go in as lines; the control points below draw from
          // the first three weights and are never 0.
          c.AddConic(point(), point(), point(), weights[rng() % 4]);
          open = true;
          break;
        case 3:
          c.AddSmoothPoint(point());
          open = true;
          break;
        default:
          if (open) c.AddControlPoint(point(), weights[rng() % 3]);
      }
    }
    switch (rng() % 3) {
      case 0:
        c.EndContour(true);
        open = false;
        break;
      case 1:
        c.EndContour(false);
        open = false;
        break;
      default:
        // The contour is left running, so the next round's points continue it; after the last
        // round EndUpdate ends it.
        break;
    }
  }
}

// A curve built with its contours measured as they end is the curve the
// ordinary bracket builds, to every bit of every measurement, whatever the
// build does in the bracket: where the contours do not end one after
// another, Closed changes or the curve has points, the commit measures.
TEST(GeoCurveBuild, ContoursMeasuredAsTheyEndMatchTheCommitsMeasurements) {
  const float nan = std::nanf("");
  auto other = CurveOfCircle({1, 1}, 2);
  // Unequal factors and a mirrored Y axis, so lengths do not simply scale and the sense of turning
  // reverses.
  const TAffineMatrix scale = test::ScaleBy(2, -3, 1, 0);
  struct TCase {
    const char* Name;
    std::function<void(TGeoCurve&)> Build;
    // Points to a matrix that must outlive the case list; null means the curve gets none.
    const TAffineMatrix* Matrix = nullptr;
    bool Closed = true;
    bool HasPoints = false;
  };
  std::vector<TCase> cases = {
      {"rect, circle and open polyline",
       [](TGeoCurve& c) {
         c.AddRect({0, 0, 2, 1});
         c.AddCircle({5, 5}, 2);
         c.AddPoint({0, 9});
         c.AddPoint({3, 7});
       }},
      {"known conic lengths",
       [](TGeoCurve& c) {
         // 7.5 is more than this conic could measure, as its control polygon is only about 2.83
         // long, so a build that measured it instead of taking the given value would differ.
         c.AddWorldConic({0, 0}, {1, 1}, {2, 0}, 1, 7.5f);
         c.AddWorldConic({2, 0}, {3, -1}, {4, 0}, 1, 2.25f);
         c.EndContour(true);
       }},
      {"a point that is no number",
       [nan](TGeoCurve& c) {
         // Comparisons with NaN are false, so tolerance and bounds checks may take unusual
         // branches; both builds have to take the same ones.
         c.AddPoint({0, 0});
         c.AddPoint({nan, 1});
         c.AddPoint({1, 1});
         c.EndContour(true);
       }},
      {"Closed cleared in the bracket",
       [](TGeoCurve& c) {
         // The setting changes between two contours, so what was measured for the first was
         // measured under the old value.
         c.AddPoint({0, 0});
         c.AddPoint({2, 0});
         c.AddPoint({2, 1});
         c.EndContour(false);
         c.Closed = false;
         c.AddPoint({0, 5});
         c.AddPoint({3, 5});
         c.AddPoint({3, 7});
         c.EndContour(false);
       }},
      {"points appended in the bracket",
       [&other](TGeoCurve& c) {
         c.AddRect({0, 0, 2, 1});
         c.AppendPoints(*other, nullptr);
         c.AddRect({4, 0, 5, 1});
       }},
      {"a contour copied in",
       [&other](TGeoCurve& c) {
         // The contour is deliberately left open when the copy starts, so the copied one does not
         // simply follow a finished one.
         c.AddPoint({0, 0});
         c.AddPoint({1, 0});
         c.AddContour(*other->GetContour(0), nullptr);
         c.AddRect({4, 0, 5, 1});
       }},
      {"the matrix set in the bracket",
       [&scale](TGeoCurve& c) {
         // The first rectangle has already ended when the matrix arrives, so world measurements
         // taken for it no longer hold.
         c.AddRect({0, 0, 2, 1});
         c.SetMatrix(scale);
         c.AddRect({4, 0, 5, 1});
       }},
      {"a nested bracket",
       [](TGeoCurve& c) {
         c.AddRect({0, 0, 2, 1});
         // The inner bracket ends between contours and must neither commit nor bring in its own
         // tolerance.
         c.BeginUpdate(0.5f);
         c.AddRect({4, 0, 5, 1});
         c.EndUpdate();
         c.AddCircle({5, 5}, 2);
       }},
  };
  cases.push_back({"under a matrix", [](TGeoCurve& c) { AddGridContours(c, 7); }, &scale});
  cases.push_back({"the matrix cleared in the bracket",
                   [](TGeoCurve& c) {
                     c.AddRect({0, 0, 2, 1});
                     c.SetMatrix(TAffineMatrix{});
                     c.AddRect({4, 0, 5, 1});
                   },
                   &scale});
  cases.push_back({"open contours", [](TGeoCurve& c) { AddGridContours(c, 8); }, nullptr, false});
  cases.push_back({"on a curve with points", [](TGeoCurve& c) { AddGridContours(c, 9); }, nullptr, true, true});
  // The seed is captured by value because the functions run after this loop has ended. Multiples
  // of five build with Closed off.
  for (uint32_t seed = 1; seed <= 300; ++seed)
    cases.push_back({"grid", [seed](TGeoCurve& c) { AddGridContours(c, seed); }, nullptr, seed % 5 != 0});
  for (uint32_t seed = 1; seed <= 100; ++seed)
    cases.push_back({"grid of corners", [seed](TGeoCurve& c) { AddGridContours(c, seed, true); }, nullptr,
                     seed % 5 != 0});
  for (size_t i = 0; i < cases.size(); ++i) {
    const TCase& t = cases[i];
    // The index leads back to the seed: for "grid" it is the index minus 11, for "grid of corners"
    // the index minus 311. Adding cases ahead of them shifts this.
    SCOPED_TRACE(std::string(t.Name) + " " + std::to_string(i));
    // Builds the same case either way. The random generator is seeded anew inside AddGridContours,
    // so both runs get identical input.
    auto build = [&t](bool measured) {
      auto c = TGeoCurve::Create(t.Matrix);
      c->Closed = t.Closed;
      // Existing points have to be in place before the bracket opens, since the case is about a
      // bracket that starts on a filled curve.
      if (t.HasPoints) c->AppendPoints(*CurveOfRect({-3, -3, -1, -1}), nullptr);
      // The tolerance of 0.25 is below the grid step of 1, so on the grid only coinciding points
      // are merged.
      if (measured)
        c->BeginMeasuredUpdate(0.25f, 4, 2);
      else
        c->BeginUpdate(0.25f);
      t.Build(*c);
      c->EndUpdate();
      return c;
    };
    test::ExpectSameCurve(*build(true), *build(false));
  }
}

}  // namespace
}  // namespace zn
