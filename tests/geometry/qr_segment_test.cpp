/*
 * Checks TQRSegment, a piece that is either a straight line or a conic with one weighted control
 * point. Set-up picks the form from the tolerance and weight and fills the derived fields, such as
 * the bounds and implicit coefficients; a direct write to a control point needs UpdateCaches to
 * bring them back in step. Many cases use quarter circles about the origin, so the expected
 * lengths, curvatures and distances follow from the radius. Evaluation, splitting and proximity
 * are tried on lines as well as conics.
 */
#include "geometry/segment/qr_segment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/assertion.h"
#include "geometry/conic/conic_proximity.h"
#include "geometry/segment_test_helpers.h"

namespace zn {
namespace {

using test::ArcSegment;
using test::CirclePt;
using test::ExpectPointNear;
using test::kCos45;
using test::kPi;

struct TSetUpCase {
  const char* Label;
  TPoint2D Start, Ctrl, End;
  float Tol, Weight;
  bool ExpectLine;
};

TEST(QRSegmentSetUp, DegenerateOrFlatConicsBecomeLines) {
  // The rows sit near the limits. With Tol 0.1, 10 Tol is 1, and the control point (100.5, 0.8)
  // lies sqrt(0.25 + 0.64) = 0.94 from the end, so the conic becomes a line. The grid rows bracket
  // another limit: 100 units off the chord is far beyond 10 Tol = 10 and still counts as flat.
  // With Tol 0 a weight of 1e-6 survives, but a control point exactly on the start still gives a
  // line.
  const TSetUpCase cases[] = {
      {"zero weight", {0, 0}, {50, 50}, {100, 0}, 0.1f, 0, true},
      {"control on the start", {0, 0}, {0, 0}, {100, 0}, 0, 1, true},
      {"control within 10 Tol of the end", {0, 0}, {100.5f, 0.8f}, {100, 0}, 0.1f, 1, true},
      {"grid: control 100 units off the chord", {0, 0}, {5000, 100}, {10000, 0}, 1, 1, true},
      {"grid: control 200 units off the chord", {0, 0}, {5000, 200}, {10000, 0}, 1, 1, false},
      {"midpoint along the chord", {0, 0}, {50, 0.3f}, {100, 0}, 0.001f, 1, true},
      {"control within 10 Tol of the chord", {0, 0}, {20, 0.9f}, {30, 0}, 0.1f, 0.5f, true},
      {"bent enough", {0, 0}, {50, 1}, {100, 0}, 0.001f, 1, false},
      {"Tol 0 keeps any bend", {0, 0}, {50, 0.001f}, {100, 0}, 0, 1, false},
      {"Tol 0 keeps a tiny weight", {0, 0}, {50, 50}, {100, 0}, 0, 1e-6f, false},
  };
  for (const TSetUpCase& c : cases) {
    const TQRSegment s(c.Start, c.Ctrl, c.End, c.Tol, c.Weight);
    EXPECT_EQ(s.IsLine, c.ExpectLine) << c.Label;
    if (c.ExpectLine) {
      // A line has one normal form, weight 0 and the control point at the chord's midpoint,
      // whatever was passed in.
      EXPECT_EQ(s.Weight, 0) << c.Label;
      EXPECT_EQ(s.CtrlPt, VecLerp(c.Start, c.End, 0.5f)) << c.Label;
    } else {
      EXPECT_EQ(s.Weight, c.Weight) << c.Label;
      EXPECT_EQ(s.CtrlPt, c.Ctrl) << c.Label;
    }
  }
}

TEST(QRSegmentSetUp, TinyDependsOnTheTolerance) {
  TQRSegment s({0, 0}, {0.5f, 0.5f}, 1);
  EXPECT_TRUE(s.IsTiny);
  // The result is not the line flag, since SetLine gives false here: the same segment is tiny at
  // Tol 1 but not at Tol 0.
  EXPECT_FALSE(s.SetLine({0, 0}, {0.5f, 0.5f}, 0));
  EXPECT_TRUE(s.SetConic({0, 0}, {0.5f, 0}, {0.5f, 0.5f}, 1, 1));  // flat at Tol 1 too
  EXPECT_TRUE(s.IsLine);
  EXPECT_FALSE(s.SetConic({0, 0}, {0.5f, 0}, {0.5f, 0.5f}, 0, 1));
  EXPECT_FALSE(s.IsLine);
  EXPECT_TRUE(s.SetPoint({3, 4}));
  EXPECT_EQ(s.EndPt, (TPoint2D{3, 4}));
}

TEST(QRSegmentSetUp, CachesAreFilledAtSetUp) {
  const TQRSegment line({1, 2}, {4, -2}, 0);
  EXPECT_EQ(line.Bounds, (TRect2D{1, -2, 4, 2}));
  EXPECT_EQ(line.ImplicitA, 0);
  // For a line these hold the differences of the ends: 4 - 1 = 3 and -2 - 2 = -4.
  EXPECT_EQ(line.ImplicitD, 3);
  EXPECT_EQ(line.ImplicitE, -4);

  TQRSegment conic({0, 0}, {10, 10}, {20, 0}, 0, 0.5f);
  // Bounds encloses the control point, not just the curve: the apex at weight 0.5 is only 10 * 0.5
  // / 1.5 = 3.33 high, yet the box reaches 10.
  EXPECT_EQ(conic.Bounds, (TRect2D{0, 0, 20, 10}));
  const TConicImplicit q = ConicImplicit({0, 0}, {10, 10}, {20, 0}, 0.5f);
  EXPECT_EQ(conic.ImplicitA, q.A);
  EXPECT_EQ(conic.ImplicitE, q.E);
  EXPECT_NEAR(conic.GetTurnAngle(), -kPi / 2, 1e-6f);
  // A new weight takes effect at once: readers never fill a cache.
  conic.SetWeight(2);
  const TConicImplicit q2 = ConicImplicit({0, 0}, {10, 10}, {20, 0}, 2);
  EXPECT_EQ(conic.ImplicitB, q2.B);
  EXPECT_EQ(conic.ImplicitC, q2.C);
  EXPECT_TRUE(conic.IsPointNear(conic.PointAt(0.3f), 1e-3f));
}

TEST(QRSegmentSetUp, BookkeepingStartValuesAndCopies) {
  TQRSegment s({0, 0}, {10, 10}, {20, 0}, 0, 0.5f);
  EXPECT_EQ(s.SourceIndex, -1);
  EXPECT_EQ(s.UserInt3, -1);
  EXPECT_EQ(s.StartRef, -1);
  EXPECT_EQ(s.EndRef, -1);
  EXPECT_EQ(s.UserValue, 1.0f);
  EXPECT_EQ(s.Marker + s.UserInt1 + s.UserInt2 + s.OverlapCount, 0);
  EXPECT_EQ(s.Next, nullptr);

  TQRSegment other({0, 0}, {1, 1}, 0);
  // Both links are set so that the null links expected of the clone show that they are not copied
  // with the other fields.
  s.Next = s.Prev = &other;
  s.SourceIndex = 3;
  s.Marker = 4;
  s.UserInt2 = 5;
  s.OverlapCount = 6;
  s.EndRef = 7;
  s.UserValue = 0.25f;
  const TQRSegmentPtr clone = s.Clone();
  EXPECT_FALSE(clone->IsLine);
  EXPECT_EQ(clone->CtrlPt, s.CtrlPt);
  EXPECT_EQ(clone->Weight, s.Weight);
  EXPECT_EQ(clone->Bounds, s.Bounds);
  EXPECT_EQ(clone->ImplicitC, s.ImplicitC);
  EXPECT_EQ(clone->SourceIndex, 3);
  EXPECT_EQ(clone->Marker, 4);
  EXPECT_EQ(clone->UserInt2, 5);
  EXPECT_EQ(clone->OverlapCount, 6);
  EXPECT_EQ(clone->EndRef, 7);
  EXPECT_EQ(clone->UserValue, 0.25f);
  EXPECT_EQ(clone->Next, nullptr);
  EXPECT_EQ(clone->Prev, nullptr);

  // The form is chosen afresh: the control point is 10 off the chord and 10 Tol is now 1000.
  // Unlike Clone, this copy keeps Marker but puts SourceIndex and OverlapCount back to their start
  // values.
  const TQRSegmentPtr copy = s.CopyWithTol(100);  // flat at that tolerance
  EXPECT_TRUE(copy->IsLine);
  EXPECT_EQ(copy->Marker, 4);
  EXPECT_EQ(copy->SourceIndex, -1);
  EXPECT_EQ(copy->OverlapCount, 0);
}

// Reversing swaps the two ends and the two links but leaves the control point alone, so the turn
// changes sign and a second call restores the segment exactly. Next and Prev get different
// neighbours so that a missed swap shows.
TEST(QRSegmentSetUp, ReverseTwiceRestoresAndSwapsLinks) {
  TQRSegment a({0, 0}, {1, 0}, 0), b({0, 0}, {1, 0}, 0);
  const TQRSegmentPtr arc = ArcSegment(0, kPi / 2, 1000);
  TQRSegment& s = *arc;
  const TPoint2D start = s.StartPt, ctrl = s.CtrlPt, end = s.EndPt;
  s.Next = &a;
  s.Prev = &b;
  s.Reverse();
  EXPECT_EQ(s.StartPt, end);
  EXPECT_EQ(s.EndPt, start);
  EXPECT_EQ(s.Next, &b);
  EXPECT_EQ(s.Prev, &a);
  EXPECT_NEAR(s.GetTurnAngle(), -kPi / 2, 1e-6f);
  s.Reverse();
  EXPECT_EQ(s.StartPt, start);
  EXPECT_EQ(s.CtrlPt, ctrl);
  EXPECT_EQ(s.EndPt, end);
  EXPECT_EQ(s.Next, &a);

  const TQRSegmentPtr rev = s.ReversedCopy();
  EXPECT_EQ(rev->StartPt, end);
  EXPECT_EQ(rev->Weight, s.Weight);
  EXPECT_EQ(rev->Next, nullptr);
  TQRSegment line({1, 2}, {3, 4}, 0);
  line.Reverse();
  EXPECT_EQ(line.StartPt, (TPoint2D{3, 4}));
}

TEST(QRSegmentSetUp, MovingAnEndKeepsAConicUnlessTheMoveOutgrowsTheLeg) {
  const TPoint2D s{0, 0}, c{1000, 1000}, e{2000, 0};
  TQRSegment seg(s, c, e, 1, 0.8f);
  // The last argument is a ratio: the conic survives while its control leg is longer than the move
  // times that ratio. Here the leg is 1000 + 1000 = 2000 and the move 10 * 1.
  seg.MoveStart(10, 0, 1);
  EXPECT_FALSE(seg.IsLine);
  EXPECT_EQ(seg.StartPt, (TPoint2D{10, 0}));
  EXPECT_EQ(seg.CtrlPt, c);
  // A leg of 1990 (1-norm) against a move of 10 times the ratio 200.
  seg.MoveStart(0, 0, 200);
  EXPECT_TRUE(seg.IsLine);
  EXPECT_EQ(seg.StartPt, s);

  seg.SetConic(s, c, e, 1, 0.8f);
  seg.MoveEnd(2000, 50, 1);
  EXPECT_FALSE(seg.IsLine);
  EXPECT_EQ(seg.EndPt, (TPoint2D{2000, 50}));
  // The leg is now 1000 + 950 = 1950, less than 50 * 100 = 5000, so the conic is given up. The
  // next move finds a line, which simply takes the new end.
  seg.MoveEnd(2000, 0, 100);
  EXPECT_TRUE(seg.IsLine);
  seg.MoveEnd(3000, 0, 0);
  EXPECT_EQ(seg.EndPt, (TPoint2D{3000, 0}));
}

TEST(QRSegmentGrid, SnapRoundsHalvesToEvenAndRoundTripsWithinAStep) {
  // Over a square of the grid's own size the factor is 1.
  TQRSegment line({2.5f, 3.5f}, {100.5f, 7}, 0);
  // The width equals the grid size, so the coordinates show the bare rounding: 2.5 goes to 2, 3.5
  // to 4 and 100.5 to 100.
  EXPECT_EQ(line.SnapToGrid({0, 0, 16777216, 100}), 1.0f);
  EXPECT_EQ(line.StartPt, (TPoint2D{2, 4}));
  EXPECT_EQ(line.EndPt, (TPoint2D{100, 7}));

  const TRect2D r{-40, 10, 160, 60};  // 200 wide
  const TQRSegmentPtr arc = ArcSegment(0.3f, 2, 40, {60, 35});
  TQRSegment& s = *arc;
  const TPoint2D pts[3] = {s.StartPt, s.CtrlPt, s.EndPt};
  const float k = s.SnapToGrid(r);
  EXPECT_FLOAT_EQ(k, 16777216.0f / 200);
  EXPECT_FALSE(s.IsLine);
  EXPECT_EQ(s.StartPt.X, std::nearbyint(s.StartPt.X));
  EXPECT_FALSE(s.SnapFromGrid(r));
  const TPoint2D back[3] = {s.StartPt, s.CtrlPt, s.EndPt};
  // Rounding moves a coordinate by at most half a grid step. One step is 1 / k = 200 / 16777216,
  // about 0.000012, which leaves room for float error.
  for (int i = 0; i < 3; ++i) ExpectPointNear(back[i], pts[i], 1 / k);
}

// ---- Evaluation -------------------------------------------------------------------

TEST(QRSegmentEvaluation, PointsTangentsAndCurvatureOfAnArc) {
  const TQRSegmentPtr arc = ArcSegment(0, kPi / 2, 100);
  const TQRSegment& s = *arc;
  // The weight of a circular arc is the cosine of half its turn, here 45 degrees. That makes the
  // conic an exact circle and lets the checks below rely on the radius.
  EXPECT_FLOAT_EQ(s.Weight, kCos45);
  EXPECT_EQ(s.PointAt(0), s.StartPt);
  EXPECT_EQ(s.PointAt(1), s.EndPt);
  ExpectPointNear(s.PointAt(0.5f), CirclePt(kPi / 4, 100), 1e-4f);
  EXPECT_NEAR(s.CurvatureAt(0.3f), 0.01f, 1e-6f);
  EXPECT_EQ(s.GetStartTangent(), VecSub(s.CtrlPt, s.StartPt));
  EXPECT_EQ(s.GetEndTangent(), VecSub(s.EndPt, s.CtrlPt));
  EXPECT_EQ(s.GetStartTangentTarget(), s.CtrlPt);
  EXPECT_EQ(s.GetEndTangentBase(), s.CtrlPt);
  // The offset side (P'.Y, -P'.X) of a counter-clockwise arc is outwards.
  EXPECT_NEAR(VecLength(s.OffsetPointAt(0.4f, 5)), 105, 1e-3f);
  EXPECT_NEAR(VecLength(s.OffsetPointAt(0.4f, -5)), 95, 1e-3f);
  EXPECT_NEAR(s.GetTurnAngle(), kPi / 2, 1e-6f);

  const TQRSegment line({0, 0}, {3, 4}, 0);
  EXPECT_EQ(line.PointAt(0.5f), (TPoint2D{1.5f, 2}));
  EXPECT_EQ(line.DerivAt(0.2f), (TPoint2D{3, 4}));
  EXPECT_EQ(line.CurvatureAt(0.5f), 0);
  EXPECT_EQ(line.GetTurnAngle(), 0);
  EXPECT_EQ(line.GetStartTangent(), (TPoint2D{3, 4}));
  EXPECT_EQ(line.GetEndTangent(), (TPoint2D{3, 4}));
  EXPECT_EQ(line.GetStartTangentTarget(), line.EndPt);
  EXPECT_EQ(line.GetEndTangentBase(), line.StartPt);
  // The derivative (3, 4) has length 5, so the unit normal is (4, -3) / 5, and 5 times that is (4,
  // -3).
  EXPECT_EQ(line.OffsetPointAt(0, 5), (TPoint2D{4, -3}));
}

TEST(QRSegmentEvaluation, ShortControlLegsGiveTheirTangentWithoutFailing) {
  // A sub-unit conic as handed out in world millimetres.
  TQRSegment s({0, 0}, {0.01f, 0.01f}, {0.02f, 0}, 0, 1);
  ASSERT_FALSE(s.IsLine);
  EXPECT_EQ(s.GetStartTangent(), (TPoint2D{0.01f, 0.01f}));
  EXPECT_EQ(s.GetEndTangent(), VecSub(s.EndPt, s.CtrlPt));
  // A control point moved onto an end: the chord stands in for the leg.
  s.CtrlPt = s.StartPt;
  // Writing CtrlPt directly bypasses set-up, which would have made this shape a line, so the
  // derived fields must be refreshed by hand.
  s.UpdateCaches();
  EXPECT_EQ(s.GetStartTangent(), (TPoint2D{0.02f, 0}));
  EXPECT_EQ(s.GetStartTangentTarget(), s.EndPt);
  s.CtrlPt = s.EndPt;
  EXPECT_EQ(s.GetEndTangent(), (TPoint2D{0.02f, 0}));
  EXPECT_EQ(s.GetEndTangentBase(), s.StartPt);
}

TEST(QRSegmentEvaluation, SplitParamBalancesTheLegsWithinLimits) {
  EXPECT_EQ(ArcSegment(0, kPi / 2, 100)->GetSplitParam(), 0.5f);
  EXPECT_EQ(TQRSegment({0, 0}, {1, 0}, 0).GetSplitParam(), 0.5f);
  // The start leg is about 0.0014 long and the end leg about 1000, so the parameter falls towards
  // 0 and is held at 0.03; the mirrored case is held at 0.97.
  const TQRSegment lopsided({0, 0}, {0.001f, 0.001f}, {1000, 0}, 0, 1);
  EXPECT_EQ(lopsided.GetSplitParam(), 0.03f);
  const TQRSegment other({0, 0}, {999.999f, 0.001f}, {1000, 0}, 0, 1);
  EXPECT_EQ(other.GetSplitParam(), 0.97f);
  const TQRSegment uneven({0, 0}, {10, 10}, {100, 0}, 0, 1);
  EXPECT_GT(uneven.GetSplitParam(), 0.03f);
  EXPECT_LT(uneven.GetSplitParam(), 0.5f);
}

TEST(QRSegmentEvaluation, LengthsAndAreas) {
  const TQRSegmentPtr arc = ArcSegment(0, kPi / 2, 100);
  EXPECT_NEAR(arc->TotalLength(), 50 * kPi, 1e-2f);
  EXPECT_NEAR(arc->LengthTo(0.5f), 25 * kPi, 1e-2f);
  EXPECT_NEAR(arc->GetLength(0.5f, 1), 25 * kPi, 1e-2f);
  const TQRSegment line({0, 0}, {30, 40}, 0);
  EXPECT_EQ(line.GetLength(0.25f, 0.75f), 25);
  // The quarter disc closed by two radii.
  const float area =
      arc->GetArea() + TQRSegment({0, 100}, {0, 0}, 0).GetArea() + TQRSegment({0, 0}, {100, 0}, 0).GetArea();
  // GetArea is a signed share of a closed outline, for a line half the cross product of its ends.
  // Both radii run through the origin and add 0, so the whole 7854 comes from the arc.
  EXPECT_NEAR(area, 2500 * kPi, 2);
  EXPECT_EQ(TQRSegment({1, 2}, {3, 5}, 0).GetArea(), (1 * 5 - 3 * 2) / 2.0f);
}

TEST(QRSegmentEvaluation, ParamForRadiusOnAFlatteningConic) {
  // A hyperbolic arc: tight at its apex, flat towards the ends.
  const TQRSegment s({-100, 0}, {0, 100}, {100, 0}, 0, 3);
  const double r0 = std::fabs(ConicRadius(s.StartPt, s.CtrlPt, s.EndPt, 0, 3));
  const double rMid = std::fabs(ConicRadius(s.StartPt, s.CtrlPt, s.EndPt, 0.5f, 3));
  ASSERT_LT(rMid, r0);
  // The radius changes continuously, so a value midway between the two must occur within [0, 0.5].
  // Targets that are not reached there, such as 10 * r0 or 0 below, give -1.
  const double target = -(r0 + rMid) / 2;  // the arc turns clockwise
  const double t = s.ParamForRadius(0, 0.5, target);
  ASSERT_GT(t, 0);
  EXPECT_NEAR(ConicRadius(s.StartPt, s.CtrlPt, s.EndPt, static_cast<float>(t), 3), target, 1e-3 * r0);
  EXPECT_EQ(s.ParamForRadius(0, 0.5, -10 * r0), -1);
  EXPECT_EQ(s.ParamForRadius(0, 0.5, 0), -1);
}

TEST(QRSegmentEvaluation, VertexParamsOfEllipseArcs) {
  double t1, t2;
  // Symmetric arc: its apex is the only vertex.
  const TQRSegment apex({-100, 0}, {0, 60}, {100, 0}, 0, 0.5f);
  EXPECT_EQ(apex.FindVertexParams(t1, t2), 1);
  EXPECT_NEAR(t1, 0.5, 1e-6);
  EXPECT_EQ(t2, -1);
  // An arc of an axis-aligned ellipse from -30 to 120 degrees passes the
  // vertices at 0 and 90 degrees.
  const test::TArcConic arc = test::CircleArcConic(-kPi / 6, 2 * kPi / 3);
  // An affine map of the control points maps the conic itself and keeps its weight, so the unit
  // circle's arc becomes an ellipse with half axes 200 and 100.
  auto stretch = [](const TPoint2D& p) { return TPoint2D{200 * p.X, 100 * p.Y}; };
  const TQRSegment ellipse(stretch(arc.P0), stretch(arc.P1), stretch(arc.P2), 0, arc.W);
  EXPECT_EQ(ellipse.FindVertexParams(t1, t2), 2);
  ASSERT_LT(t1, t2);
  ExpectPointNear(ellipse.PointAt(static_cast<float>(t1)), {200, 0}, 1e-3f);
  ExpectPointNear(ellipse.PointAt(static_cast<float>(t2)), {0, 100}, 1e-3f);
}

// ---- Splitting --------------------------------------------------------------------

TEST(QRSegmentSplitting, HalvesAndSubSegmentsLieOnTheOriginal) {
  const TQRSegmentPtr arc = ArcSegment(0.2f, 2.5f, 100);
  const TQRSegment bezier({0, 0}, {50, 80}, {100, 0}, 0, 1);
  const TQRSegment line({0, 0}, {100, 50}, 0);
  for (const TQRSegment* s : {static_cast<const TQRSegment*>(arc.get()), &bezier, &line}) {
    TQRSegmentPtr a, b;
    s->SplitAt(a, b, 0.3f, 0);
    EXPECT_EQ(a->IsLine, s->IsLine);
    EXPECT_EQ(a->StartPt, s->StartPt);
    EXPECT_EQ(b->EndPt, s->EndPt);
    EXPECT_EQ(a->EndPt, b->StartPt);
    ExpectPointNear(a->EndPt, s->PointAt(0.3f), 1e-3f);
    const TQRSegmentPtr sub = s->MakeSubSegment(0.2f, 0.7f, 0);
    ExpectPointNear(sub->StartPt, s->PointAt(0.2f), 1e-3f);
    ExpectPointNear(sub->EndPt, s->PointAt(0.7f), 1e-3f);
    for (const TQRSegment* piece : {a.get(), b.get(), sub.get()})
      for (float t : {0.25f, 0.5f, 0.8f}) {
        float d;
        // Each point is measured against the whole original, not at a matching parameter, because
        // splitting a conic changes how the parameter runs along it. Lines fit the same call, as
        // weight 0 cancels the control point.
        ConicNearestParam(s->StartPt, s->CtrlPt, s->EndPt, s->Weight, piece->PointAt(t), 0.01f, d);
        EXPECT_LT(d, 1e-5f) << t;
      }
  }
  EXPECT_EQ(bezier.MakeSubSegment(0.2f, 0.7f, 0)->Weight, 1);
  // Parallel end tangents: the part is straight.
  EXPECT_TRUE(ArcSegment(0, kPi / 2, 100)->MakeSubSegment(0.5f, 0.5f, 0)->IsLine);
}

// ---- Proximity --------------------------------------------------------------------

TEST(QRSegmentProximity, NearestParamHonoursTheDistanceLimit) {
  const TQRSegment line({0, 0}, {100, 0}, 0);
  EXPECT_EQ(line.NearestParam({25, 0}, 1), 0.25f);
  // The limit is a squared distance that must be undercut, so even a point on the line is refused
  // at 0. A distance of 20 needs 401, not 400.
  EXPECT_EQ(line.NearestParam({25, 0}, 0), -1);
  EXPECT_EQ(line.NearestParam({-10, 3}, 200), 0);
  EXPECT_EQ(line.NearestParam({50, 20}, 400), -1);  // exactly at the limit
  EXPECT_EQ(line.NearestParam({50, 20}, 401), 0.5f);

  const TQRSegmentPtr arc = ArcSegment(0, kPi / 2, 100);
  EXPECT_EQ(arc->NearestParam(arc->StartPt, 0), 0);
  // The point is 10 inside the arc, a squared distance of 100, so 101 admits it and 99 does not.
  EXPECT_NEAR(arc->NearestParam(CirclePt(kPi / 4, 90), 101), 0.5f, 1e-5f);
  EXPECT_EQ(arc->NearestParam(CirclePt(kPi / 4, 90), 99), -1);
  EXPECT_EQ(arc->NearestParam({200, -50}, 1e9f), 0);
}

TEST(QRSegmentProximity, ClassifyPointBits) {
  // Inside refers to the whole circle of radius 100, and HullSide to the control point's side of
  // the chord x + y = 100. So (40, 40), at radius 56.6 with sum 80, gets Inside alone.
  const TQRSegmentPtr arc = ArcSegment(0, kPi / 2, 100);
  struct TCase {
    TPoint2D P;
    int32_t Bits;
  } const cases[] = {
      {CirclePt(kPi / 4, 100.3f), kConicPointNear | kConicPointHullSide},
      {CirclePt(kPi / 4, 99.5f), kConicPointNear | kConicPointHullSide | kConicPointInside},
      {CirclePt(kPi / 4, 80), kConicPointHullSide | kConicPointInside},
      {CirclePt(kPi / 4, 110), kConicPointHullSide},
      {{40, 40}, kConicPointInside},      // inside the circle, below the chord
      {{-20, 150}, kConicPointHullSide},  // off the arc's end, still within the band
      {{200, 200}, kConicPointHullSide},  // beyond the apex band
      {{120, -30}, 0},                    // outside, below the chord
  };
  for (const auto& c : cases) EXPECT_EQ(arc->ClassifyPoint(c.P, 1), c.Bits) << c.P.X << ", " << c.P.Y;
  EXPECT_TRUE(arc->IsPointNear(CirclePt(1, 100.5f), 1));
  EXPECT_FALSE(arc->IsPointNear(CirclePt(1, 102), 1));

  const TQRSegment line({0, 0}, {100, 0}, 0);
  EXPECT_EQ(line.ClassifyPoint({50, 0.9f}, 1), kConicPointNear);
  // Nearness reaches round the ends of a line: this point is 0.71 from the end, while (102, 0) is
  // 2 away.
  EXPECT_EQ(line.ClassifyPoint({100.5f, 0.5f}, 1), kConicPointNear);
  EXPECT_EQ(line.ClassifyPoint({102, 0}, 1), 0);
}

TEST(QRSegmentProximity, FitsPointsWantsEveryPointNearTheArc) {
  const TQRSegmentPtr arc = ArcSegment(0, kPi / 2, 100);
  std::vector<TPoint2D> pts;
  // The points lie 0.4 outside the arc, between the two tolerances tried next, and their angles
  // stay below pi / 2, so only the distance decides.
  for (float a = 0.1f; a < 1.5f; a += 0.2f) pts.push_back(CirclePt(a, 100.4f));
  EXPECT_TRUE(arc->FitsPoints(pts, 0.5f));
  EXPECT_FALSE(arc->FitsPoints(pts, 0.3f));
  pts.push_back(CirclePt(kPi / 2 + 0.3f, 100));  // on the circle, past the arc's end
  EXPECT_FALSE(arc->FitsPoints(pts, 0.5f));
  // Coinciding ends rule out a fit whatever the points are: even an empty list is refused.
  const TQRSegment loop({0, 0}, {50, 50}, {0, 0}, 0, 1);
  EXPECT_FALSE(loop.FitsPoints({}, 1));
  const TQRSegment line({0, 0}, {100, 0}, 0);
  const TPoint2D onLine[] = {{10, 0.5f}, {90, -0.5f}};
  EXPECT_TRUE(line.FitsPoints(onLine, 1));
}

TEST(QRSegmentProximity, SameGeometryWithinTenUnits) {
  const TQRSegment line({0, 0}, {1000, 0}, 1);
  EXPECT_TRUE(line.SameGeometry(&line));
  // The limit applies to each coordinate by itself and includes 10: the start is 14.1 away and
  // still matches.
  EXPECT_TRUE(line.SameGeometry(TQRSegment::CreateLine({10, -10}, {990, 10}, 1).get()));
  EXPECT_FALSE(line.SameGeometry(TQRSegment::CreateLine({11, 0}, {1000, 0}, 1).get()));
  EXPECT_FALSE(line.SameGeometry(TQRSegment::CreateLine({1000, 0}, {0, 0}, 1).get()));
  EXPECT_FALSE(line.SameGeometry(nullptr));
  const TQRSegment conic({0, 0}, {500, 500}, {1000, 0}, 1, 1);
  EXPECT_FALSE(line.SameGeometry(&conic));
  // Control points are compared within the same limit, but weights 1 and 3 are not told apart.
  EXPECT_TRUE(conic.SameGeometry(TQRSegment::CreateConic({0, 0}, {505, 495}, {1000, 0}, 1, 3).get()));
  EXPECT_FALSE(conic.SameGeometry(TQRSegment::CreateConic({0, 0}, {511, 500}, {1000, 0}, 1, 1).get()));
}

}  // namespace
}  // namespace zn
