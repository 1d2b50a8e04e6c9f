// Seeded random edits: every change record, applied and reverted in turn,
// gives exactly the records a plain model of the edit predicts and then
// exactly the records it started from, with contours as a fresh build has.
#include <gtest/gtest.h>

#include <random>

#include "curve_test_support.h"
#include "curves/base_curve.h"
#include "curves/control_pt_change.h"
#include "curves/curve_undo.h"

namespace zn {
namespace {

using test::CurveOf;

// Generates random curves and random edits from one generator that every test reseeds with its
// loop number, so a seed printed by a failure repeats the same case. The two node tests edit a
// chain of node copies and build the expected records beside it, without using the code under test
// for the edit itself. Spliced() then puts those records in place of the edited contour's. The
// third test replaces a whole curve by another one and compares the two in world space.
class TRandomEdits : public ::testing::Test {
 protected:
  float Pick(std::initializer_list<float> values) {
    std::uniform_int_distribution<size_t> d(0, values.size() - 1);
    return values.begin()[d(rng_)];
  }
  // Both ends are included, so Chance(20) is true for 20 of the 100 equally likely values.
  int32_t Int(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng_); }
  bool Chance(int32_t percent) { return Int(1, 100) <= percent; }

  TControlPt RandomRecord() {
    // Braced initialisers are evaluated from left to right, so the draws come in a fixed order and
    // a seed repeats its records. Arguments of an ordinary call would not promise that.
    return {float(Int(-50, 50)),       float(Int(-50, 50)),       Pick({0, 0.5f, 0.70710677f, 1.3f}),
            Pick({0, 0.25f, 0.5f, 1}), Pick({0, 0.25f, 0.5f, 1}), Chance(20) ? kNodeRedundant : 0u};
  }

  std::vector<TControlPt> RandomCurve() {
    std::vector<TControlPt> records;
    const int32_t contours = Int(1, 4);
    for (int32_t k = 0; k < contours; ++k) {
      const int32_t size = Int(2, 6);
      for (int32_t i = 0; i < size; ++i) {
        TControlPt r = RandomRecord();
        if (i == 0) r.Flags |= kNodeContourStart | (Chance(50) ? kNodeClosed : 0);
        records.push_back(r);
      }
    }
    return records;
  }

  // The records of the curve with contour C's replaced by Middle.
  static TControlPtArray Spliced(const TBaseCurve& curve, const TBaseContour& c, const TControlPtArray& middle) {
    const TControlPtArray& all = curve.GetNodes();
    TControlPtArray out(all.begin(), all.begin() + c.First);
    out.insert(out.end(), middle.begin(), middle.end());
    // Last is inclusive, hence the + 1: with First 4 and Last 7 out of ten records, 0..3 and 8..9
    // are kept around the new middle.
    out.insert(out.end(), all.begin() + c.Last + 1, all.end());
    return out;
  }

  std::mt19937 rng_;
};

TEST_F(TRandomEdits, NodeChangesApplyAndRevertExactly) {
  for (int seed = 1; seed <= 300; ++seed) {
    rng_.seed(seed);
    auto curve = CurveOf(RandomCurve());
    const TControlPtArray original = curve->GetNodes();
    const int32_t ci = Int(0, curve->GetContourCount() - 1);
    const TBaseContour& c = *curve->GetContour(ci);
    TCurveNode* chain = test::ChainOf(*curve, c.First, c.Last);
    TControlPtArray model;
    // The list is taken once, before any insertion, so the nodes added below are not visited and
    // do not enter the model twice.
    for (TCurveNode* node : chain->ToList()) {
      const int32_t action = Int(1, 100);
      if (action <= 20) {
        TControlPt r = RandomRecord();
        // The replaced node keeps its own contour bits. Otherwise the random record could take
        // away a contour's start and change how the curve is divided.
        r.Flags = (r.Flags & ~kNodeContourFlags) | (node->Flags & kNodeContourFlags);
        node->CopyValues(TCurveNode(r, 0));
      } else if (action <= 35 && node->Index != c.First) {
        // A deleted node stays in the chain with a flag, so new nodes can still be hung behind it.
        // The contour's first node is spared because it carries the start flag.
        node->Flags |= kNodeDelete;
      }
      if (!node->HasFlags(kNodeDelete)) model.push_back(node->ToRecord());
      TCurveNode* last = node;
      for (int32_t n = Chance(30) ? Int(1, 2) : 0; n > 0; --n) {
        TControlPt r = RandomRecord();
        last->InsertAfter(test::NewNode(r, node->Index));
        last = last->Next;
        model.push_back(r);
      }
    }
    // The prediction must be made before the change is applied, as it reads the curve's current
    // records and the contour's current range.
    const TControlPtArray expected = Spliced(*curve, c, model);
    chain = TCurveNode::PruneUnchanged(chain, true);
    // Pruning leaves no chain when the random choices changed nothing, and such a seed has nothing
    // to apply.
    if (!chain) continue;
    // Half the cases name the right contour, a quarter pass -1 and a quarter an index past the
    // last; the resulting contours must be the same for all.
    const int32_t contourIndex = Chance(50) ? ci : (Chance(50) ? -1 : curve->GetContourCount() + 2);
    TControlPtChange change(contourIndex, chain);
    // The second round shows that reverting leaves the change fit to be applied again.
    for (int round = 0; round < 2; ++round) {
      curve->ApplyControlPtChange(&change);
      ASSERT_EQ(curve->GetNodes(), expected) << seed;
      test::ExpectContoursRebuilt(*curve, seed);
      EXPECT_EQ(curve->GetNodeHash(), curve->CalcNodeHash());
      curve->RevertControlPtChange(&change);
      ASSERT_EQ(curve->GetNodes(), original) << seed;
      test::ExpectContoursRebuilt(*curve, seed);
    }
  }
}

TEST_F(TRandomEdits, ChainsOfOneContourApplyAndRevertExactly) {
  for (int seed = 1; seed <= 300; ++seed) {
    rng_.seed(seed);
    auto curve = CurveOf(RandomCurve());
    const TControlPtArray original = curve->GetNodes();
    const int32_t ci = Int(0, curve->GetContourCount() - 1);
    TBaseContour& c = *curve->GetContour(ci);
    TCurveNode* chain = test::ChainOf(*curve, c.First, c.Last);
    // Half of the closed contours are passed as a ring and the rest as an open chain, so both
    // forms are covered.
    if (!c.IsOpen && Chance(50)) chain->LinkAfter(chain->GetLastOfOpenChain());
    TControlPtArray model;
    for (TCurveNode* node : chain->ToList()) {
      const int32_t action = Int(1, 100);
      TCurveNode* last = node;
      if (action <= 20) {
        node->X += float(Int(1, 5));  // far enough to count as changed
        node->Slider1 = Pick({0, 0.5f});
      } else if (action <= 35 && node->Index != c.First) {
        // Here the node is really removed, and its predecessor becomes the place for insertions.
        // It has one, since the first node is never removed. Clearing the pointer keeps the freed
        // node out of the model.
        last = node->Prev;
        node->Unlink(true);
        delete node;
        node = nullptr;
      }
      if (node) model.push_back(node->ToRecord());
      for (int32_t n = Chance(30) && last ? Int(1, 2) : 0; n > 0; --n) {
        TControlPt r = RandomRecord();
        TCurveNode* added = test::NewNode(r, -1);
        // Splice after Last in a chain or a ring.
        added->Next = last->Next;
        added->Prev = last;
        // The tail of an open chain has no successor, while in a ring the successor of the last
        // node is the first.
        if (last->Next) last->Next->Prev = added;
        last->Next = added;
        last = added;
        model.push_back(r);
      }
    }
    const TControlPtArray expected = Spliced(*curve, c, model);
    curve->ReconcileNodeChain(chain);
    // Removed nodes are gone from the chain, so their records have to be listed as deletions
    // before the undo is made from it. The call may return a different head.
    chain = c.AddUnlistedAsDeleted(chain);
    auto undo = curve->CreateUndoFromChain(chain, ci);
    ASSERT_TRUE(undo) << seed;
    for (int round = 0; round < 2; ++round) {
      curve->ApplyCurveUndo(undo.get());
      ASSERT_EQ(curve->GetNodes(), expected) << seed;
      test::ExpectContoursRebuilt(*curve, seed);
      curve->RevertCurveUndo(undo.get());
      ASSERT_EQ(curve->GetNodes(), original) << seed;
      test::ExpectContoursRebuilt(*curve, seed);
    }
  }
}

TEST_F(TRandomEdits, WholeCurveReplacementsApplyAndRevertExactly) {
  for (int seed = 1; seed <= 100; ++seed) {
    rng_.seed(seed);
    const TAffineMatrix oldMatrix{float(Int(-9, 9)), 0, float(Int(1, 4)), 0, 0, 2};
    auto oldCurve = CurveOf(RandomCurve(), &oldMatrix);
    auto newCurve = CurveOf(RandomCurve());
    const TControlPtArray original = oldCurve->GetNodes();
    auto undo = TCurveUndo::CreateFromCurves(*oldCurve, *newCurve);
    oldCurve->ApplyCurveUndo(undo.get());
    ASSERT_EQ(oldCurve->GetControlPtCount(), newCurve->GetControlPtCount()) << seed;
    for (int32_t i = 0; i < newCurve->GetControlPtCount(); ++i) {
      // The new curve has no matrix, so its points are world points, while the old curve stores
      // local ones. With an offset of 3 and a scale of 2, x = 10 is kept as 3.5 and maps back to
      // 10. Rounding on the way is why the points are only compared as near.
      test::ExpectPtNear(oldCurve->LocalToWorld(oldCurve->GetNodes()[i].Pt()), newCurve->GetNodes()[i].Pt());
      EXPECT_EQ(oldCurve->GetNodes()[i].Flags, newCurve->GetNodes()[i].Flags) << seed;
    }
    oldCurve->RevertCurveUndo(undo.get());
    ASSERT_EQ(oldCurve->GetNodes(), original) << seed;
  }
}

}  // namespace
}  // namespace zn
