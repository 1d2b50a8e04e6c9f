#include "geometry/outline/seg_welder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "geometry/segment_test_helpers.h"

namespace zn {
namespace {

using test::ArcSegment;
using test::ExpectPointNear;
using test::kPi;

// All coordinates are grid units, as the welder expects.
constexpr float kSide = 1000000;

TQRSegmentList Polyline(std::initializer_list<TPoint2D> pts, bool closed) {
  TQRSegmentList list;
  const TPoint2D* prev = nullptr;
  for (const TPoint2D& p : pts) {
    if (prev) list.push_back(TQRSegment::CreateLine(*prev, p, 1));
    prev = &p;
  }
  if (closed) list.push_back(TQRSegment::CreateLine(*prev, *pts.begin(), 1));
  return list;
}

// Runs from (0, 0) along +x first, turning towards +y: positive offsets lie
// outside.
TQRSegmentList Square() { return Polyline({{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}}, true); }

std::vector<TPoint2D> StartPoints(const TQRSegmentList& list) {
  std::vector<TPoint2D> pts;
  for (const TQRSegmentPtr& s : list) pts.push_back(s->StartPt);
  return pts;
}

// Every segment starts where the one before ended (and the first where the
// last ended, for a closed result).
void ExpectConnected(const TQRSegmentList& list, bool closed, float tol) {
  for (size_t i = 1; i < list.size(); ++i) ExpectPointNear(list[i]->StartPt, list[i - 1]->EndPt, tol, "joint");
  if (closed && !list.empty()) ExpectPointNear(list.front()->StartPt, list.back()->EndPt, tol, "closing joint");
}

void ExpectPointsNear(const std::vector<TPoint2D>& got, const std::vector<TPoint2D>& expected, float tol) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) ExpectPointNear(got[i], expected[i], tol);
}

TEST(SegWelder, ResetRestoresTheDefaults) {
  TSegWelder w;
  w.MinJoinAngle = 1;
  w.Limit = w.RoundLimit = 9;
  w.JoinKind = 4;
  w.Reset();
  EXPECT_EQ(w.MinJoinAngle, 0.43633232f);
  EXPECT_EQ(w.Limit, 2.0f);
  EXPECT_EQ(w.RoundLimit, 3.0f);
  EXPECT_EQ(w.JoinKind, 1);
}

TEST(SegWelder, OffsetsBelowTheToleranceAndEmptyListsGiveNoOffset) {
  const TSegWelder w;
  const TQRSegmentList square = Square();
  const TQRSegmentList clones = w.Offset(square, true, 0.5f, 1);
  ASSERT_EQ(clones.size(), square.size());
  for (size_t i = 0; i < square.size(); ++i) EXPECT_TRUE(clones[i]->SameGeometry(square[i].get()));
  EXPECT_TRUE(w.OffsetAlt(square, true, 0.5f, 1).empty());
  EXPECT_TRUE(w.Offset({}, true, 100, 1).empty());
  EXPECT_TRUE(w.OffsetAlt({}, false, 100, 1).empty());
  EXPECT_TRUE(TSegWelder::Reverse({}).empty());
}

TEST(SegWelder, ASquareOffsetsToMiteredOrTrimmedSquares) {
  const TSegWelder w;
  const float d = 10000;
  // Outwards the miter joins fold into the sides: four corners out by D.
  const TQRSegmentList out = w.Offset(Square(), true, d, 1);
  ExpectConnected(out, true, 0);
  ExpectPointsNear(StartPoints(out), {{-d, -d}, {kSide + d, -d}, {kSide + d, kSide + d}, {-d, kSide + d}}, 0.5f);
  // Inwards the sides are trimmed at their crossings: the smaller square.
  const TQRSegmentList in = w.Offset(Square(), true, -d, 1);
  ExpectConnected(in, true, 0);
  ExpectPointsNear(StartPoints(in), {{d, d}, {kSide - d, d}, {kSide - d, kSide - d}, {d, kSide - d}}, 0.5f);
}

TEST(SegWelder, ACircleOffsetsToTheConcentricCircle) {
  TQRSegmentList circle;
  for (int i = 0; i < 4; ++i) circle.push_back(ArcSegment(i * kPi / 2, (i + 1) * kPi / 2, kSide, {}, 1));
  const TSegWelder w;
  // Positive offsets lie to the right of the direction of travel: outside.
  for (float d : {20000.0f, -20000.0f}) {
    const TQRSegmentList offset = w.Offset(circle, true, d, 4);
    ExpectConnected(offset, true, 0);
    for (const TQRSegmentPtr& s : offset)
      for (float t : {0.0f, 0.3f, 0.6f}) EXPECT_NEAR(VecLength(s->PointAt(t)), kSide + d, 8) << d;
  }
}

TEST(SegWelder, JoinKindsShapeTheOuterCorners) {
  // One right-angle corner of an open chain, offset to its outer side.
  const float d = 10000;
  const TQRSegmentList chain = Polyline({{0, 0}, {kSide, 0}, {kSide, kSide}}, false);
  struct TCase {
    uint8_t Kind;
    // Distance from the corner to the farthest point of the join: the miter
    // point, the ends of the facet, the arc.
    float Reach;
  } const cases[] = {
      {kJoinMiter, d * std::sqrt(2.0f)},
      {kJoinFacet, d / std::cos(kPi / 8)},
      {kJoinRound, d},
      {kJoinClippedMiter, d * std::sqrt(2.0f)},
  };
  const TPoint2D corner{kSide, 0};
  for (const TCase& c : cases) {
    TSegWelder w;
    w.JoinKind = c.Kind;
    const TQRSegmentList offset = w.Offset(chain, false, d, 1);
    ExpectConnected(offset, false, 0);
    float reach = 0;
    for (const TQRSegmentPtr& s : offset)
      for (float t = 0; t <= 1; t += 0.125f) {
        const float r = VecLength(VecSub(s->PointAt(t), corner));
        if (r < 3 * d) reach = std::max(reach, r);
      }
    EXPECT_NEAR(reach, c.Reach, 2) << int(c.Kind);
    ExpectPointNear(offset.front()->StartPt, {0, -d}, 0.5f);
    ExpectPointNear(offset.back()->EndPt, {kSide + d, kSide}, 0.5f);
  }
}

TEST(SegWelder, ASmallOuterTurnIsClosedByExtendingTheTangents) {
  // Turning by 20 degrees, below the minimal join angle.
  const float turn = 20 * kPi / 180, d = 10000;
  const TQRSegmentList chain =
      Polyline({{-kSide, 0}, {0, 0}, {kSide * std::cos(turn), kSide * std::sin(turn)}}, false);
  const TQRSegmentList offset = TSegWelder().Offset(chain, false, d, 1);
  ASSERT_EQ(offset.size(), 2u);
  EXPECT_TRUE(offset[0]->IsLine && offset[1]->IsLine);
  const TPoint2D meet{d * std::tan(turn / 2), -d};
  ExpectPointNear(offset[0]->EndPt, meet, 1);
  ExpectPointNear(offset[1]->StartPt, meet, 1);
}

TEST(SegWelder, AnOpenChainsFirstAndLastPiecesAreNeverTrimmed) {
  // A U of four sides offset inwards: only the corner between the two middle
  // sides is trimmed; the end sides keep their whole length and are bridged.
  const float d = 10000;
  const TQRSegmentList chain = Polyline({{0, kSide}, {0, 0}, {kSide, 0}, {kSide, kSide}, {kSide / 2, kSide}}, false);
  const TQRSegmentList offset = TSegWelder().Offset(chain, false, -d, 1);
  ExpectConnected(offset, false, 0);
  ExpectPointsNear(StartPoints(offset),
                   {{d, kSide}, {d, 0}, {0, d}, {kSide - d, d}, {kSide - d, kSide}, {kSide, kSide - d}}, 0.5f);
  ExpectPointNear(offset.back()->EndPt, {kSide / 2, kSide - d}, 0.5f);
  EXPECT_EQ(offset[1]->Marker, -1);
  EXPECT_EQ(offset[4]->Marker, -1);
}

TEST(SegWelder, CleanupStopsOncePiecesNoLongerCollapse) {
  // The middle piece collapses when the gap before it closes at its
  // midpoint; the pass after that changes nothing more.
  TSegList list;
  list.Append(TQRSegment::CreateLine({0, 0}, {1002, 0}, 1));
  list.Append(TQRSegment::CreateLine({1000, 0}, {1001.5f, 0}, 1));
  list.Append(TQRSegment::CreateLine({1001.5f, 0}, {2000, 0}, 1));
  TSegWelder::Cleanup(list);
  ASSERT_EQ(list.Items.size(), 2u);
  EXPECT_EQ(list.Items[0]->Next, list.Items[1].get());
  EXPECT_EQ(list.Items[0]->EndPt, list.Items[1]->StartPt);
  EXPECT_EQ(list.Items[1]->EndPt, (TPoint2D{2000, 0}));
}

TEST(SegWelder, CollapsingZigZagsEndInAConnectedOffset) {
  // Teeth far smaller than the offset: the offset pieces on the inner sides
  // overlap and collapse, and the clean-up must come to an end.
  for (bool closed : {false, true}) {
    TQRSegmentList zigzag;
    TPoint2D prev{0, 0};
    for (int i = 1; i <= 40; ++i) {
      const TPoint2D p{i * 2000.0f, (i % 2) * 1000.0f};
      zigzag.push_back(TQRSegment::CreateLine(prev, p, 1));
      prev = p;
    }
    if (closed) {
      zigzag.push_back(TQRSegment::CreateLine(prev, {prev.X, 100000}, 1));
      zigzag.push_back(TQRSegment::CreateLine({prev.X, 100000}, {0, 100000}, 1));
      zigzag.push_back(TQRSegment::CreateLine({0, 100000}, {0, 0}, 1));
    }
    for (float d : {30000.0f, -30000.0f}) {
      const TQRSegmentList offset = TSegWelder().Offset(zigzag, closed, d, 1);
      ASSERT_FALSE(offset.empty()) << closed << " " << d;
      ExpectConnected(offset, closed, 0);
      const TQRSegmentList alt = TSegWelder().OffsetAlt(zigzag, closed, d, 1);
      ExpectConnected(alt, closed, 0);
    }
  }
}

TEST(SegWelder, OffsetAltJoinsCornersWithoutTrimming) {
  const float d = 10000;
  // Outwards: two miter lines at every corner between the four sides.
  const TQRSegmentList out = TSegWelder().OffsetAlt(Square(), true, d, 1);
  ExpectConnected(out, true, 0);
  ASSERT_EQ(out.size(), 12u);
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i]->Marker, i % 3 == 0 ? 0 : 1) << i;
  ExpectPointNear(out[0]->EndPt, {kSide, -d}, 0.5f);
  ExpectPointNear(out[1]->EndPt, {kSide + d, -d}, 0.5f);
  // Inwards: a straight line between the overlapping sides.
  const TQRSegmentList in = TSegWelder().OffsetAlt(Square(), true, -d, 1);
  ExpectConnected(in, true, 0);
  ASSERT_EQ(in.size(), 8u);
  ExpectPointNear(in[1]->StartPt, {kSide, d}, 0.5f);
  ExpectPointNear(in[1]->EndPt, {kSide - d, 0}, 0.5f);
  // Small outer turns get a clipped miter.
  const float turn = 20 * kPi / 180;
  const TQRSegmentList bend = Polyline({{-kSide, 0}, {0, 0}, {kSide * std::cos(turn), kSide * std::sin(turn)}}, false);
  const TQRSegmentList alt = TSegWelder().OffsetAlt(bend, false, d, 1);
  ExpectConnected(alt, false, 0);
  EXPECT_EQ(alt.size(), 4u);
}

TEST(SegWelder, ReverseCopiesLastFirstAndChainsThem) {
  const TQRSegmentList square = Square();
  const TQRSegmentList rev = TSegWelder::Reverse(square);
  ASSERT_EQ(rev.size(), 4u);
  for (size_t i = 0; i < rev.size(); ++i) {
    const TQRSegment& src = *square[square.size() - 1 - i];
    EXPECT_EQ(rev[i]->StartPt, src.EndPt);
    EXPECT_EQ(rev[i]->EndPt, src.StartPt);
    EXPECT_EQ(rev[i]->Prev, i == 0 ? nullptr : rev[i - 1].get());
    EXPECT_EQ(rev[i]->Next, i + 1 == rev.size() ? nullptr : rev[i + 1].get());
  }
  // The source stays as it was.
  EXPECT_EQ(square[0]->Next, nullptr);
  // A list handed over is reversed in itself, to the same result.
  const TQRSegmentList moved = TSegWelder::Reverse(Square());
  ASSERT_EQ(moved.size(), rev.size());
  for (size_t i = 0; i < rev.size(); ++i) {
    EXPECT_TRUE(moved[i]->SameGeometry(rev[i].get()));
    EXPECT_EQ(moved[i]->Prev, i == 0 ? nullptr : moved[i - 1].get());
    EXPECT_EQ(moved[i]->Next, i + 1 == moved.size() ? nullptr : moved[i + 1].get());
  }
}

}  // namespace
}  // namespace zn
