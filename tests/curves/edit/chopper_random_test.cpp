// Seeded random structural edits: every change the node edits and the
// chopper build applies, reverts to exactly the records it started from,
// leaves contours as a fresh build has them, and keeps the shape where the
// edit promises to.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "curves/edit/curve_chopper.h"
#include "edit_test_support.h"

namespace zn {
namespace {

using test::CurveOf;

// Draws a random curve and a random edit for each of 2000 seeds and tests the resulting change
// with an apply and revert. The generators share rng_, which is reseeded at the start of each
// pass, so a pass does not depend on earlier ones; adding or moving a draw changes what follows it
// in the pass. An edit fills either undo or change, and leaves both null when it refuses. The
// checks after the switch work on whichever was given.
class TRandomChops : public ::testing::Test {
 protected:
  int32_t Int(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng_); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  bool Chance(int32_t percent) { return Int(1, 100) <= percent; }
  // Zero is listed twice, so on average two draws in five give no arc on that side.
  float Slider() { return std::array{0.0f, 0.0f, 0.25f, 0.5f, 1.0f}[static_cast<size_t>(Int(0, 4))]; }

  // Open contours of 2 to 6 nodes, closed ones of 3 to 6 (two nodes would
  // run back over their own edge), sliders that never overlap.
  std::vector<TControlPt> RandomCurve() {
    std::vector<TControlPt> records;
    const int32_t contours = Int(1, 3);
    for (int32_t k = 0; k < contours; ++k) {
      const bool closed = Chance(60);
      const int32_t size = Int(closed ? 3 : 2, 6);
      const size_t first = records.size();
      for (int32_t i = 0; i < size; ++i) {
        TControlPt r{float(Int(-50, 50)), float(Int(-50, 50)), Real(0.5f, 1.2f), Slider(), Slider(), 0};
        if (i == 0) r.Flags |= kNodeContourStart | (closed ? kNodeClosed : 0);
        if (Chance(30)) r.Flags |= kNodeSelected;
        // Arcs end where the next one starts at the latest.
        if (i > 0) r.Slider1 = std::min(r.Slider1, 1 - records.back().Slider2);
        // The closing edge joins the last node to the first, whose Slider1 is already fixed: with
        // 0.5 there, a drawn 1 becomes 0.5.
        if (closed && i == size - 1) r.Slider2 = std::min(r.Slider2, 1 - records[first].Slider1);
        // Has to follow the limits above, which can bring a slider down to 0 when the neighbour's
        // is 1.
        if (r.Slider1 == 0 || r.Slider2 == 0) r.Weight = 0;
        records.push_back(r);
      }
    }
    return records;
  }

  // A curve position on an existing piece of contour C.
  float RandomPosition(const TBaseContour& c) {
    std::vector<int32_t> pieces;
    c.ForEachPiece(nullptr, [&](const TCurvePiece& p) { pieces.push_back(p.PosIndex); });
    if (pieces.empty()) return -1;
    // About one draw in five picks the start, the middle or a point close to the end of a piece.
    // The fraction stays below 1, since a whole step more would name another piece: piece 4 with
    // 0.5 gives 4.5.
    const float t = Chance(20) ? std::array{0.0f, 0.5f, 0.9999f}[static_cast<size_t>(Int(0, 2))] : Real(0, 0.999f);
    return static_cast<float>(pieces[static_cast<size_t>(Int(0, static_cast<int32_t>(pieces.size()) - 1))]) + t;
  }

  int32_t RandomEnd(const TBaseCurve& curve) {
    const TBaseContour& c = *curve.GetContour(Int(0, curve.GetContourCount() - 1));
    return Chance(50) ? c.First : c.Last;
  }

  std::mt19937 rng_;
};

TEST_F(TRandomChops, EditsApplyAndRevertExactly) {
  int32_t changes = 0;
  for (int seed = 1; seed <= 2000; ++seed) {
    rng_.seed(seed);
    const TAffineMatrix matrix{Real(-5, 5), Real(-5, 5), Real(0.5f, 2), Real(-1, 1), Real(-1, 1), Real(0.5f, 2)};
    auto curve = CurveOf(RandomCurve(), Chance(30) ? &matrix : nullptr);
    // The draw of a contour below needs at least one to choose from; Int requires lo not to exceed
    // hi.
    if (curve->GetContourCount() == 0) continue;
    TBaseContour* c = curve->GetContour(Int(0, curve->GetContourCount() - 1));
    const int32_t node = Int(c->First, c->Last);
    const float length = test::TotalLength(*curve);
    // Cases 0 to 16 are named and 17 falls to default; a new case needs a higher upper bound to be
    // drawn.
    const int32_t edit = Int(0, 17);
    bool keepsLength = false;
    SCOPED_TRACE(testing::Message() << "seed " << seed << " edit " << edit);
    std::unique_ptr<TCurveUndo> undo;
    std::unique_ptr<TControlPtChange> change;
    switch (edit) {
      case 0: undo = TCurveChopper::DeleteRange(c, RandomPosition(*c), RandomPosition(*c)); break;
      case 1: {
        TPoint2DArray knife{{Real(-60, 60), Real(-60, 60)}, {Real(-60, 60), Real(-60, 60)}};
        if (Chance(50)) knife.push_back({Real(-60, 60), Real(-60, 60)});
        const bool closed = Chance(50);
        undo = TCurveChopper::SliceCurve(*curve, knife, closed, 0.01f);
        keepsLength = !closed;
        break;
      }
      case 2: change = c->CutAt(RandomPosition(*c)); keepsLength = true; break;
      case 3: change = c->InsertNodeChange(Chance(50), RandomPosition(*c)); keepsLength = true; break;
      case 4: change = c->DeleteNodeChange(node); break;
      case 5: change = c->RoundNodeChange(node); break;
      case 6: change = c->SplitSliderChange(node, Int(1, 2)); keepsLength = true; break;
      case 7: change = c->MergeWithNextChange(node); break;
      case 8: undo = TCurveChopper::ReverseContour(c); keepsLength = true; break;
      case 9: undo = TCurveChopper::JoinEnds(*curve, RandomEnd(*curve), RandomEnd(*curve)); break;
      case 10: undo = TCurveChopper::AlignNodes(*curve, Int(1, 6)); break;
      case 11: undo = TCurveChopper::DeleteSelectedNodes(*curve); break;
      case 12: undo = TCurveChopper::MakeNodesRound(*curve); break;
      case 13: undo = TCurveChopper::CloseContour(c); break;
      case 14: undo = TCurveChopper::AppendCurveNode(c, {Real(-60, 60), Real(-60, 60)}); break;
      case 15: {
        // May be c itself, so joining a contour to itself is tried as well.
        TBaseContour* other = curve->GetContour(Int(0, curve->GetContourCount() - 1));
        TQRSegment* bridge = nullptr;
        undo = TCurveChopper::JoinContours(c, other, bridge, Chance(50), Chance(50), RandomPosition(*c),
                                           RandomPosition(*other));
        break;
      }
      case 16: {
        const float from = RandomPosition(*c), to = RandomPosition(*c);
        TPoint2D a, b;
        curve->GetPointAt(false, from, a);
        curve->GetPointAt(false, to, b);
        // The bridge runs from the point at from to the point at to, with one random point
        // between. It stays the test's own and is freed after the call, whether or not a change
        // came back.
        TQRSegment* bridge = TCurveChopper::PolylineToSegments({a, {Real(-60, 60), Real(-60, 60)}, b}, false);
        undo = TCurveChopper::ReplaceRange(c, bridge, from, to);
        TQRSegment::FreeChain(bridge);
        break;
      }
      default: undo = TCurveChopper::AutoCloseContour(c); break;
    }
    // Tested before the skip below, so an edit that refuses has to clear its marks too.
    EXPECT_TRUE(curve->NoNodeHasFlags(kNodeChangeMarks | kNodeScratch)) << seed;
    if (!undo && !change) continue;
    ++changes;
    if (undo)
      test::ApplyRoundTrip(*curve, *undo);
    else
      test::ApplyRoundTrip(*curve, *change);
    // The round trip leaves the change applied, so the checks from here on see the edited curve.
    test::ExpectContoursRebuilt(*curve, seed);
    for (int32_t k = 0; k < curve->GetContourCount(); ++k) EXPECT_GE(curve->GetContour(k)->GetNodeCount(), 2);
    // Lengths of split hairpin arcs are measured a little differently.
    if (keepsLength) {
      // The tolerance is one percent of the length before the edit: 2 units on a length of 200.
      EXPECT_NEAR(test::TotalLength(*curve), length, 1e-2f * length);
    }
  }
  // More than half the seeds must yield a change, or refusals could let the test pass with little
  // tried.
  EXPECT_GT(changes, 1000);
}

}  // namespace
}  // namespace zn
