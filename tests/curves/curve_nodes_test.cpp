// The record array: inserting, deleting and moving records, flags,
// selection, copies, the node hash and the matrix.
#include <gtest/gtest.h>

#include "curve_test_support.h"
#include "curves/base_curve.h"
#include "foundation/assertion.h"

namespace zn {
namespace {

using test::CurveOf;
using test::Sharp;
using test::Square;
using test::Start;

// The X values serve as names for the records, so a test can read the order of the array after a
// move.
std::vector<float> XsOf(const TBaseCurve& c) {
  std::vector<float> xs;
  for (const TControlPt& r : c.GetNodes()) xs.push_back(r.X);
  return xs;
}

TEST(CurveNodes, MoveNodesCarriesTheContourFlagsToTheRunsNewStart) {
  // A closed contour rotated so that it starts at its third record.
  auto curve = CurveOf({Start(Sharp(0, 0), true), Sharp(1, 0), Sharp(2, 0), Sharp(3, 0), Start(Sharp(9, 9), false)});
  // The arguments are the first record, the count and the target: records 2 and 3 go to the front.
  // The start and closed flags belong to the place where the contour begins, so they pass to the
  // record with x = 2, and the old start at index 2 loses them.
  curve->MoveNodes(2, 2, 0);
  EXPECT_EQ(XsOf(*curve), (std::vector<float>{2, 3, 0, 1, 9}));
  EXPECT_EQ(curve->GetNodes()[0].Flags, kNodeContourStart | kNodeClosed);
  EXPECT_EQ(curve->GetNodes()[2].Flags, 0u);
  EXPECT_EQ(curve->GetNodes()[4].Flags, kNodeContourStart);

  // A negative start and a move onto its own place both leave the array as it was.
  curve->MoveNodes(-1, 2, 0);
  curve->MoveNodes(1, 2, 1);
  EXPECT_EQ(XsOf(*curve), (std::vector<float>{2, 3, 0, 1, 9}));
  // A pending deletion mark blocks the move with an assertion, even though the marked record 1 is
  // not the one being moved.
  curve->GetControlPt(1)->Flags |= kNodeDelete;
  EXPECT_THROW(curve->MoveNodes(0, 1, 2), EAssertionFailed);
}

TEST(CurveNodes, InsertOpensSlotsAndDeleteCutsItsCount) {
  auto curve = CurveOf({Sharp(0, 0), Sharp(1, 0), Sharp(2, 0)});
  // Two slots open at index 1 and the tail shifts to 3 and 4. The slots are not cleared, so a
  // caller has to fill them before the records make sense.
  curve->InsertNodes(1, 2);
  EXPECT_EQ(XsOf(*curve), (std::vector<float>{0, 1, 2, 1, 2}));  // the slots hold the moved records
  // Just two records follow index 3, so the count of 10 is cut to 2. The two calls after that
  // start outside the array and do nothing.
  curve->DeleteNodes(3, 10);
  EXPECT_EQ(XsOf(*curve), (std::vector<float>{0, 1, 2}));
  curve->DeleteNodes(-1, 1);
  curve->DeleteNodes(3, 1);
  EXPECT_EQ(curve->GetControlPtCount(), 3);
  EXPECT_EQ(curve->GetControlPt(3), nullptr);
  EXPECT_EQ(curve->GetControlPt(-1), nullptr);
  EXPECT_EQ(curve->NewNodeAt(3), nullptr);
}

// The rectangle is in world units and holds records 0 and 3, the bits 1001. Mode 0 clears the
// selection, 1 replaces it with the hits, 2 adds them (0110 | 1001 = 1111) and 3 toggles them
// (0011 ^ 1001 = 1010).
TEST(CurveNodes, SelectInRectModes) {
  const TAffineMatrix shift{100, 0, 1, 0, 0, 1};
  auto curve = CurveOf(Square(0, 0, 10), &shift);  // world x 100..110
  const TRect2D left{99, -1, 101, 11};             // holds the nodes at local x 0
  struct {
    int32_t Mode;
    uint32_t Before;  // selection bits of the four records, bit i for record i
    uint32_t After;
  } const cases[] = {
      {0, 0b1111, 0b0000},
      {1, 0b0110, 0b1001},
      {2, 0b0110, 0b1111},
      {3, 0b0011, 0b1010},
  };
  for (const auto& c : cases) {
    // The selection bit alone is rewritten, so the contour flags of the records survive from case
    // to case.
    for (int32_t i = 0; i < 4; ++i)
      curve->GetControlPt(i)->Flags =
          (curve->GetControlPt(i)->Flags & ~kNodeSelected) | ((c.Before >> i) & 1 ? kNodeSelected : 0);
    EXPECT_EQ(curve->SelectInRect(left, c.Mode, -1), c.Before != c.After) << c.Mode;
    uint32_t after = 0;
    for (int32_t i = 0; i < 4; ++i) after |= (curve->GetNodes()[i].Flags & kNodeSelected) ? 1u << i : 0;
    EXPECT_EQ(after, c.After) << c.Mode;
  }
  int32_t saved, selected;
  // The last case leaves records 1 and 3 selected. Both counts are 2 and the answer is still true,
  // so equal counts do not mean an unchanged selection.
  EXPECT_TRUE(curve->SelectionChanged(saved, selected));
  EXPECT_EQ(saved, 2);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(curve->GetNodesWithFlags(kNodeSelected).size(), 2u);
}

// The expected value is a fixed constant, so a change to the hashed fields, their order or the
// hash steps shows up here.
TEST(CurveNodes, NodeHashIsFnvOverTheStoredRecords) {
  auto curve = CurveOf({{1.5f, -2, 0.5f, 0.25f, 1, 0x0B}, Sharp(3, 4)});
  EXPECT_EQ(curve->GetNodeHash(), 0x6929F0D9u);
}

// The copy shares the stamp of its source, whereas a newly made curve gets a different one. Closed
// is carried over, but the color falls back to 0.
TEST(CurveNodes, CloneKeepsStampAndHashButNotColor) {
  const TAffineMatrix m{1, 2, 3, 0, 0, 3};
  auto curve = CurveOf(test::Circle(0, 0, 5), &m);
  curve->Color = 42;
  curve->Closed = false;
  auto copy = curve->Clone();
  EXPECT_EQ(copy->GetStamp(), curve->GetStamp());
  EXPECT_EQ(copy->GetNodeHash(), curve->GetNodeHash());
  EXPECT_EQ(copy->Color, 0);
  EXPECT_FALSE(copy->Closed);
  EXPECT_EQ(copy->GetNodes(), curve->GetNodes());
  EXPECT_EQ(copy->GetContourCount(), 1);
  EXPECT_EQ(copy->GetBounds(), curve->GetBounds());
  EXPECT_NE(TBaseCurve().GetStamp(), curve->GetStamp());
}

TEST(CurveNodes, SetMatrixSkipsTheSameMatrixAndMovesTheBounds) {
  struct TCounting : TBaseCurve {
    void MatrixChanged() override {
      ++Calls;
      // The base method still has to run, so that counting the calls does not replace its work.
      TBaseCurve::MatrixChanged();
    }
    int Calls = 0;
  } curve;
  curve.BeginUpdate(1e-6f);
  curve.AddPoint({0, 0});
  curve.AddPoint({10, 0});
  curve.AddPoint({10, 10});
  curve.EndUpdate();
  // The bounds are read once before the matrix changes, so the later check would catch stale world
  // bounds.
  EXPECT_EQ(curve.GetBounds(), (TRect2D{0, 0, 10, 10}));
  // A default matrix equals the one the curve already has, so no change is reported. The next one
  // maps x to 2x + 5, turning 0..10 into 5..25, and WorldToLocal undoes it: (25 - 5) / 2 = 10.
  curve.SetMatrix({});
  EXPECT_EQ(curve.Calls, 0);
  curve.SetMatrix({5, 0, 2, 0, 0, 1});
  EXPECT_EQ(curve.Calls, 1);
  EXPECT_EQ(curve.GetBounds(), (TRect2D{5, 0, 25, 10}));
  EXPECT_EQ(curve.GetLocalBounds(), (TRect2D{0, 0, 10, 10}));
  EXPECT_EQ(curve.WorldToLocal({25, 10}), (TPoint2D{10, 10}));
}

// Nodes 0 to 3 form contour 0, nodes 4 and 5 contour 1. Position 9.5 lies on the piece after node
// 4, since half of 9 rounds down to 4, and so belongs to contour 1. Numbers outside the curve give
// -1.
TEST(CurveNodes, ContoursOfNodesAndPositions) {
  auto curve = CurveOf(test::Concat({Square(0, 0, 1), {Start(Sharp(5, 5), false), Sharp(6, 6)}}));
  EXPECT_EQ(curve->FindContourOfNode(3), 0);
  EXPECT_EQ(curve->FindContourOfNode(4), 1);
  EXPECT_EQ(curve->FindContourOfNode(6), -1);
  EXPECT_EQ(curve->FindContourOfPosition(9.5f), 1);
  EXPECT_EQ(curve->FindContourOfPosition(-0.5f), -1);
  EXPECT_TRUE(curve->HasOpenContour());
  EXPECT_EQ(curve->GetContour(2), nullptr);
}

}  // namespace
}  // namespace zn
