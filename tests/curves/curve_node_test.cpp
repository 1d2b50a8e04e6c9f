// Chains of curve nodes: linking, walking, marks, pruning and comparison
// with records.
#include "curves/curve_node.h"

#include <gtest/gtest.h>

#include "curve_test_support.h"
#include "foundation/assertion.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

// N nodes at x = 0..N-1 (Index = x) in an open chain, or a ring.
std::vector<TCurveNode*> MakeChain(int n, bool ring) {
  // The vector keeps a pointer to each node, so a test can still reach nodes by index after links
  // change. It owns nothing; the tests release the nodes through the chain calls.
  std::vector<TCurveNode*> nodes;
  for (int i = 0; i < n; ++i) {
    nodes.push_back(new TCurveNode(test::Sharp(float(i), 0), i));
    if (i > 0) nodes[i - 1]->InsertAfter(nodes[i]);
  }
  // The roles are the reverse of InsertAfter above: here the argument is the node in front. The
  // last node's Next becomes the first node, which closes the ring.
  if (ring) nodes.front()->LinkAfter(nodes.back());
  return nodes;
}

// A null chain gives an empty list, so callers can pass the result of a call that removed every
// node. For an open chain the list begins at its head whichever node is passed; for a ring it
// begins at the node passed.
std::vector<int32_t> IndexesOf(TCurveNode* chain) {
  std::vector<int32_t> out;
  if (chain)
    for (TCurveNode* n : chain->ToList()) out.push_back(n->Index);
  return out;
}

TEST(CurveNode, WalkingOpenChainsAndRings) {
  auto open = MakeChain(4, false);
  EXPECT_EQ(open[2]->GetFirst(), open[0]);
  EXPECT_EQ(open[2]->GetLastOfOpenChain(), open[3]);
  EXPECT_EQ(IndexesOf(open[2]), (std::vector<int32_t>{0, 1, 2, 3}));
  // With both middle nodes flagged, the searches from either end must jump over two nodes in a
  // row, and a search that runs off the end gives null.
  open[1]->Flags = open[2]->Flags = kNodeDelete;
  EXPECT_EQ(open[0]->FindNextWithoutFlags(kNodeDelete), open[3]);
  EXPECT_EQ(open[3]->FindPrevWithoutFlags(kNodeDelete), open[0]);
  EXPECT_EQ(open[3]->FindNextWithoutFlags(kNodeDelete), nullptr);
  TCurveNode::FreeChain(open[1]);

  auto ring = MakeChain(3, true);
  // A ring has no head, so GetFirst answers with the node it was called on, while the two
  // OfOpenChain calls answer null. Code that needs to tell a ring from an open chain can rely on
  // that null.
  EXPECT_EQ(ring[2]->GetFirst(), ring[2]);
  EXPECT_EQ(ring[1]->GetFirstOfOpenChain(), nullptr);
  EXPECT_EQ(ring[1]->GetLastOfOpenChain(), nullptr);
  EXPECT_EQ(IndexesOf(ring[1]), (std::vector<int32_t>{1, 2, 0}));
  // The sole unflagged node is the one the search starts from, and it does not count as its own
  // successor. Without that stop the walk would go round for ever.
  ring[0]->Flags = ring[2]->Flags = kNodeDelete;
  EXPECT_EQ(ring[1]->FindNextWithoutFlags(kNodeDelete), nullptr);  // comes back to itself
  TCurveNode::FreeChain(ring[0]);
  TCurveNode::FreeChain(nullptr);
}

// Unlink(true) joins the two neighbours to each other, while Unlink(false) leaves a gap and splits
// the chain. A node must be unlinked before it can be inserted again, otherwise InsertAfter raises
// an assertion.
TEST(CurveNode, LinkingAndUnlinking) {
  auto nodes = MakeChain(3, false);
  EXPECT_THROW(nodes[0]->InsertAfter(nodes[1]), EAssertionFailed);  // still linked
  nodes[1]->Unlink(true);
  EXPECT_EQ(nodes[0]->Next, nodes[2]);
  EXPECT_EQ(nodes[2]->Prev, nodes[0]);
  nodes[0]->InsertAfter(nodes[1]);
  EXPECT_EQ(IndexesOf(nodes[0]), (std::vector<int32_t>{0, 1, 2}));
  nodes[1]->Unlink(false);
  EXPECT_EQ(nodes[0]->Next, nullptr);
  EXPECT_EQ(nodes[2]->Prev, nullptr);
  // After the cut every node is a chain of its own, so each needs its own FreeChain.
  for (TCurveNode* n : nodes) TCurveNode::FreeChain(n);
}

// The cases bracket each tolerance from both sides: positions between 5e-5 and 2e-4, sliders
// between 5e-5 and 1e-3, and the weight, the third field, more loosely between 0.005 and 0.02. The
// selection flag is ignored, but the closed flag counts.
TEST(CurveNode, SameAsRecordTolerances) {
  const TControlPt record{10, 10, 0.5f, 0.25f, 0.75f, kNodeContourStart | kNodeSelected};
  struct {
    const char* Name;
    TControlPt Node;
    bool Same;
  } const cases[] = {
      {"equal", record, true},
      {"selection differs", {10, 10, 0.5f, 0.25f, 0.75f, kNodeContourStart}, true},
      {"moved 5e-5", {10.00005f, 10, 0.5f, 0.25f, 0.75f, kNodeContourStart}, true},
      {"moved 2e-4", {10.0002f, 10, 0.5f, 0.25f, 0.75f, kNodeContourStart}, false},
      {"slider by 5e-5", {10, 10, 0.5f, 0.25005f, 0.75f, kNodeContourStart}, true},
      {"slider by 1e-3", {10, 10, 0.5f, 0.251f, 0.75f, kNodeContourStart}, false},
      {"weight by 0.005", {10, 10, 0.505f, 0.25f, 0.75f, kNodeContourStart}, true},
      {"weight by 0.02", {10, 10, 0.52f, 0.25f, 0.75f, kNodeContourStart}, false},
      {"closed differs", {10, 10, 0.5f, 0.25f, 0.75f, kNodeContourStart | kNodeClosed}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(TCurveNode(c.Node, 0).SameAsRecord(&record), c.Same) << c.Name;
  // A missing record equals no node.
  EXPECT_FALSE(TCurveNode(record, 0).SameAsRecord(nullptr));
}

TEST(CurveNode, MarkIfChangedComparesWithTheBackup) {
  TCurveNode node(test::Sharp(1, 1), 3);
  node.MarkIfChanged();
  EXPECT_EQ(node.Flags, 0u);  // no backup: nothing to compare
  node.SaveBackup();
  node.Flags |= kNodeSelected;
  node.MarkIfChanged();
  EXPECT_FALSE(node.HasFlags(kNodeReplace));  // selection is no change
  node.Slider2 = 0.5f;
  node.MarkIfChanged();
  EXPECT_TRUE(node.HasFlags(kNodeReplace));
  // A deletion mark overrides the replace mark: the node still differs from its backup, yet the
  // next call takes kNodeReplace off again.
  node.Flags |= kNodeDelete;
  node.MarkIfChanged();
  EXPECT_FALSE(node.HasFlags(kNodeReplace));
  // Restoring brings back the flags as well as the values. The backup was taken with no flags set,
  // so selection and deletion mark both go.
  node.RestoreBackup();
  EXPECT_EQ(node.Slider2, 0);
  EXPECT_EQ(node.Flags, 0u);
}

// Of six nodes, 0 and 4 are dropped. Node 2 is unchanged but stays, because node 3 is to be
// inserted after it and its place would otherwise be lost.
TEST(CurveNode, PruneKeepsChangedNodesAndTheAnchorsOfNewOnes) {
  auto nodes = MakeChain(6, false);
  // The backups must be taken before the edits below, since they are what a change is measured
  // against.
  for (TCurveNode* n : nodes) n->SaveBackup();
  nodes[1]->Y = 5;                 // changed
  nodes[3]->Flags |= kNodeInsert;  // new, anchored on node 2
  nodes[5]->Flags |= kNodeDelete;  // deleted
  // The old head, node 0, is itself pruned, so the chain must be carried on through the returned
  // pointer.
  TCurveNode* first = TCurveNode::PruneUnchanged(nodes[0], true);
  EXPECT_EQ(first, nodes[1]);
  EXPECT_EQ(IndexesOf(first), (std::vector<int32_t>{1, 2, 3, 5}));
  EXPECT_TRUE(nodes[1]->HasFlags(kNodeReplace));
  int32_t inserted, deleted;
  TCurveNode::CountMarks(first, inserted, deleted);
  // The replaced node 1 enters neither count.
  EXPECT_EQ(inserted, 1);
  EXPECT_EQ(deleted, 1);
  first = TCurveNode::FreeDeleted(first);
  EXPECT_EQ(IndexesOf(first), (std::vector<int32_t>{1, 2, 3}));
  TCurveNode::FreeChain(first);

  // These nodes have no backup and no marks, so they count as unchanged. The whole ring goes, the
  // result is null, and nothing is left to free.
  auto untouched = MakeChain(3, true);
  EXPECT_EQ(TCurveNode::PruneUnchanged(untouched[0], false), nullptr);
}

// The matrix maps x = 1 to 1 * 2 + 10 = 12, and with true its inverse gives (12 - 10) / 2 = 1.
// Called on node 0, it reaches the rest of the chain. Backups move along, or each node would look
// changed afterwards; node 0 has none, which is allowed.
TEST(CurveNode, TransformChainMapsNodesAndBackups) {
  auto nodes = MakeChain(2, false);
  nodes[1]->SaveBackup();
  const TRef<IMatrix> m = AffineToIMatrix({10, 0, 2, 0, 0, 2});
  nodes[0]->TransformChain(*m, false);
  EXPECT_EQ(nodes[1]->Pt(), (TPoint2D{12, 0}));
  EXPECT_EQ(nodes[1]->Backup->Pt(), (TPoint2D{12, 0}));
  nodes[0]->TransformChain(*m, true);
  EXPECT_EQ(nodes[1]->Pt(), (TPoint2D{1, 0}));
  TCurveNode::FreeChain(nodes[0]);
}

}  // namespace
}  // namespace zn
