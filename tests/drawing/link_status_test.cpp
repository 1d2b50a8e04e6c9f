// Status bookkeeping over a three-level tree: eager reporting of set flags,
// lazy clearing with sfNewChildStatus marks, and the recomputing passes.
#include <gtest/gtest.h>

#include <functional>

#include "drawing/zn_link.h"
#include "test_links.h"

namespace zn {
namespace {

using testing_links::THookLink;
using testing_links::TLinkTree;

const TznStatusFlags kNone;
const TznStatusFlags kSel{sfSelected};
const TznStatusFlags kNew{sfNewChildStatus};

// The hook counts default to 0, so a table row that gives just the two flag sets also demands that
// no hook was called.
struct TNodeExpect {
  TznStatusFlags status;
  TznStatusFlags childStatus;
  int statusSet = 0;
  int statusCleared = 0;
  int childStatusSet = 0;
};

// One table row: act runs on a fresh tree, then three nodes are compared. The sibling has no
// expectation, so a row that changes it checks only the effect on the others.
struct TPropagationCase {
  const char* name;
  std::function<void(TLinkTree&)> act;
  TNodeExpect root, parent, child;
};

// ChangeStatus returns the flags that really changed, so this helper fails on a link that is
// already selected; the repeat case below calls ChangeStatus itself and expects kNone.
void Select(THookLink* link) { EXPECT_EQ(link->ChangeStatus({sfSelected}, true, true), kSel); }
void Deselect(THookLink* link) { EXPECT_EQ(link->ChangeStatus({sfSelected}, false, true), kSel); }
// The flag is written raw before the link has a parent, so whatever the tree learns of it comes
// from AddChild.
void AddDeletingChild(TLinkTree& t) {
  auto* deleting = new THookLink;
  deleting->SetStatus({lsDeleting});
  t.child->AddChild(deleting, -1, true);
}

// The table loop runs these same lines for every case and node, so the trace is what tells a
// failure's origin.
void ExpectNode(const char* caseName, const char* node, THookLink* link, const TNodeExpect& e) {
  SCOPED_TRACE(::testing::Message() << caseName << " / " << node);
  EXPECT_EQ(link->GetStatus().Bits(), e.status.Bits());
  EXPECT_EQ(link->GetChildStatus().Bits(), e.childStatus.Bits());
  EXPECT_EQ(link->StatusSetCalls, e.statusSet);
  EXPECT_EQ(link->StatusClearedCalls, e.statusCleared);
  EXPECT_EQ(link->ChildStatusSetCalls, e.childStatusSet);
}

TEST(LinkStatus, PropagatesSetFlagsAtOnceAndClearedFlagsLazily) {
  const TPropagationCase cases[] = {
      {"a deleting child marks only its parent with the flag itself",
       [](TLinkTree& t) { AddDeletingChild(t); },
       {kNew, kNew},
       {kNew, kNew},
       {kNew, {lsDeleting}}},
      {"a refresh from the root brings the deleting flag up",
       [](TLinkTree& t) {
         AddDeletingChild(t);
         t.root->RefreshChildStatus(false);
       },
       {kNone, {lsDeleting}},
       {kNone, {lsDeleting}},
       {kNone, {lsDeleting}}},
      {"selecting a grandchild tells each ancestor once",
       [](TLinkTree& t) { Select(t.child); },
       {kNone, kSel, 0, 0, 1},
       {kNone, kSel, 0, 0, 1},
       {kSel, kNone, 1, 0, 0}},
      {"selecting it again changes nothing and calls no hook",
       [](TLinkTree& t) {
         Select(t.child);
         EXPECT_EQ(t.child->ChangeStatus({sfSelected}, true, true), kNone);
       },
       {kNone, kSel, 0, 0, 1},
       {kNone, kSel, 0, 0, 1},
       {kSel, kNone, 1, 0, 0}},
      {"selecting a sibling tells ancestors that already know nothing",
       [](TLinkTree& t) {
         // The second selection reaches ancestors whose child status already holds sfSelected, so
         // their hook count stays at 1.
         Select(t.child);
         Select(t.sibling);
       },
       {kNone, kSel, 0, 0, 1},
       {kNone, kSel, 0, 0, 1},
       {kSel, kNone, 1, 0, 0}},
      {"deselecting marks the parent stale and leaves the root's union stale",
       [](TLinkTree& t) {
         // The root's child status hook runs twice, once for sfSelected and once for the parent's
         // new sfNewChildStatus. The parent has already dropped sfSelected from its own union,
         // while the root keeps it until a recomputing pass.
         Select(t.child);
         Deselect(t.child);
       },
       {kNone, {sfSelected, sfNewChildStatus}, 0, 0, 2},
       {kNew, kNone, 1, 0, 1},
       {kNone, kNone, 1, 1, 0}},
      {"a refresh after deselecting recomputes the unions",
       [](TLinkTree& t) {
         // The hook counts match those of the row above, so the recomputation itself calls no
         // hooks.
         Select(t.child);
         Deselect(t.child);
         t.root->RefreshChildStatus(true);
       },
       {kNone, kNone, 0, 0, 2},
       {kNone, kNone, 1, 0, 1},
       {kNone, kNone, 1, 1, 0}},
      {"a rebuild after deselecting recomputes the unions",
       [](TLinkTree& t) {
         Select(t.child);
         Deselect(t.child);
         t.root->RebuildChildStatus();
       },
       {kNone, kNone, 0, 0, 2},
       {kNone, kNone, 1, 0, 1},
       {kNone, kNone, 1, 1, 0}},
      {"clearing deep from the root removes the flag everywhere without hooks",
       [](TLinkTree& t) {
         Select(t.child);
         t.root->ClearStatusDeep({sfSelected}, true);
       },
       {kNone, kNone, 0, 0, 1},
       {kNone, kNone, 0, 0, 1},
       {kNone, kNone, 1, 0, 0}},
      {"clearing deep below the root tells the root, which marks itself",
       [](TLinkTree& t) {
         // The root lies outside the cleared subtree. It loses the flag from its union but gains
         // sfNewChildStatus in its own status, which accounts for its one status hook call.
         Select(t.child);
         t.parent->ClearStatusDeep({sfSelected}, true);
       },
       {kNew, kNone, 1, 0, 1},
       {kNone, kNone, 0, 0, 1},
       {kNone, kNone, 1, 0, 0}},
      {"modifying the children's status reports whole sets without hooks",
       [](TLinkTree& t) { t.root->ModifyChildrenStatus({lsChangedGeo}, true, true, true); },
       {kNew, {sfNewChildStatus, lsChangedGeo}},
       {{sfNewChildStatus, lsChangedGeo}, {lsChangedGeo}},
       {{lsChangedGeo}, kNone}},
      {"clearing redraw areas removes the flag and marks the ancestors",
       [](TLinkTree& t) {
         // Adding the area sets lsUpdateArea on the child and tells each ancestor once. Clearing
         // takes it off the child without a hook, and the ancestors keep the old flag in their
         // unions, now marked with sfNewChildStatus.
         t.child->AddRedrawArea({0, 0, 1, 1});
         t.root->ClearRedrawAreas();
       },
       {kNew, {lsUpdateArea, sfNewChildStatus}, 0, 0, 1},
       {kNew, {lsUpdateArea, sfNewChildStatus}, 0, 0, 1},
       {kNone, kNone, 1, 0, 0}},
  };
  for (const TPropagationCase& c : cases) {
    TLinkTree tree;
    // Counting starts after the tree is built, so hooks called during construction cannot upset
    // the expected numbers.
    for (THookLink* link : {tree.root.get(), tree.parent, tree.child, tree.sibling}) link->ResetHookCounts();
    c.act(tree);
    ExpectNode(c.name, "root", tree.root.get(), c.root);
    ExpectNode(c.name, "parent", tree.parent, c.parent);
    ExpectNode(c.name, "child", tree.child, c.child);
  }
}

// The sibling is flagged first, yet the root's search returns the child, because tree order
// decides. A search also tests its starting link, and one matching flag is enough: the sibling is
// found although it lacks lsAdded.
TEST(LinkStatus, FindByStatusSearchesPreOrderOnlyWhereTheChildStatusLeads) {
  TLinkTree tree;
  EXPECT_EQ(tree.root->FindByStatus({lsChangedGeo}), nullptr);

  tree.sibling->ChangeStatus({lsChangedGeo}, true, true);
  tree.child->ChangeStatus({lsChangedGeo}, true, true);
  EXPECT_EQ(tree.root->FindByStatus({lsChangedGeo}).get(), static_cast<IznLinkObj*>(tree.child));
  EXPECT_EQ(tree.sibling->FindByStatus({lsChangedGeo, lsAdded}).get(), static_cast<IznLinkObj*>(tree.sibling));

  // A flag written raw is not reported upward, so the search from the root
  // does not enter the parent; the parent itself tests its children directly.
  tree.child->SetStatus({lsAdded});
  EXPECT_EQ(tree.root->FindByStatus({lsAdded}), nullptr);
  EXPECT_EQ(tree.parent->FindByStatus({lsAdded}).get(), static_cast<IznLinkObj*>(tree.child));
}

TEST(LinkStatus, HasStatusLooksAtChildrenOnRequestAndRejectsFlagsAbove31) {
  TLinkTree tree;
  tree.child->ChangeStatus({sfActive}, true, true);
  EXPECT_TRUE(tree.child->HasStatus(sfActive, false));
  EXPECT_FALSE(tree.parent->HasStatus(sfActive, false));
  EXPECT_TRUE(tree.parent->HasStatus(sfActive, true));
  EXPECT_TRUE(tree.parent->HasAnyStatus({sfActive, lsAdded}, true));
  EXPECT_FALSE(tree.parent->HasAnyStatus({sfActive, lsAdded}, false));

  // With every bit set, flag 31 is found while 32 and 200 must still be refused. Shifting a 32-bit
  // value by 32 or more is undefined in C++, so the range has to be tested before any shift.
  tree.child->SetStatus(TznStatusFlags::FromBits(0xFFFFFFFFu));
  EXPECT_TRUE(tree.child->HasStatus(static_cast<TznStatusFlag>(31), false));
  EXPECT_FALSE(tree.child->HasStatus(static_cast<TznStatusFlag>(32), false));
  EXPECT_FALSE(tree.child->HasStatus(static_cast<TznStatusFlag>(200), true));
}

// The index is 2 when the link or anything below it is selected and 1 otherwise, whereas
// IsSelected looks at the link's own status: the parent of a selected child answers false.
TEST(LinkStatus, StateIndexShowsSelectionInTheSubtree) {
  TLinkTree tree;
  EXPECT_EQ(tree.root->GetStateIndex(), 1);
  tree.child->ChangeStatus({sfSelected}, true, true);
  EXPECT_EQ(tree.root->GetStateIndex(), 2);
  EXPECT_EQ(tree.child->GetStateIndex(), 2);
  EXPECT_EQ(tree.sibling->GetStateIndex(), 1);
  EXPECT_TRUE(tree.child->GetSelected());
  EXPECT_FALSE(tree.parent->IsSelected());
}

}  // namespace
}  // namespace zn
