// Node edit primitives: slider arithmetic, chain edits and the contour
// changes built on them.
#include "curves/edit/node_edits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "curves/edit/slider_math.h"
#include "edit_test_support.h"

namespace zn {
namespace {

using test::ApplyRoundTrip;
using test::CurveOf;
using test::Round;
using test::ShapeOf;
using test::Sharp;
using test::Square;
using test::Start;

// A chain of copies of the records, linked in order (a ring when Ring).
TCurveNode* ChainOfRecords(const std::vector<TControlPt>& records, bool ring = false) {
  // Each node's Index is its place in the list. The caller owns the chain; the tests hand it to a
  // TCurveNodeChainPtr.
  TCurveNode* first = nullptr;
  TCurveNode* last = nullptr;
  for (size_t i = 0; i < records.size(); ++i) {
    auto* node = new TCurveNode(records[i], static_cast<int32_t>(i));
    if (last)
      last->InsertAfter(node);
    else
      first = node;
    last = node;
  }
  if (ring) {
    last->Next = first;
    first->Prev = last;
  }
  return first;
}

// N must be less than the chain's length, since Next is followed without a check; 0 gives the
// chain's first node.
TCurveNode* Nth(TCurveNode* chain, int32_t n) {
  while (n-- > 0) chain = chain->Next;
  return chain;
}

// Regular hexagon of radius 10 with arcs meeting at the side middles.
std::vector<TControlPt> RoundHexagon() {
  // The outline turns by 60 degrees at each corner, and a conic is a circular arc when its weight
  // is the cosine of half the turn: cos 30 = 0.8660254. With sliders of 0.5, two neighbouring arcs
  // use up their side, so the shape is the inscribed circle.
  std::vector<TControlPt> records;
  for (int32_t k = 0; k < 6; ++k) {
    const double a = k * std::numbers::pi / 3;
    records.push_back(Round(static_cast<float>(10 * std::cos(a)), static_cast<float>(10 * std::sin(a)), 0.5f, 0.5f,
                            0.8660254f));
  }
  records[0] = Start(records[0], true);
  return records;
}

// A slider is a fraction of the distance to the neighbour, so keeping the distance means
// multiplying by old length over new length, up to 1. With an old length of 10, 0.2 becomes 0.4 at
// length 5, 0.6 would become 1.2 and stops at 1, and 0.5 becomes 0.125 at length 40.
TEST(SliderMath, RescaleKeepsDistancesAndTheEnds) {
  const TPoint2D o{0, 0}, ten{10, 0};
  struct Case {
    TPoint2D NewOther;
    float S, Want;
  };
  for (const Case& c : {Case{{5, 0}, 0, 0}, Case{{5, 0}, 1, 1}, Case{{5, 0}, 0.2f, 0.4f}, Case{{5, 0}, 0.6f, 1},
                        Case{{20, 0}, 0.5f, 0.25f}, Case{{0, 40}, 0.5f, 0.125f}})
    EXPECT_FLOAT_EQ(RescaleSlider(o, ten, c.NewOther, c.S), c.Want);

  // Two sliders on one side may not add up to more than 1: 0.6 + 0.6 is cut to 0.5 each. A pair
  // within the limit, 0.3 + 0.4, keeps its sum.
  float a = 0.6f, b = 0.6f;
  LimitSliderPair(a, b);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  a = 0.3f, b = 0.4f;
  LimitSliderPair(a, b);
  EXPECT_FLOAT_EQ(a + b, 0.7f);
  a = 0.3f, b = 0.5f;
  // Balancing fills the side completely by sharing the free part equally. Here 1 - 0.8 = 0.2 is
  // free and each slider gains 0.1; growth in proportion would give 0.375 and 0.625 instead.
  BalanceSliderPair(a, b);
  EXPECT_FLOAT_EQ(a, 0.4f);
  EXPECT_FLOAT_EQ(b, 0.6f);

  float s1 = 0.2f, s2 = 0.3f;
  // The side grows from 10 to 20 as its far end moves, so both sliders halve to keep their
  // distances.
  EXPECT_TRUE(FitSlidersToEdge(o, ten, s1, s2, {0, 20}));
  EXPECT_FLOAT_EQ(s2, 0.15f);
  EXPECT_FLOAT_EQ(s1, 0.1f);
  s1 = 0.49f, s2 = 0.5f;
  // At a sum of 0.99 the call returns false and leaves s1 as it was instead of halving it.
  EXPECT_FALSE(FitSlidersToEdge(o, ten, s1, s2, {0, 20}));
  EXPECT_FLOAT_EQ(s1, 0.49f);
}

TEST(NodeSliders, ReadTheNeighboursOfTheChain) {
  TCurveNodeChainPtr chain(ChainOfRecords({Sharp(0, 0), Round(10, 0, 1, 1, 0), Sharp(10, 10)}));
  TCurveNode* mid = chain->Next;
  // Slider2 of the previous node takes 0.3 of the shared side, which leaves the middle node 0.7 of
  // it. The first node has no previous side, so its free fraction is 0.
  chain->Slider2 = 0.3f;
  EXPECT_FLOAT_EQ(mid->DistToPrev(), 10);
  EXPECT_FLOAT_EQ(mid->SliderForLengthToPrev(4), 0.4f);
  // A length of 12 on a side of 10 is held at a slider of 1.
  EXPECT_FLOAT_EQ(mid->SliderForLengthToNext(12), 1);
  EXPECT_FLOAT_EQ(mid->FreePrevFraction(), 0.7f);
  EXPECT_FLOAT_EQ(chain->FreePrevFraction(), 0);
  EXPECT_TRUE(mid->HasBothSliders());
  // A right-angled isosceles corner makes a quarter circle.
  EXPECT_NEAR(mid->GetCornerWeight(0.5f), test::kQuarterWeight, 1e-3f);
  // The argument acts as a lower bound on the weight: 0.9 exceeds what the right angle gives and
  // comes back unchanged, while 0.5 above gives way to the quarter circle's weight.
  EXPECT_FLOAT_EQ(mid->GetCornerWeight(0.9f), 0.9f);
  EXPECT_EQ(chain->GetCornerWeight(0.5f), 0);
  EXPECT_TRUE(mid->RescaleSlider1({0, 0}, {5, 0}) == false);  // a slider of 1 stays
  TPoint2D a, b;
  EXPECT_FALSE(mid->GetStraightEnds(a, b));  // the arc reaches the next node
  EXPECT_FALSE(chain->GetStraightEnds(a, b));
  // Shortening this arc frees part of the side before it. The straight piece then runs from 0.3 *
  // 10 = 3 to 10 - 0.5 * 10 = 5.
  mid->Slider1 = 0.5f;
  EXPECT_TRUE(chain->GetStraightEnds(a, b));
  test::ExpectPtNear(a, {3, 0});
  test::ExpectPtNear(b, {5, 0});
}

TEST(NodeEdits, SplitAtSliderAddsANodeWhereTheArcMeetsAnEdge) {
  // Mode 1 at a circle's arc start keeps the shape.
  auto curve = CurveOf(test::Circle(0, 0, 10));
  const test::TShape shape = ShapeOf(*curve);
  // The first argument is the node, the second the mode. Node 1's arc starts in the middle of the
  // side before it, at (0, -10), so the new node takes index 1 and the old node 1 moves to 2. Both
  // now have half the distance to their neighbour, which turns sliders of 0.5 into 1.
  auto change = curve->GetContour(0)->SplitSliderChange(1, 1);
  ASSERT_NE(change, nullptr);
  ApplyRoundTrip(*curve, *change);
  ASSERT_EQ(curve->GetControlPtCount(), 5);
  test::ExpectPtNear(test::PointOf(*curve, 1), {0, -10});
  EXPECT_EQ(curve->GetNodes()[0].Slider2, 1);
  EXPECT_EQ(curve->GetNodes()[2].Slider1, 1);
  test::ExpectSameShape(ShapeOf(*curve), shape);

  // An arc that starts at the previous node already has its node there,
  // and mode 0 is nothing.
  auto pure = CurveOf({Start(Sharp(0, 0), false), Round(10, 0, 1, 0.5f, 0.7f), Sharp(10, 10)});
  EXPECT_EQ(pure->GetContour(0)->SplitSliderChange(1, 1), nullptr);
  EXPECT_EQ(pure->GetContour(0)->SplitSliderChange(1, 0), nullptr);

  // Mode 3 puts the node in the middle of the straight piece.
  auto rounded = CurveOf({Start(Round(0, 0, 0.2f, 0.2f, 0.7f), true), Round(100, 0, 0.2f, 0.2f, 0.7f),
                          Round(100, 100, 0.2f, 0.2f, 0.7f), Round(0, 100, 0.2f, 0.2f, 0.7f)});
  change = rounded->GetContour(0)->SplitSliderChange(0, 3);
  ASSERT_NE(change, nullptr);
  ApplyRoundTrip(*rounded, *change);
  test::ExpectPtNear(test::PointOf(*rounded, 1), {50, 0});
  // Unlike mode 1, this mode lets the arcs grow. Keeping their distance of 20 on a half side of 50
  // would give 0.4, but both sliders become 1, so the arcs meet at the new node. That is why the
  // shape is not compared here.
  EXPECT_EQ(rounded->GetNodes()[0].Slider2, 1);
  EXPECT_EQ(rounded->GetNodes()[2].Slider1, 1);
}

TEST(NodeEdits, RoundCornerCyclesFromSharpToRoundToSharp) {
  auto curve = CurveOf(Square(0, 0, 100));
  const float sharpArea = ShapeOf(*curve).Area;
  // The curve carries over from pass to pass, so each call starts from the corner the previous one
  // left: sharp, then 0.5, then 1, then sharp again with no weight.
  for (float want : {0.5f, 1.0f, 0.0f}) {
    auto change = curve->GetContour(0)->RoundNodeChange(1);
    ASSERT_NE(change, nullptr);
    ApplyRoundTrip(*curve, *change);
    const TControlPt& r = curve->GetNodes()[1];
    EXPECT_EQ(r.Slider1, want);
    EXPECT_EQ(r.Slider2, want);
    EXPECT_EQ(r.Weight > 0, want > 0);
    // Only the first pass has simple numbers to compare: the corner square of 50 * 50 loses all
    // but its quarter disc, 2500 - 625 * pi, or about 536.5.
    if (want == 0.5f) {
      // A quarter circle of radius 50 cut off the corner.
      EXPECT_NEAR(std::fabs(ShapeOf(*curve).Area), std::fabs(sharpArea) - (2500 - 625 * std::numbers::pi), 1);
    }
  }

  // A corner that already fills what its neighbours leave free stays.
  auto full = CurveOf({Start(Round(0, 0, 0.3f, 0.7f, 0.7f), true), Round(100, 0, 0.7f, 0.7f, 0.7f),
                       Round(100, 100, 0.7f, 0.3f, 0.7f)});
  EXPECT_EQ(full->GetContour(0)->RoundNodeChange(1), nullptr);
}

TEST(NodeEdits, RoundCornerCutsBackOverlappingNeighbours) {
  // Both neighbours reach 0.7 along their sides towards the sharp node 1 and leave only 0.3 free.
  // The new corner still gets 0.5, so the neighbours are cut back to 0.5 and their weights are
  // worked out anew.
  auto curve = CurveOf({Start(Round(0, 0, 0.3f, 0.7f, 0.7f), true), Sharp(100, 0), Round(100, 100, 0.7f, 0.3f, 0.7f),
                        Sharp(0, 100)});
  auto change = curve->GetContour(0)->RoundNodeChange(1);
  ASSERT_NE(change, nullptr);
  ApplyRoundTrip(*curve, *change);
  const TControlPtArray& r = curve->GetNodes();
  EXPECT_EQ(r[1].Slider1, 0.5f);
  EXPECT_EQ(r[1].Slider2, 0.5f);
  EXPECT_EQ(r[0].Slider2, 0.5f);
  EXPECT_EQ(r[2].Slider1, 0.5f);
  EXPECT_GE(r[0].Weight, 0.5f);
  EXPECT_NE(r[0].Weight, 0.7f);
}

TEST(NodeEdits, DeleteNodeKeepShapePassesTheContourFlagsOn) {
  auto curve = CurveOf(Square(0, 0, 100));
  auto change = curve->GetContour(0)->DeleteNodeChange(0);
  ASSERT_NE(change, nullptr);
  ApplyRoundTrip(*curve, *change);
  ASSERT_EQ(curve->GetControlPtCount(), 3);
  // The deleted node 0 carried the flags that start and close the contour. The next node, (100,
  // 0), must take them over, or the contour would lose its start.
  EXPECT_EQ(curve->GetNodes()[0].Flags & kNodeContourFlags, kNodeContourFlags);
  test::ExpectPtNear(test::PointOf(*curve, 0), {100, 0});
  EXPECT_FALSE(curve->GetContour(0)->IsOpen);

  // The arcs beside a node on a straight run keep their places.
  auto run = CurveOf({Start(Round(0, 0, 0.4f, 0.4f, 0.7f), true), Sharp(50, 0), Round(100, 0, 0.4f, 0.4f, 0.7f),
                      Sharp(100, 100), Sharp(0, 100)});
  const test::TShape shape = ShapeOf(*run);
  change = run->GetContour(0)->DeleteNodeChange(1);
  ApplyRoundTrip(*run, *change);
  // Deleting the middle node makes the side 100 long instead of 50. The arcs' distance of 0.4 * 50
  // = 20 is then a slider of 0.2 on each end.
  EXPECT_FLOAT_EQ(run->GetNodes()[0].Slider2, 0.2f);
  EXPECT_FLOAT_EQ(run->GetNodes()[1].Slider1, 0.2f);
  test::ExpectSameShape(ShapeOf(*run), shape);
}

TEST(NodeEdits, MergeWithNextJoinsTwoArcsIntoOne) {
  auto curve = CurveOf(RoundHexagon());
  const test::TShape shape = ShapeOf(*curve);
  // Nodes 1 and 2 become one node at index 1. One conic can only come close to the two arcs, so
  // the area may differ by half a percent.
  auto change = curve->GetContour(0)->MergeWithNextChange(1);
  ASSERT_NE(change, nullptr);
  ApplyRoundTrip(*curve, *change);
  EXPECT_EQ(curve->GetControlPtCount(), 5);
  EXPECT_NEAR(ShapeOf(*curve).Area, shape.Area, 0.005f * std::fabs(shape.Area));
  // The neighbours' arcs still meet the merged one.
  const TControlPtArray& r = curve->GetNodes();
  // A sum of 1 on a side means that its two arcs touch with no straight piece between them.
  EXPECT_NEAR(r[0].Slider2 + r[1].Slider1, 1, 1e-5f);
  EXPECT_NEAR(r[1].Slider2 + r[2].Slider1, 1, 1e-5f);

  // Two quarter arcs make a half circle, which no single conic gives.
  auto circle = CurveOf(test::Circle(0, 0, 10));
  // The tangents at the two ends of a half circle are parallel, so they have no crossing point to
  // serve as the control point.
  EXPECT_EQ(circle->GetContour(0)->MergeWithNextChange(0), nullptr);
}

TEST(NodeEdits, ComputeSmoothJoinCountsTheNextSideJoinedFrom0_9909) {
  for (float sum : {0.9909f, 0.9908f}) {
    TCurveNodeChainPtr chain(ChainOfRecords({Sharp(0, 0), Round(10, 0, 0.3f, 0.3f, 0.8f),
                                             Round(20, 10, 0.3f, sum - 0.5f, 0.8f), Round(30, 10, 0.5f, 0.3f, 0.8f),
                                             Sharp(40, 20)}));
    TCurveNode* node = Nth(chain.get(), 2);
    TSmoothJoin join;
    ASSERT_TRUE(ComputeSmoothJoin(node, join));
    // The exact float comparison is sound, because both values come from the same literal.
    if (sum == 0.9909f) {
      EXPECT_NEAR(join.Slider2 + join.NextSlider1, 1, 1e-6f);
      EXPECT_GE(join.NextWeight, 0.5f);
    } else {
      EXPECT_EQ(join.Slider2, sum - 0.5f);
      EXPECT_EQ(join.NextSlider1, 0.5f);
    }
    // The previous side (0.3 + 0.3) is not joined.
    EXPECT_EQ(join.PrevSlider2, 0.3f);
  }

  // A node without both sliders refreshes its neighbours' weights instead.
  TCurveNodeChainPtr chain(ChainOfRecords({Sharp(0, 0), Round(10, 0, 0.5f, 0.5f, 0.1f), Sharp(20, 10),
                                           Round(30, 10, 0.5f, 0.5f, 0.1f), Sharp(40, 20)}));
  TCurveNode* node = Nth(chain.get(), 2);
  TSmoothJoin join;
  // False does not mean that nothing happened: the call writes to the neighbours in the chain,
  // raising their weights from 0.1 to at least 0.5.
  EXPECT_FALSE(ComputeSmoothJoin(node, join));
  EXPECT_GE(node->Prev->Weight, 0.5f);
  EXPECT_GE(node->Next->Weight, 0.5f);
}

// Splitting a conic replaces its one control node by two. With Keep a sharp node is added between
// them, which makes two more nodes in all; without it the halves simply meet, which makes one
// more. The shape has to stay the same in each case.
TEST(NodeEdits, InsertNodeKeepsTheShape) {
  struct Case {
    std::vector<TControlPt> Records;
    bool Keep;
    float Position;
    int32_t Added;
  };
  const std::vector<Case> cases = {
      {test::Circle(0, 0, 10), true, 0.5f, 2},     // conic split at a sharp node
      {test::Circle(0, 0, 10), false, 2.3f, 1},    // conic split, the halves meeting
      {Square(0, 0, 100), true, 1.5f, 1},          // straight piece
      {{Start(Sharp(0, 0), true), Round(100, 0, 0.4f, 0, 0), Sharp(100, 100)}, true, 2.5f, 1},  // line to the node
      {{Start(Sharp(0, 0), true), Round(100, 0, 0, 0.4f, 0), Sharp(100, 100)}, true, 2.5f, 1},  // line from it
      {{Start(Sharp(0, 0), true), Round(100, 0, 0.4f, 0.4f, 0), Sharp(100, 100)}, true, 2.5f, 2},  // chamfer
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    const Case& c = cases[k];
    auto curve = CurveOf(c.Records);
    const test::TShape shape = ShapeOf(*curve);
    auto change = curve->GetContour(0)->InsertNodeChange(c.Keep, c.Position);
    ASSERT_NE(change, nullptr);
    ApplyRoundTrip(*curve, *change);
    EXPECT_EQ(curve->GetControlPtCount(), static_cast<int32_t>(c.Records.size()) + c.Added);
    test::ExpectSameShape(ShapeOf(*curve), shape);
  }
  auto square = CurveOf(Square(0, 0, 100));
  // The same call succeeds in the middle of the piece, so the refusals on the next line are due to
  // the positions: 1.0005 and 1.9995 are too close to a node, 0.5 is on a sharp corner without an
  // arc, and -1 is below the range.
  EXPECT_NE(square->GetContour(0)->InsertNodeChange(true, 1.5f), nullptr);
  for (float pos : {1.0005f, 1.9995f, 0.5f, -1.0f}) EXPECT_EQ(square->GetContour(0)->InsertNodeChange(true, pos), nullptr);
}

TEST(NodeEdits, ExtendCurvedBendsAfterARoundNodeOnly) {
  const double turn = 80 * std::numbers::pi / 180;
  // The new point lies 10 units from L at (20, 0), in a direction turned by 80 degrees from the
  // line P to L.
  const TPoint2D newPt{static_cast<float>(20 + 10 * std::cos(turn)), static_cast<float>(10 * std::sin(turn))};
  for (bool roundP : {true, false}) {
    SCOPED_TRACE(roundP);
    TCurveNodeChainPtr chain(ChainOfRecords(
        {Sharp(0, 0), roundP ? Round(10, 0, 0.5f, 0.5f, 0.7f) : Sharp(10, 0), Sharp(20, 0)}));
    const TCurveNode& l = *Nth(chain.get(), 2);
    TCurvedExtension ext = ExtendCurved(chain.get(), chain->Next, l, newPt);
    ASSERT_NE(ext.NewP, nullptr);
    EXPECT_EQ(ext.NewNode->Pt(), newPt);
    if (roundP) {
      // The new arc runs right up to the new point, and the two sliders on the side from P to L
      // add up to 1, so it follows P's arc without a straight piece.
      EXPECT_EQ(ext.NewL->Slider2, 1);
      EXPECT_GE(ext.NewL->Weight, 0.5f);
      EXPECT_GE(ext.NewP->Slider2, 0.25f);
      EXPECT_LE(ext.NewP->Slider2, 0.75f);
      EXPECT_FLOAT_EQ(ext.NewL->Slider1 + ext.NewP->Slider2, 1);
    } else {
      // After a sharp P, a turn this large is left as a corner, and L and P come back with
      // unchanged records.
      EXPECT_EQ(ext.NewL->ToRecord(), l.ToRecord());
      EXPECT_EQ(ext.NewP->ToRecord(), chain->Next->ToRecord());
    }
    EXPECT_EQ(ext.NewL->Next, nullptr);
  }
  // A smaller turn after a sharp node bends too, the arc starting at L.
  TCurveNodeChainPtr chain(ChainOfRecords({Sharp(0, 0), Sharp(10, 0), Sharp(20, 0)}));
  TCurvedExtension ext = ExtendCurved(chain.get(), chain->Next, *Nth(chain.get(), 2), {30, 10});
  EXPECT_EQ(ext.NewL->Slider2, 1);
  EXPECT_GT(ext.NewL->X, 20);
  // L is now a control point beyond the old node. Going back towards P by Slider1 lands on (20,
  // 0), so the curve still passes through the place where L was.
  test::ExpectPtNear(VecLerp(ext.NewL->Pt(), {10, 0}, ext.NewL->Slider1), {20, 0});
  // Without Q, L becomes the control point of one arc.
  ext = ExtendCurved(nullptr, chain->Next, *Nth(chain.get(), 2), {30, 10});
  EXPECT_EQ(ext.NewL->Slider1, 1);
  EXPECT_EQ(ext.NewL->Slider2, 1);
}

TEST(NodeEdits, CutAtOpensOrSplitsAContour) {
  // A closed square opened at its first node keeps the closing piece.
  auto curve = CurveOf(Square(0, 0, 100));
  // The cut node is doubled: five nodes, with (0, 0) at both ends. The length of 400 shows that
  // the side from (0, 100) back to the start has not been lost.
  auto change = curve->GetContour(0)->CutAt(0);
  ASSERT_NE(change, nullptr);
  ApplyRoundTrip(*curve, *change);
  ASSERT_EQ(curve->GetContourCount(), 1);
  EXPECT_TRUE(curve->GetContour(0)->IsOpen);
  ASSERT_EQ(curve->GetControlPtCount(), 5);
  test::ExpectPtNear(test::PointOf(*curve, 0), {0, 0});
  test::ExpectPtNear(test::PointOf(*curve, 4), {0, 0});
  EXPECT_FLOAT_EQ(curve->GetContour(0)->GetLocalLength(), 400);

  // In the middle of a straight piece, and at the end of one (the next
  // node).
  struct Case {
    float Position;
    TPoint2D At;
    int32_t Count;
  };
  // A cut at 1.5 needs a new node, which is then doubled: 4 + 2 = 6. At 1.9999 the cut moves to
  // the node at the end of the piece, and 4.0 names node 2 itself, so an existing node is doubled:
  // 4 + 1 = 5.
  for (const Case& c : {Case{1.5f, {50, 0}, 6}, Case{1.9999f, {100, 0}, 5}, Case{4.0f, {100, 100}, 5}}) {
    SCOPED_TRACE(c.Position);
    auto square = CurveOf(Square(0, 0, 100));
    change = square->GetContour(0)->CutAt(c.Position);
    ASSERT_NE(change, nullptr);
    ApplyRoundTrip(*square, *change);
    ASSERT_EQ(square->GetControlPtCount(), c.Count);
    test::ExpectPtNear(test::PointOf(*square, 0), c.At);
    test::ExpectPtNear(test::PointOf(*square, c.Count - 1), c.At);
    EXPECT_FLOAT_EQ(square->GetContour(0)->GetLocalLength(), 400);
  }

  // An open contour: nothing at its ends, two contours from the middle.
  auto open = CurveOf(test::Polyline({{0, 0}, {10, 0}, {10, 10}}));
  // Positions 0 and 4 are the first and last nodes, where an open contour has nothing to part.
  // Position 2 is the middle node; it is doubled, so the second contour starts at index 2.
  EXPECT_EQ(open->GetContour(0)->CutAt(0), nullptr);
  EXPECT_EQ(open->GetContour(0)->CutAt(4), nullptr);
  change = open->GetContour(0)->CutAt(2);
  ASSERT_NE(change, nullptr);
  ApplyRoundTrip(*open, *change);
  ASSERT_EQ(open->GetContourCount(), 2);
  EXPECT_EQ(open->GetContour(1)->First, 2);
  test::ExpectPtNear(test::PointOf(*open, 2), {10, 0});
}

// A straight piece left beside an arc that reaches almost to the next node
// is too short to take a node: a cut inside it goes to its nearer end.
TEST(NodeEdits, CutAtOnASliverPieceCutsAtItsNearerEnd) {
  // The arc ends at 0.9999 of the side, (100, 99.99), which leaves a straight piece of only 0.01.
  const TControlPt arc = Round(100, 0, 0.5f, 0.9999f, test::kQuarterWeight);
  struct Case {
    std::vector<TControlPt> Records;
    float Position;
    TPoint2D At;
    int32_t Contours;
  };
  const Case cases[] = {
      {{Start(Sharp(0, 0), false), arc, Sharp(100, 100), Sharp(0, 100)}, 3.25f, {100, 100}, 2},
      {{Start(Sharp(0, 0), true), arc, Sharp(100, 100), Sharp(0, 100)}, 3.75f, {100, 100}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Position);
    auto curve = CurveOf(c.Records);
    auto change = curve->GetContour(0)->CutAt(c.Position);
    ASSERT_NE(change, nullptr);
    ApplyRoundTrip(*curve, *change);
    ASSERT_EQ(curve->GetContourCount(), c.Contours);
    // The last contour starts at the cut in both cases: it is the second half of the open contour,
    // or the closed one opened there.
    test::ExpectPtNear(test::PointOf(*curve, curve->GetContour(c.Contours - 1)->First), c.At);
    EXPECT_TRUE(curve->GetContour(0)->IsOpen);
  }
}

TEST(NodeEdits, ChainsAroundANodeCloseSmallRings) {
  auto triangle = CurveOf({Start(Sharp(0, 0), true), Sharp(10, 0), Sharp(0, 10)});
  // The argument is eight times the node index plus a smaller part. The chain reaches two nodes to
  // each side where the contour has that many; a triangle has only three nodes, so its chain
  // closes into a ring instead of repeating them.
  TCurveNodeChainPtr ring(triangle->GetContour(0)->ChainAroundNode(8 * 1));
  EXPECT_TRUE(TCurveNode::IsRing(ring.get()));
  EXPECT_EQ(ring->ToList().size(), 3u);

  auto hexagon = CurveOf(RoundHexagon());
  TCurveNodeChainPtr chain(hexagon->GetContour(0)->ChainAroundNode(8 * 0 + 4));
  std::vector<int32_t> indexes;
  for (TCurveNode* node : chain->ToList()) indexes.push_back(node->Index);
  // The added 4 still selects node 0, which stands in the middle, and its two predecessors come
  // from the end of the contour.
  EXPECT_EQ(indexes, (std::vector<int32_t>{4, 5, 0, 1, 2}));
  EXPECT_EQ(hexagon->GetContour(0)->ChainAroundNode(-1), nullptr);

  TPoint2D pt, dir;
  auto open = CurveOf(test::Polyline({{0, 0}, {10, 0}, {10, 10}}));
  ASSERT_TRUE(open->GetContour(0)->GetEndDirection(pt, dir));
  EXPECT_EQ(pt, (TPoint2D{10, 10}));
  // The direction is the last point minus the one before it, (10, 10) - (10, 0), and is not scaled
  // to unit length.
  EXPECT_EQ(dir, (TPoint2D{0, 10}));
}

}  // namespace
}  // namespace zn
