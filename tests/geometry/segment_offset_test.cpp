/*
 * Checks how a segment is turned into a curve parallel to it at a signed distance. A single offset
 * curve is built first and judged by a fit test; where that fails, the segment is split and the
 * resulting pieces are gathered in a list. Curves whose radius is smaller than the offset distance
 * get cusp ranges, and the stretch between the usable ranges is closed by a straight bridge. The
 * list results are checked for joined ends and for their distance from the source curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/assertion.h"
#include "geometry/segment/qr_segment.h"
#include "geometry/segment_test_helpers.h"

namespace zn {
namespace {

using test::ArcSegment;
using test::ExpectContinuous;
using test::ExpectPointNear;
using test::kPi;

constexpr float kDeg = kPi / 180;

// Every piece lies |Dist| from Seg to within Tol, sampled along each piece.
void ExpectAtOffset(const TQRSegment& seg, const TQRSegmentList& pieces, float dist, float tol) {
  for (const TQRSegmentPtr& piece : pieces)
    for (float t : {0.0f, 0.3f, 0.7f, 1.0f}) {
      const TPoint2D p = piece->PointAt(t);
      // The nearest point is searched anew for each sample, so the check measures real distance
      // and doesn't assume that both curves run at equal parameters. It compares with the absolute
      // distance, so a piece on the wrong side would pass here.
      const float u = seg.NearestParam(p, 1e12f);
      EXPECT_NEAR(std::sqrt(PtDistSqr(seg.PointAt(u), p)), std::fabs(dist), tol) << t;
    }
}

TEST(SegmentOffset, ALineOffsetsToOneParallelLineOnTheRight) {
  const TQRSegment line({0, 0}, {100, 0}, 0);
  for (float dist : {5.0f, -5.0f}) {
    const TQRSegmentList pieces = line.OffsetPieces(false, dist, 0.01f, 0);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(pieces[0]->IsLine);
    // The line runs along +X, so a distance of 5 gives Y = -5 and a distance of -5 gives Y = 5.
    EXPECT_EQ(pieces[0]->StartPt, (TPoint2D{0, -dist}));
    EXPECT_EQ(pieces[0]->EndPt, (TPoint2D{100, -dist}));
  }
  TQRSegmentPtr seg;
  float splitT = 0;
  // SplitT starts at 0, which shows that the 0.5 is written by the call.
  EXPECT_TRUE(line.MakeOffset(seg, splitT, 5, 0));
  EXPECT_EQ(splitT, 0.5f);
}

TEST(SegmentOffset, AnArcOffsetsToTheParallelArc) {
  const TQRSegmentPtr arc = ArcSegment(0, kPi / 2, 100);
  for (float dist : {5.0f, -5.0f}) {
    TQRSegmentPtr offset;
    float splitT;
    ASSERT_TRUE(arc->MakeOffset(offset, splitT, dist, 0));
    EXPECT_EQ(splitT, 0.5f);
    // A parallel arc turns through the same angle, so its weight stays the same. This arc turns
    // left, so positive distances enlarge it: 5 gives radius 105 and -5 gives 95.
    EXPECT_NEAR(offset->Weight, arc->Weight, 1e-5f);
    for (float t : {0.1f, 0.5f, 0.8f}) EXPECT_NEAR(VecLength(offset->PointAt(t)), 100 + dist, 1e-3f);
    EXPECT_TRUE(arc->OffsetFits(offset.get(), dist, 0.01f));
  }
}

TEST(SegmentOffset, OffsetFitsRejectsWhatOneConicCannotFollow) {
  const TQRSegmentPtr arc = ArcSegment(0, kPi / 2, 100);
  EXPECT_FALSE(arc->OffsetFits(nullptr, 5, 1));
  // The offset of a different arc does not follow this one.
  EXPECT_FALSE(arc->OffsetFits(ArcSegment(0, kPi / 2, 106).get(), 5, 0.5f));
  // Turning more than 157.5 degrees.
  const TQRSegmentPtr wide = ArcSegment(0, 160 * kDeg, 100);
  // The tolerance of 10 is generous on purpose in both calls, so that the turn decides: 160
  // degrees is refused and 155 is accepted.
  EXPECT_FALSE(wide->OffsetFits(wide->Offset(5, 0).get(), 5, 10));
  const TQRSegmentPtr fine = ArcSegment(0, 155 * kDeg, 100);
  EXPECT_TRUE(fine->OffsetFits(fine->Offset(5, 0).get(), 5, 10));
  // Control legs more than three times as long as each other.
  const TQRSegment lopsided({0, 0}, {5, 5}, {50, 0}, 0, 1);
  // The legs measure about 7.1 and 45.3, a ratio above six, while the turn is moderate and the
  // tolerance of 100 excludes a refusal for distance.
  EXPECT_FALSE(lopsided.OffsetFits(lopsided.Offset(1, 0).get(), 1, 100));
}

TEST(SegmentOffset, WideTurnsAreSplitBeforeOffsetting) {
  const TQRSegmentPtr wide = ArcSegment(0, 170 * kDeg, 100);
  const TQRSegmentList pieces = wide->OffsetPieces(false, 5, 0.05f, 0);
  ASSERT_GE(pieces.size(), 2u);
  ExpectContinuous(pieces, 1e-3f);
  ExpectPointNear(pieces.front()->StartPt, wide->OffsetPointAt(0, 5), 1e-3f);
  ExpectPointNear(pieces.back()->EndPt, wide->OffsetPointAt(1, 5), 1e-3f);
  ExpectAtOffset(*wide, pieces, 5, 0.05f);

  const TQRSegmentPtr small = ArcSegment(0, 30 * kDeg, 100);
  EXPECT_EQ(small->OffsetPieces(false, 5, 0.05f, 0).size(), 1u);
  // Passing true forces a split even though the 30 degree arc fits in one piece, as the call
  // before shows.
  EXPECT_EQ(small->OffsetPieces(true, 5, 0.05f, 0).size(), 2u);
}

TEST(SegmentOffset, GeneralConicsOffsetWithinTheFitTolerance) {
  // Weights below, at and above 1 cover an ellipse, a parabola and a hyperbola.
  const TQRSegment conics[] = {
      TQRSegment({0, 0}, {40, 90}, {100, 10}, 0, 0.4f),
      TQRSegment({0, 0}, {20, 60}, {100, 50}, 0, 1),
      TQRSegment({0, 0}, {50, 40}, {100, 0}, 0, 2.5f),
  };
  for (const TQRSegment& c : conics)
    for (float dist : {3.0f, -3.0f}) {
      const TQRSegmentList pieces = c.OffsetPieces(false, dist, 0.02f, 0);
      ASSERT_FALSE(pieces.empty());
      ExpectContinuous(pieces, 1e-2f);
      ExpectAtOffset(c, pieces, dist, 0.05f);
    }
}

TEST(SegmentOffset, CuspRangesOnlyWhenOffsettingInwardsPastTheRadius) {
  const TQRSegmentPtr arc = ArcSegment(0, kPi / 2, 100);  // turns left, radius 100
  float s1 = 0, e1 = 0, s2 = 0, e2 = 0;
  EXPECT_FALSE(arc->FindCuspRanges(s1, e1, 150, s2, e2));  // outwards
  // The collapsed case below also gives a sum of 4, so the return value is needed to tell the two
  // apart.
  EXPECT_EQ(s1 + e1 + s2 + e2, 4);
  EXPECT_FALSE(arc->FindCuspRanges(s1, e1, -50, s2, e2));  // inwards, within the radius
  EXPECT_EQ(s1, 0);
  EXPECT_EQ(e1, 1);

  // Inwards past every radius: the whole offset collapses into one bridge.
  EXPECT_TRUE(arc->FindCuspRanges(s1, e1, -150, s2, e2));
  EXPECT_EQ(s1 + e1 + s2 + e2, 4);
  const TQRSegmentList pieces = arc->OffsetPieces(false, -150, 0.05f, 0);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_TRUE(pieces[0]->IsLine);
  EXPECT_EQ(pieces[0]->Marker, -1);
  EXPECT_EQ(pieces[0]->StartPt, arc->OffsetPointAt(0, -150));
  EXPECT_EQ(pieces[0]->EndPt, arc->OffsetPointAt(1, -150));

  // A line breaks the precondition and raises an assertion, so lines must be sorted out before
  // asking for cusp ranges.
  EXPECT_THROW(TQRSegment({0, 0}, {1, 0}, 0).FindCuspRanges(s1, e1, 1, s2, e2), EAssertionFailed);
}

TEST(SegmentOffset, ATightApexIsBridgedBetweenTwoUsableRanges) {
  // Turns right; its radius is smallest at the apex.
  const TQRSegment cap({-100, 0}, {0, 100}, {100, 0}, 0, 3);
  const float apexRadius = std::fabs(ConicRadius(cap.StartPt, cap.CtrlPt, cap.EndPt, 0.5f, 3));
  const float endRadius = std::fabs(ConicRadius(cap.StartPt, cap.CtrlPt, cap.EndPt, 0, 3));
  // Halfway between both radii, the ends of the curve are still wide enough for the offset while
  // the apex is too tight.
  const float dist = (apexRadius + endRadius) / 2;  // towards the centre of curvature
  float s1, e1, s2, e2;
  ASSERT_TRUE(cap.FindCuspRanges(s1, e1, dist, s2, e2));
  EXPECT_EQ(s1, 0);
  EXPECT_EQ(e2, 1);
  EXPECT_GT(e1, 0);
  EXPECT_LT(e1, s2);
  EXPECT_NEAR(e1 + s2, 1, 1e-4f);  // symmetric
  // A usable range ends where the radius of curvature has shrunk to the offset distance.
  EXPECT_NEAR(std::fabs(ConicRadius(cap.StartPt, cap.CtrlPt, cap.EndPt, e1, 3)), dist, 1e-2f * dist);

  const TQRSegmentList pieces = cap.OffsetPieces(false, dist, 0.05f, 0);
  ExpectContinuous(pieces, 1e-2f);
  int32_t bridges = 0;
  for (const TQRSegmentPtr& p : pieces)
    if (p->Marker == -1) {
      ++bridges;
      ExpectPointNear(p->StartPt, cap.OffsetPointAt(e1, dist), 1e-3f);
      ExpectPointNear(p->EndPt, cap.OffsetPointAt(s2, dist), 1e-3f);
    }
  EXPECT_EQ(bridges, 1);
}

// High in the grid singles are whole numbers: the usable range of this
// conic near its start is a line one unit long whose halves are the line
// itself again.
TEST(SegmentOffset, PiecesThatCannotShrinkEndTheSplitting) {
  // Singles between 2^23 (8388608) and 2^24 are spaced 1 apart, so halving a short piece here can
  // round back to the same points. Splitting must therefore not rely on pieces getting shorter.
  const TQRSegment conic({11055211, 10442247}, {11090867, 10480491}, {10952072, 10561873}, 1, 1.30598915f);
  const TQRSegmentList pieces = conic.OffsetPieces(false, -59390.59f, 296.95f, 1);
  ASSERT_FALSE(pieces.empty());
  for (const TQRSegmentPtr& p : pieces) EXPECT_FALSE(p->IsTiny);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const TQRSegment broken({0, 0}, {nan, 5}, {10, 0}, 0, 1);
  TQRSegmentList list;
  // With a NaN control point no comparison of distances can succeed, yet the call has to return,
  // and it adds nothing.
  TQRSegment::AddOffsetPieces(list, broken.CopyWithTol(0), broken.Offset(1, 0), 1, 0.1f, 0);
  EXPECT_TRUE(list.empty());
}

TEST(SegmentOffset, TinyPiecesAreDropped) {
  TQRSegmentList list;
  TQRSegmentPtr tiny = TQRSegment::CreateConic({0, 0}, {0.5f, 0.5f}, {1, 0}, 2, 1);
  ASSERT_TRUE(tiny->IsTiny);
  TQRSegmentPtr offset = tiny->Offset(1, 2);
  // Both pointers are moved into the call, which is why IsTiny is asserted beforehand.
  TQRSegment::AddOffsetPieces(list, std::move(tiny), std::move(offset), 1, 0.01f, 2);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace zn
