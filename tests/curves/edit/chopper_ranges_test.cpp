// The curve chopper's range edits, joins and knife.
#include <gtest/gtest.h>

#include "curves/edit/curve_chopper.h"
#include "edit_test_support.h"

namespace zn {
namespace {

using test::ApplyRoundTrip;
using test::Concat;
using test::CurveOf;
using test::Polyline;
using test::Square;
using test::TotalLength;

// The contours' points, one list per contour.
std::vector<std::vector<TPoint2D>> ContourPoints(const TBaseCurve& curve) {
  // First and Last index the node array of the whole curve and are both inclusive, so PointOf
  // takes i without an offset per contour.
  std::vector<std::vector<TPoint2D>> all;
  for (int32_t c = 0; c < curve.GetContourCount(); ++c) {
    std::vector<TPoint2D> pts;
    for (int32_t i = curve.GetContour(c)->First; i <= curve.GetContour(c)->Last; ++i)
      pts.push_back(test::PointOf(curve, i));
    all.push_back(pts);
  }
  return all;
}

// Takes the start of each segment and then the end of the last one, so n segments give n + 1
// points. A null chain gives an empty list, which turns a failed extraction into a plain mismatch.
// The chain stays the caller's to free.
std::vector<TPoint2D> SegmentEnds(TQRSegment* chain) {
  std::vector<TPoint2D> pts;
  for (TQRSegment* seg : TQRSegment::ChainToList(chain)) pts.push_back(seg->StartPt);
  if (chain) pts.push_back(chain->GetChainLast()->EndPt);
  return pts;
}

using TPointLists = std::vector<std::vector<TPoint2D>>;

// Knife crossings are found in a grid and land within a few units in the
// last place.
void ExpectNearPoints(const TPointLists& got, const TPointLists& want) {
  // A failed ASSERT leaves only this helper, not the calling test, but it does keep the loops from
  // indexing past the shorter list.
  ASSERT_EQ(got.size(), want.size());
  for (size_t c = 0; c < got.size(); ++c) {
    ASSERT_EQ(got[c].size(), want[c].size()) << "contour " << c;
    for (size_t i = 0; i < got[c].size(); ++i) test::ExpectPtNear(got[c][i], want[c][i], 1e-3f);
  }
}

// A position's whole part names an element: 2n is the corner at node n, 2n + 1 the straight piece
// after it, and the fraction is the place along it. On Square(0, 0, 100), 1.5 is (50, 0), 3.5 is
// (100, 50) and 7.5 is (0, 50) on the closing piece.
TEST(ChopperRanges, DeleteRangeLeavesOpenContours) {
  struct Case {
    std::vector<TControlPt> Records;
    float From, To;
    TPointLists Want;
  };
  const std::vector<Case> cases = {
      // A closed square runs on from the end of the range round to its start.
      {Square(0, 0, 100), 1.5f, 3.5f, {{{100, 50}, {100, 100}, {0, 100}, {0, 0}, {50, 0}}}},
      // An open contour keeps both sides.
      {Polyline({{0, 0}, {100, 0}, {100, 100}}), 1.25f, 1.75f, {{{0, 0}, {25, 0}}, {{75, 0}, {100, 0}, {100, 100}}}},
      // From after To on one piece: only the piece between them is left.
      {Square(0, 0, 100), 1.75f, 1.25f, {{{25, 0}, {75, 0}}}},
      // Around the closing piece of a closed contour.
      {Square(0, 0, 100), 7.5f, 1.5f, {{{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}}}},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    // The small square behind the edited contour shows whether later contours survive the edit. It
    // accounts for the + 1 in the size check and is popped before the comparison.
    auto curve = CurveOf(Concat({cases[k].Records, Square(200, 0, 10)}));
    auto undo = TCurveChopper::DeleteRange(curve->GetContour(0), cases[k].From, cases[k].To);
    ASSERT_NE(undo, nullptr);
    // Leaves the curve in its edited state, so the checks below read the result of the deletion.
    ApplyRoundTrip(*curve, *undo);
    TPointLists got = ContourPoints(*curve);
    ASSERT_EQ(got.size(), cases[k].Want.size() + 1);
    EXPECT_EQ(got.back().front(), (TPoint2D{200, 0}));
    got.pop_back();
    EXPECT_EQ(got, cases[k].Want);
    // The bound stops before the last contour, since the small square stays closed.
    for (int32_t c = 0; c + 1 < curve->GetContourCount(); ++c) EXPECT_TRUE(curve->GetContour(c)->IsOpen);
  }
  auto square = CurveOf(Square(0, 0, 100));
  EXPECT_EQ(TCurveChopper::DeleteRange(square->GetContour(0), 0.5f, 1.5f), nullptr);  // no corner piece there
  auto open = CurveOf(Polyline({{0, 0}, {100, 0}, {100, 100}}));
  EXPECT_EQ(TCurveChopper::DeleteRange(open->GetContour(0), 3.5f, 1.5f), nullptr);  // cannot run backwards
}

TEST(ChopperRanges, ReplaceRangeSplicesTheBridgeIn) {
  // The edited square comes second and owns nodes 4 to 7, and positions count nodes of the whole
  // curve. Its first side is therefore element 2 * 4 + 1 = 9, so 9.5 is (50, 0) and 11.5 is (100,
  // 50), the two ends of the bridge.
  auto curve = CurveOf(Concat({Square(200, 0, 10), Square(0, 0, 100)}));
  TQRSegment* bridge = TCurveChopper::PolylineToSegments({{50, 0}, {100, 50}}, false);
  auto undo = TCurveChopper::ReplaceRange(curve->GetContour(1), bridge, 9.5f, 11.5f);
  // The bridge pointer is passed by reference. Success takes the segments over and sets it to
  // null, so this path must not free them.
  EXPECT_EQ(bridge, nullptr);
  ASSERT_NE(undo, nullptr);
  ApplyRoundTrip(*curve, *undo);
  ASSERT_EQ(curve->GetContourCount(), 2);
  EXPECT_FALSE(curve->GetContour(1)->IsOpen);
  // Three old corners remain and the bridge adds its two ends; (100, 0) is gone. The area check
  // uses the same cut: a triangle with legs of 50 takes 50 * 50 / 2 = 1250 away, and fabs makes it
  // independent of the contour's direction.
  EXPECT_EQ(curve->GetContour(1)->GetNodeCount(), 5);
  EXPECT_NEAR(std::fabs(curve->GetContour(1)->GetLocalArea()), 10000 - 1250, 1e-2f);

  // Positions off the contour leave the bridge with the caller.
  bridge = TCurveChopper::PolylineToSegments({{0, 0}, {1, 1}}, false);
  EXPECT_EQ(TCurveChopper::ReplaceRange(curve->GetContour(0), bridge, 100, 101), nullptr);
  EXPECT_NE(bridge, nullptr);
  TQRSegment::FreeChain(bridge);
}

// On a closed chain a From after To runs on through the start: 3.5 to 1.5 goes from (100, 50) over
// three corners to (50, 0). The part is an open chain of its own that the caller frees, so one
// source curve serves each case.
TEST(ChopperRanges, ExtractRangeCopiesAPartOfAChain) {
  auto curve = CurveOf(Square(0, 0, 100));
  struct Case {
    float From, To;
    std::vector<TPoint2D> Want;
  };
  for (const Case& c : {Case{1.5f, 3.5f, {{50, 0}, {100, 0}, {100, 50}}},
                        Case{3.5f, 1.5f, {{100, 50}, {100, 100}, {0, 100}, {0, 0}, {50, 0}}},
                        Case{1.75f, 1.25f, {{75, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {25, 0}}},
                        Case{1.25f, 1.75f, {{25, 0}, {75, 0}}}}) {
    SCOPED_TRACE(c.From);
    TQRSegment* part = TCurveChopper::ExtractRange(curve->GetContour(0)->GetSegmentChain(false), c.From, c.To);
    EXPECT_EQ(SegmentEnds(part), c.Want);
    EXPECT_FALSE(TQRSegment::IsClosedChain(part));
    TQRSegment::FreeChain(part);
  }
  auto open = CurveOf(Polyline({{0, 0}, {100, 0}, {100, 100}}));
  // An open chain has no way round from 1.75 to 1.25, and 20 and 21 lie beyond its last element;
  // both give null.
  EXPECT_EQ(TCurveChopper::ExtractRange(open->GetContour(0)->GetSegmentChain(false), 1.75f, 1.25f), nullptr);
  EXPECT_EQ(TCurveChopper::ExtractRange(open->GetContour(0)->GetSegmentChain(false), 20, 21), nullptr);
}

TEST(ChopperJoins, JoinEndsOfOneContourClosesItWithoutTheDraggedNode) {
  for (bool dragFirst : {false, true}) {
    SCOPED_TRACE(dragFirst);
    // The ends lie close together but differ, (0, 0) and (1, 1), so the result shows which of the
    // two was kept.
    auto curve = CurveOf(Polyline({{0, 0}, {100, 0}, {100, 100}, {1, 1}}));
    // The first index is the dragged node, which is dropped; the second is the node it lands on,
    // which keeps its place.
    auto undo = dragFirst ? TCurveChopper::JoinEnds(*curve, 0, 3) : TCurveChopper::JoinEnds(*curve, 3, 0);
    ASSERT_NE(undo, nullptr);
    ApplyRoundTrip(*curve, *undo);
    ASSERT_EQ(curve->GetContourCount(), 1);
    EXPECT_FALSE(curve->GetContour(0)->IsOpen);
    const TPointLists want = dragFirst ? TPointLists{{{100, 0}, {100, 100}, {1, 1}}}
                                       : TPointLists{{{0, 0}, {100, 0}, {100, 100}}};
    EXPECT_EQ(ContourPoints(*curve), want);
  }
}

// The target node is kept and the dragged one goes, with the contours turned or swapped so the
// rest runs on. For 1 onto 3, B is reversed so that (30, 20) follows (0, 0); for 0 onto 3, B comes
// first and (10, 0) follows its end. The square is then the second contour.
TEST(ChopperJoins, JoinEndsOfTwoContoursOrientsThem) {
  struct Case {
    int32_t NodeA, NodeB;
    std::vector<TPoint2D> Want;
  };
  // A runs (0,0)-(10,0), B (20,5)-(30,20); NodeA moves onto NodeB.
  for (const Case& c : {Case{1, 2, {{0, 0}, {20, 5}, {30, 20}}}, Case{1, 3, {{0, 0}, {30, 20}, {20, 5}}},
                        Case{0, 2, {{10, 0}, {20, 5}, {30, 20}}}, Case{0, 3, {{20, 5}, {30, 20}, {10, 0}}}}) {
    SCOPED_TRACE(c.NodeA * 10 + c.NodeB);
    auto curve = CurveOf(Concat({Polyline({{0, 0}, {10, 0}}), Polyline({{20, 5}, {30, 20}}), Square(50, 0, 10)}));
    auto undo = TCurveChopper::JoinEnds(*curve, c.NodeA, c.NodeB);
    ASSERT_NE(undo, nullptr);
    ApplyRoundTrip(*curve, *undo);
    const TPointLists got = ContourPoints(*curve);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], c.Want);
    EXPECT_TRUE(curve->GetContour(0)->IsOpen);
  }
  // The refused pairs are, in order, an index below zero, the inner node 1, a node of the closed
  // square and a node joined to itself.
  auto curve = CurveOf(Concat({Polyline({{0, 0}, {10, 0}, {10, 10}}), Square(50, 0, 10)}));
  for (auto [a, b] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, 3}, std::pair{2, 2}})
    EXPECT_EQ(TCurveChopper::JoinEnds(*curve, a, b), nullptr);
  auto pair = CurveOf(Polyline({{0, 0}, {10, 0}}));
  EXPECT_EQ(TCurveChopper::JoinEnds(*pair, 1, 0), nullptr);  // nothing left to close
}

// Reversing changes which part is kept, while positions still count along the original direction.
// Without it, A is kept up to 3.5, (10, 5), and B from 7.5, (25, 0). With both reversed, A runs
// from (10, 10) back to (10, 5), and B from 9.5, (30, 5), back to (20, 0).
TEST(ChopperJoins, JoinContoursTrimsAndBridges) {
  struct Case {
    bool ReverseA, ReverseB;
    float PosA, PosB;
    size_t BridgeStart;
    std::vector<TPoint2D> Want;
  };
  // A (nodes 0-2) runs (0,0)-(10,0)-(10,10), B (nodes 3-5) (20,0)-(30,0)-(30,10).
  for (const Case& c : {Case{false, false, 3.5f, 7.5f, 2, {{0, 0}, {10, 0}, {10, 5}, {25, 0}, {30, 0}, {30, 10}}},
                        Case{true, true, 3.5f, 9.5f, 1, {{10, 10}, {10, 5}, {30, 5}, {30, 0}, {20, 0}}}}) {
    SCOPED_TRACE(c.ReverseA);
    auto curve = CurveOf(Concat({Polyline({{0, 0}, {10, 0}, {10, 10}}), Polyline({{20, 0}, {30, 0}, {30, 10}})}));
    // The bridge spans the two trimmed ends, which stand next to each other in Want from
    // BridgeStart on.
    TQRSegment* bridge = TCurveChopper::PolylineToSegments({c.Want[c.BridgeStart], c.Want[c.BridgeStart + 1]}, false);
    auto undo = TCurveChopper::JoinContours(curve->GetContour(0), curve->GetContour(1), bridge, c.ReverseA, c.ReverseB,
                                            c.PosA, c.PosB);
    EXPECT_EQ(bridge, nullptr);
    ASSERT_NE(undo, nullptr);
    ApplyRoundTrip(*curve, *undo);
    EXPECT_EQ(ContourPoints(*curve), TPointLists{c.Want});
  }
  auto curve = CurveOf(Concat({Polyline({{0, 0}, {10, 0}}), Square(50, 0, 10)}));
  TQRSegment* none = nullptr;
  EXPECT_EQ(TCurveChopper::JoinContours(curve->GetContour(0), curve->GetContour(1), none, false, false, 1, 3), nullptr);
}

TEST(ChopperKnife, ClosedKnifeRemovesWhatItEncloses) {
  // A scale of 2 without an offset. The knife's world range of 100 to 220 by -20 to 220 is 50 to
  // 110 by -10 to 110 in the contour's own units, in which the result is compared.
  const TAffineMatrix scale{0, 0, 2, 0, 0, 2};
  auto curve = CurveOf(Concat({Square(0, 0, 100), Square(300, 0, 10)}), &scale);
  // Around the right half, in world units.
  auto undo = TCurveChopper::SliceCurve(*curve, {{100, -20}, {220, -20}, {220, 220}, {100, 220}}, true, 0.01f);
  ASSERT_NE(undo, nullptr);
  ApplyRoundTrip(*curve, *undo);
  const TPointLists got = ContourPoints(*curve);
  ASSERT_EQ(got.size(), 2u);
  ExpectNearPoints({got[0]}, {{{50, 100}, {0, 100}, {0, 0}, {50, 0}}});
  EXPECT_TRUE(curve->GetContour(0)->IsOpen);
  EXPECT_FALSE(curve->GetContour(1)->IsOpen);
}

// An open knife removes nothing. The node at a crossing is doubled, so one piece ends where the
// next begins and the lengths still add up to the four sides, 400.
TEST(ChopperKnife, OpenKnifeSplitsAtEveryCrossing) {
  struct Case {
    TPoint2DArray Knife;
    TPointLists Want;
  };
  const std::vector<Case> cases = {
      {{{50, -10}, {50, 110}},
       {{{50, 0}, {100, 0}, {100, 100}, {50, 100}}, {{50, 100}, {0, 100}, {0, 0}, {50, 0}}}},
      // Through two corners.
      {{{-10, -10}, {110, 110}}, {{{0, 0}, {100, 0}, {100, 100}}, {{100, 100}, {0, 100}, {0, 0}}}},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    auto curve = CurveOf(Square(0, 0, 100));
    auto undo = TCurveChopper::SliceCurve(*curve, cases[k].Knife, false, 0.01f);
    ASSERT_NE(undo, nullptr);
    ApplyRoundTrip(*curve, *undo);
    ExpectNearPoints(ContourPoints(*curve), cases[k].Want);
    EXPECT_NEAR(TotalLength(*curve), 400, 1e-3f);
  }
  auto curve = CurveOf(Square(0, 0, 100));
  EXPECT_EQ(TCurveChopper::SliceCurve(*curve, {{50, -10}}, false, 0.01f), nullptr) << "one point is no knife";
  // A knife that crosses nothing (beside the square, inside it) keeps every
  // record.
  const TPointLists before = ContourPoints(*curve);
  for (const TPoint2DArray& knife : {TPoint2DArray{{200, -10}, {200, 110}}, TPoint2DArray{{10, 10}, {90, 90}}}) {
    auto kept = TCurveChopper::SliceCurve(*curve, knife, false, 0.01f);
    ASSERT_NE(kept, nullptr);
    // No crossing is not a refusal: the record exists but is empty, whereas the single-point knife
    // above gives null.
    EXPECT_TRUE(kept->NewNodes.empty() && kept->OldNodes.empty());
    ApplyRoundTrip(*curve, *kept);
    EXPECT_EQ(ContourPoints(*curve), before);
  }
  EXPECT_TRUE(curve->NoNodeHasFlags(kNodeScratch));
}

}  // namespace
}  // namespace zn
