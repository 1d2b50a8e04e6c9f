// Children and ownership, redraw areas, copying, class references, display
// names and icons of link tree nodes.
#include "drawing/zn_link.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawing/link_kinds.h"
#include "drawing/link_numbers.h"
#include "foundation/assertion.h"
#include "foundation/text/work_space.h"
#include "test_links.h"

namespace zn {
namespace {

using testing_links::THookLink;
using testing_links::TKindLink;
using testing_links::TLinkTree;

// Lists the IDs in child order, so one comparison checks both membership and position.
std::vector<int32_t> ChildIDs(const TZnLink& link) {
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < link.GetChildCount(); ++i) ids.push_back(link.GetChildObj(i)->GetID());
  return ids;
}

// Returns a link that still carries its creator's reference; AddChild takes that over, so callers
// must not release it themselves.
TZnLink* NewLinkWithID(int32_t id) {
  auto* link = new TZnLink;
  link->SetID(id);
  return link;
}

// ---- Children and ownership -------------------------------------------------

TEST(LinkChildren, AddChildInsertsAtIndexOrAppends) {
  // With two children present, -1, 2 (the count) and 7 all append, while 0 and 1 insert before the
  // link at that position.
  struct Case {
    int32_t index;
    std::vector<int32_t> order;
  };
  for (const Case& c : {Case{-1, {1, 2, 9}}, Case{2, {1, 2, 9}}, Case{7, {1, 2, 9}}, Case{0, {9, 1, 2}},
                        Case{1, {1, 9, 2}}}) {
    auto root = MakeRef<TZnLink>();
    root->AddChild(NewLinkWithID(1), -1, true);
    root->AddChild(NewLinkWithID(2), -1, true);
    root->AddChild(NewLinkWithID(9), c.index, true);
    EXPECT_EQ(ChildIDs(*root), c.order) << "index " << c.index;
    EXPECT_EQ(root->GetChildObj(root->IndexOfChild(root->GetChildObj(1)))->GetID(), c.order[1]);
    root->ClearChildren();
  }
}

// Count() gives the references beyond the first, so a link with a single holder reports 0. The
// root has two holders here, the test and its child, and reports 1.
TEST(LinkChildren, ChildHoldsItsParentAndTheListHoldsTheChild) {
  auto root = MakeRef<TZnLink>();
  auto* child = new TZnLink;
  root->AddChild(child, -1, true);
  EXPECT_EQ(root->Count(), 1);   // the child's reference
  EXPECT_EQ(child->Count(), 0);  // the list's reference, taken over from the creator
  EXPECT_EQ(child->GetParentLink(), root.get());

  TRef<IznLinkObj> parent;
  EXPECT_TRUE(child->GetParent(parent));
  EXPECT_EQ(parent.get(), static_cast<IznLinkObj*>(root.get()));
  parent.Reset();
  TRef<IznTreeLink> treeParent;
  EXPECT_TRUE(child->GetTreeParent(treeParent));
  // The failed call has to null the reference left from the call before; if it were kept, the
  // root's count would not drop to 0 at the end.
  EXPECT_FALSE(root->GetTreeParent(treeParent));
  EXPECT_EQ(treeParent, nullptr);

  root->ClearChildren();
  EXPECT_EQ(root->Count(), 0);
}

TEST(LinkChildren, AddingItselfFailsAndAddingNullIsIgnored) {
  auto link = MakeRef<TZnLink>();
  try {
    link->AddChild(link.get(), -1, true);
    FAIL() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Adding Selfref!");
  }
  link->AddChild(nullptr, 0, true);
  // Neither the failed nor the ignored call may leave a trace: no child, no parent and no
  // additional reference.
  EXPECT_EQ(link->GetChildCount(), 0);
  EXPECT_EQ(link->GetParentLink(), nullptr);
  EXPECT_EQ(link->Count(), 0);
}

TEST(LinkChildren, BadIndexesGiveNoneAndChangeNothing) {
  TLinkTree tree;
  // The parent has two children, so 2 is the first index past the end.
  for (int32_t index : {-1, 2, 100}) {
    EXPECT_FALSE(tree.parent->IsValidChildIndex(index));
    EXPECT_EQ(tree.parent->GetChildObj(index), nullptr);
    // The out references start non-null so that the test can see a failed lookup clear them.
    TRef<IznLinkObj> child(tree.child);
    EXPECT_FALSE(tree.parent->GetChild(index, child));
    EXPECT_EQ(child, nullptr);
    TRef<IznTreeLink> treeChild(tree.child);
    EXPECT_FALSE(tree.parent->GetTreeChild(index, treeChild));
    EXPECT_EQ(treeChild, nullptr);
    EXPECT_EQ(tree.parent->ExtractChild(index), nullptr);
  }
  EXPECT_EQ(tree.parent->GetChildCount(), 2);
  // A failed extraction must not mark the parent as changed, unlike a successful one, which sets
  // sfNewChildStatus.
  EXPECT_EQ(tree.parent->GetStatus(), TznStatusFlags{});
  EXPECT_EQ(tree.child->GetChildObj(0), nullptr);
  EXPECT_EQ(tree.child->IndexOfChild(tree.sibling), -1);
  EXPECT_EQ(tree.parent->IndexOfChild(tree.root.get()), -1);
}

TEST(LinkChildren, ExtractingTheOnlyChildHandsItToTheCaller) {
  auto root = MakeRef<THookLink>();
  auto* only = new THookLink;
  root->AddChild(only, -1, true);

  // The list's reference moves to the caller without a new one being counted, and the child gives
  // up its reference to the parent, so both counts end at 0.
  TRef<TZnLink> extracted = root->ExtractChild(0);
  EXPECT_EQ(extracted.get(), only);
  EXPECT_EQ(root->GetChildCount(), 0);
  EXPECT_EQ(root->GetCount(), 0);
  EXPECT_EQ(root->GetChildObj(0), nullptr);
  EXPECT_EQ(extracted->GetParentLink(), nullptr);
  EXPECT_EQ(extracted->Count(), 0);  // the caller's reference is the only one
  EXPECT_EQ(root->Count(), 0);
  EXPECT_EQ(root->GetStatus(), TznStatusFlags{sfNewChildStatus});
  EXPECT_EQ(root->StatusSetCalls, 0);  // marked without hooks
}

TEST(LinkChildren, ClearChildrenDestroysWhatNobodyElseHolds) {
  auto page = MakeRef<THookLink>();
  auto* group = new THookLink;
  auto* inner = new THookLink;
  auto* held = new THookLink;
  bool groupGone = false, innerGone = false, heldGone = false;
  group->Destroyed = &groupGone;
  inner->Destroyed = &innerGone;
  held->Destroyed = &heldGone;
  page->AddChild(group, -1, true);
  group->AddChild(inner, -1, true);
  group->AddChild(held, -1, true);
  held->AddChild(new THookLink, -1, true);
  held->ChangeStatus({sfSelected}, true, true);
  // Declared after the flags, so it lets go of the link while heldGone still exists for the link
  // to write to.
  const TRef<THookLink> keep(held);
  // Building the tree and selecting a link may run hooks too; resetting here leaves only the calls
  // made by ClearChildren.
  page->ResetHookCounts();

  page->ClearChildren();
  EXPECT_TRUE(groupGone);
  EXPECT_TRUE(innerGone);
  EXPECT_FALSE(heldGone);
  EXPECT_EQ(keep->GetParentLink(), nullptr);
  // Clearing goes all the way down: even the link that survives through the outside reference
  // loses its own child.
  EXPECT_EQ(keep->GetChildCount(), 0);
  EXPECT_EQ(page->GetChildCount(), 0);
  EXPECT_EQ(page->GetChildStatus(), TznStatusFlags{});
  EXPECT_EQ(page->GetStatus(), TznStatusFlags{sfNewChildStatus});
  // The page's hook runs once for the whole clearing, not once per removed link.
  EXPECT_EQ(page->StatusSetCalls, 1);
  EXPECT_EQ(page->Count(), 0);

  page->ClearChildren();  // nothing left: no further hook
  EXPECT_EQ(page->StatusSetCalls, 1);
}

// A parentless subtree that nobody outside holds would keep itself alive
// through its children's references to their parents: the last outside
// release lets it go, and a child held elsewhere keeps its own subtree.
TEST(LinkChildren, LastOutsideReleaseOfAParentlessLinkFreesItsSubtree) {
  auto* group = new THookLink;
  auto* inner = new THookLink;
  auto* held = new THookLink;
  auto* heldChild = new THookLink;
  bool groupGone = false, innerGone = false, heldGone = false, heldChildGone = false;
  group->Destroyed = &groupGone;
  inner->Destroyed = &innerGone;
  held->Destroyed = &heldGone;
  heldChild->Destroyed = &heldChildGone;
  group->AddChild(inner, -1, true);
  group->AddChild(held, -1, true);
  held->AddChild(heldChild, -1, true);
  const TRef<THookLink> keep(held);
  TRef<THookLink> outside(group);
  group->Release();  // the creator's reference: the outside one remains

  EXPECT_FALSE(groupGone);
  // Now only inner and held still refer to the group, each through its parent reference. The group
  // must recognise that these holders are its own children and free itself.
  outside.Reset();
  EXPECT_TRUE(groupGone);
  EXPECT_TRUE(innerGone);
  EXPECT_FALSE(heldGone);
  EXPECT_FALSE(heldChildGone);
  EXPECT_EQ(keep->GetParentLink(), nullptr);
  // Unlike ClearChildren, this release only detaches the held link and leaves its child in place.
  EXPECT_EQ(keep->GetChildCount(), 1);
  EXPECT_EQ(keep->Count(), 1);  // ours and its child's
}

TEST(LinkChildren, ReindexAndFindByLinkNumber) {
  TLinkTree tree;
  // Inserting at 0 moves child to position 1 and sibling to 2, but their stored indexes stay stale
  // until a reindex reaches them.
  tree.parent->AddChild(new TZnLink, 0, true);
  // Without the deep flag only the root's direct children are numbered, so child, one level
  // further down, keeps -1.
  tree.root->ReindexChildren(false);
  EXPECT_EQ(tree.parent->GetIndex(), 0);
  EXPECT_EQ(tree.child->GetIndex(), -1);
  tree.root->ReindexChildren(true);
  EXPECT_EQ(tree.child->GetIndex(), 1);
  EXPECT_EQ(tree.sibling->GetIndex(), 2);

  tree.root->SetLinkNumber(5);
  tree.parent->SetLinkNumber(6);
  tree.parent->GetChildObj(0)->SetLinkNumber(7);
  tree.sibling->SetLinkNumber(8);
  EXPECT_EQ(tree.root->FindByLinkNumber(5, false), tree.root.get());
  // The sibling sits two levels below the root, so only the deep search finds it.
  EXPECT_EQ(tree.root->FindByLinkNumber(8, false), nullptr);
  EXPECT_EQ(tree.root->FindByLinkNumber(8, true), tree.sibling);
  EXPECT_EQ(tree.root->FindByLinkNumber(9, true), nullptr);
  // 0 means "no number": the first link without one is found.
  EXPECT_EQ(tree.root->FindByLinkNumber(0, true), tree.child);
}

TEST(LinkNumbers, CounterStartsAtOneAndReserveOnlyRaisesIt) {
  ResetLinkNumbers();
  EXPECT_EQ(NextLinkNumber(), 1);
  EXPECT_EQ(NextLinkNumber(), 2);
  // Reserving 10 makes 11 the next number; reserving 5 afterwards is below the counter and changes
  // nothing, so 12 follows.
  ReserveLinkNumber(10);
  EXPECT_EQ(NextLinkNumber(), 11);
  ReserveLinkNumber(5);
  EXPECT_EQ(NextLinkNumber(), 12);
  ResetLinkNumbers();
  EXPECT_EQ(NextLinkNumber(), 1);
  // The counter is shared by the whole program, so it is put back for the tests that follow.
  ResetLinkNumbers();
}

// ---- Redraw areas ------------------------------------------------------------

TEST(LinkRedrawAreas, MergesIntoTheFirstTouchingAreaOnly) {
  struct Case {
    const char* name;
    std::vector<TRect2D> added;
    TRedrawAreas expected;
  };
  // In the bridge case {9, 2, 21, 8} touches both areas but joins only the first, giving {0, 0,
  // 21, 10}. The result now overlaps the second area, and the two are still not merged. Inverted
  // rectangles and those with zero width or height count as having no area.
  const Case cases[] = {
      {"rectangles sharing an edge merge", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
      {"disjoint rectangles stay apart", {{0, 0, 10, 10}, {11, 0, 20, 10}}, {{0, 0, 10, 10}, {11, 0, 20, 10}}},
      {"a bridge grows the first area and leaves the second",
       {{0, 0, 10, 10}, {20, 0, 30, 10}, {9, 2, 21, 8}},
       {{0, 0, 21, 10}, {20, 0, 30, 10}}},
      {"a rectangle inside an area changes nothing", {{0, 0, 10, 10}, {2, 2, 3, 3}}, {{0, 0, 10, 10}}},
      {"rectangles without area are ignored", {{10, 10, 0, 0}, {0, 0, 0, 0}, {5, 0, 5, 10}, {0, 5, 10, 5}}, {}},
  };
  for (const Case& c : cases) {
    auto link = MakeRef<THookLink>();
    for (const TRect2D& r : c.added) link->AddRedrawArea(r);
    EXPECT_EQ(link->GetRedrawAreas(), c.expected) << c.name;
    EXPECT_EQ(link->HasStatus(lsUpdateArea, false), !c.expected.empty()) << c.name;
    // The hook runs only when the flag is first set, so three added rectangles still cause one
    // call.
    EXPECT_EQ(link->StatusSetCalls, c.expected.empty() ? 0 : 1) << c.name;
  }
}

TEST(LinkRedrawAreas, ClearingEmptiesTheMarkedSubtree) {
  TLinkTree tree;
  // The parent between these two links has no area of its own, so clearing must get past it to
  // reach the child.
  tree.child->AddRedrawArea({0, 0, 1, 1});
  tree.root->AddRedrawArea({5, 5, 6, 6});
  tree.root->ClearRedrawAreas();
  EXPECT_TRUE(tree.root->GetRedrawAreas().empty());
  EXPECT_TRUE(tree.child->GetRedrawAreas().empty());
  EXPECT_FALSE(tree.root->HasStatus(lsUpdateArea, false));
  EXPECT_FALSE(tree.child->HasStatus(lsUpdateArea, false));
}

TEST(LinkRedrawAreas, StatusNotifyEmptiesTheAreasButKeepsTheFlag) {
  auto link = MakeRef<TZnLink>();
  link->AddRedrawArea({0, 0, 1, 1});
  link->StatusNotify(lsBoundsChanged);
  EXPECT_EQ(link->GetRedrawAreas().size(), 1u);
  link->StatusNotify(lsUpdateArea);
  EXPECT_TRUE(link->GetRedrawAreas().empty());
  // A set flag with an empty list is therefore a valid state; code that sees the flag must not
  // expect an area.
  EXPECT_TRUE(link->HasStatus(lsUpdateArea, false));
}

// ---- Copying and class references --------------------------------------------

TEST(LinkClone, CopiesClassNumbersChildrenAndOnlyTheWarpFlags) {
  auto source = MakeRef<THookLink>();
  auto* first = new TKindLink;
  first->SetLinkNumber(21);
  first->SetStatus({sfSelected});
  auto* second = new THookLink;
  second->SetLinkNumber(22);
  // The second child's source number equals the first child's link number. Clone copies both
  // unchanged, so the pair still matches inside the copy.
  second->SetSrcLinkNumber(21);
  source->AddChild(first, -1, true);
  source->AddChild(second, -1, true);
  source->SetLinkNumber(20);
  source->SetSrcLinkNumber(3);
  // Of these five flags only the two warp flags may reach the copy.
  source->ChangeStatus({sfSelected, sfWarpGroup, sfWarpChild, lsChangedGeo, sfCloneObj}, true, true);
  source->SetTag(4);
  source->SetIndex(2);
  source->SetExpanded(true);
  source->AddRedrawArea({0, 0, 1, 1});

  TRef<TZnLink> copy = source->Clone();
  EXPECT_EQ(copy->GetLinkClass(), &THookLink::LinkClass);
  EXPECT_NE(dynamic_cast<THookLink*>(copy.get()), nullptr);
  EXPECT_EQ(copy->Count(), 2);  // the caller's reference plus one from each child
  EXPECT_EQ(copy->GetLinkNumber(), 20);
  EXPECT_EQ(copy->GetSrcLinkNumber(), 3);
  EXPECT_EQ(copy->GetStatus(), (TznStatusFlags{sfWarpGroup, sfWarpChild}));
  // The first child is selected in the source, but its copy is not, so no child status comes up
  // from below.
  EXPECT_EQ(copy->GetChildStatus(), TznStatusFlags{});
  EXPECT_EQ(copy->GetTag(), 0);
  EXPECT_EQ(copy->GetIndex(), -1);
  EXPECT_FALSE(copy->GetExpanded());
  EXPECT_TRUE(copy->GetRedrawAreas().empty());
  EXPECT_EQ(copy->GetParentLink(), nullptr);

  ASSERT_EQ(copy->GetChildCount(), 2);
  const TZnLink* copy1 = copy->GetChildObj(0);
  const TZnLink* copy2 = copy->GetChildObj(1);
  EXPECT_NE(copy1, first);
  EXPECT_EQ(copy1->GetLinkClass(), &TKindLink::LinkClass);
  EXPECT_EQ(copy1->GetLinkNumber(), 21);
  EXPECT_EQ(copy1->GetStatus(), TznStatusFlags{});
  EXPECT_EQ(copy2->GetLinkClass(), &THookLink::LinkClass);
  EXPECT_EQ(copy2->GetLinkNumber(), 22);
  EXPECT_EQ(copy2->GetSrcLinkNumber(), 21);
  EXPECT_EQ(copy2->GetParentLink(), copy.get());

  copy->ClearChildren();
  source->ClearChildren();
}

TEST(LinkClone, ClassWithoutItsOwnClassReferenceIsRefused) {
  // It inherits GetLinkClass from TZnLink, so a clone made through that reference would be a plain
  // TZnLink. The assertion stops this silent loss of type.
  class TNoClassRef : public TZnLink {};
  auto link = MakeRef<TNoClassRef>();
  EXPECT_THROW(link->Clone(), EAssertionFailed);
}

TEST(LinkClass, GetObjOfClassAnswersInstanceOfWithACount) {
  auto hook = MakeRef<THookLink>();
  auto plain = MakeRef<TZnLink>();
  {
    // Null asks for the object itself. The result is a counted reference, so the count is 1 inside
    // this block and back to 0 after it.
    TRef<TRefObj> self = hook->GetObjOfClass(nullptr);
    EXPECT_EQ(self.get(), static_cast<TRefObj*>(hook.get()));
    EXPECT_EQ(hook->Count(), 1);
  }
  EXPECT_EQ(hook->Count(), 0);
  EXPECT_TRUE(hook->GetObjOfClass(&TZnLink::LinkClass));
  EXPECT_TRUE(hook->GetObjOfClass(&THookLink::LinkClass));
  // A link answers for its own class and its base classes, but not for a sibling class, nor a base
  // link for a derived class.
  EXPECT_FALSE(hook->GetObjOfClass(&TKindLink::LinkClass));
  EXPECT_FALSE(plain->GetObjOfClass(&THookLink::LinkClass));
  EXPECT_EQ(plain->Count(), 0);
}

// ---- Display names and icons -------------------------------------------------

TEST(LinkDisplay, NameIsKindNameOrClassNameWithLinkNumbers) {
  struct Case {
    int32_t kind, number, srcNumber;
    const char* expected;
  };
  // Positive link numbers appear in round brackets and positive source numbers in angle brackets;
  // zero and negative ones are left out. Kinds without a table entry, such as 0 and 301, fall back
  // to the class name.
  for (const Case& c : {Case{300, 12, 0, "Curve (12)"}, Case{300, 0, 0, "Curve"}, Case{150, 0, 7, "Group <7>"},
                        Case{700, 3, 4, "3D Logo (3) <4>"}, Case{560, -1, -2, "Distortion - Perspective"},
                        Case{640, 0, 0, "Text box"}, Case{0, 5, 0, "TKindLink (5)"}, Case{301, 0, 0, "TKindLink"}}) {
    auto link = MakeRef<TKindLink>();
    link->Kind = c.kind;
    link->SetLinkNumber(c.number);
    link->SetSrcLinkNumber(c.srcNumber);
    EXPECT_EQ(link->GetDisplayName(), c.expected) << c.kind;
  }
  EXPECT_EQ(MakeRef<TZnLink>()->GetDisplayName(), "TZnLink");
  EXPECT_EQ(MakeRef<TZnLink>()->GetHint(MillimetreWorkSpace()), "");
}

class LinkIcons : public ::testing::Test {
 protected:
  // The icon indices are shared by the whole program, so they are reset both before and after each
  // test to make the order of tests irrelevant.
  LinkIcons() { LinkImageIndices().Reset(); }
  ~LinkIcons() override { LinkImageIndices().Reset(); }
};

TEST_F(LinkIcons, SharedIconsFollowTheirKindAndUnassignedOnesAreMinusOne) {
  TLinkImageIndices& images = LinkImageIndices();
  images.SetKindImage(270, 5);
  images.SetKindImage(540, 9);
  images.SetKindImage(10, 1);
  struct Case {
    int32_t kind, expected;
  };
  // Kind 285 shows the image assigned to 270, and 560 and 700 show that of 540. Kind 20 does not
  // borrow from 10 and stays at -1.
  for (const Case& c : {Case{270, 5}, Case{285, 5}, Case{540, 9}, Case{560, 9}, Case{700, 9}, Case{10, 1},
                        Case{20, -1}, Case{280, -1}, Case{286, -1}, Case{30, -1}, Case{999, -1}, Case{0, -1}}) {
    auto link = MakeRef<TKindLink>();
    link->Kind = c.kind;
    EXPECT_EQ(link->GetIconIndex(), c.expected) << c.kind;
  }
  // An image can be set only on the kind that owns the icon: 285 borrows from 270, and 30 has icon
  // kind 0, which means none.
  EXPECT_THROW(images.SetKindImage(285, 2), EAssertionFailed);
  EXPECT_THROW(images.SetKindImage(30, 2), EAssertionFailed);
  EXPECT_THROW(images.SetKindImage(5, 2), EAssertionFailed);
}

// Stand-ins for the document model's classes, recognised by their names.
class TZnDocument : public TZnLink {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  int32_t GetObjKind() const override { return 1; }
};
// Ties together the class name, the base class record and the function that creates a new object.
// Only the base record's address is used, so the order of static initialisation does not matter.
const TLinkClass TZnDocument::LinkClass{"TZnDocument", &TZnLink::LinkClass, NewLinkOf<TZnDocument>};

class TznPageObj : public TZnLink {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  int32_t GetObjKind() const override { return 3; }
};
const TLinkClass TznPageObj::LinkClass{"TznPageObj", &TZnLink::LinkClass, NewLinkOf<TznPageObj>};

TEST_F(LinkIcons, DocumentAndPageClassesUseTheirOwnIndices) {
  // Three different values, so a page that answered with the page list's 41 would be noticed.
  LinkImageIndices().Document = 40;
  LinkImageIndices().PageList = 41;
  LinkImageIndices().Page = 42;
  EXPECT_EQ(MakeRef<TZnDocument>()->GetIconIndex(), 40);
  EXPECT_EQ(MakeRef<TznPageObj>()->GetIconIndex(), 42);
  EXPECT_EQ(MakeRef<TZnLink>()->GetIconIndex(), -1);
  // Kind 1 has no entry in the kind table, so the display name is the class name.
  EXPECT_EQ(MakeRef<TZnDocument>()->GetDisplayName(), "TZnDocument");
}

TEST(LinkKinds, TableGivesNamesAndIconOwners) {
  ASSERT_NE(FindLinkKind(10), nullptr);
  EXPECT_EQ(FindLinkKind(10)->DisplayName, "Square");
  EXPECT_EQ(FindLinkKind(700)->DisplayName, "3D Logo");
  EXPECT_EQ(FindLinkKind(700)->IconKind, 540);
  EXPECT_EQ(FindLinkKind(30)->IconKind, 0);
  EXPECT_EQ(FindLinkKind(520)->DisplayName, "Distortion - Envelope");
  // Numbers right next to known kinds, such as 9 and 11 around 10 or 701 after 700, must miss: the
  // lookup needs an exact match, not the nearest entry.
  for (int32_t missing : {0, 1, 9, 11, 104, 290, 701, -10}) EXPECT_EQ(FindLinkKind(missing), nullptr) << missing;
}

TEST(LinkTreePanel, PlainLinksAreEnabledButNeitherDraggedNorDroppedOn) {
  TLinkTree tree;
  EXPECT_FALSE(tree.child->CanDrag());
  EXPECT_FALSE(tree.parent->CanDrop({TRef<IInterface>(tree.child)}, 2, true));
  EXPECT_TRUE(tree.child->GetTreeEnabled());
  EXPECT_EQ(tree.parent->GetTreeChildCount(), 2);
  EXPECT_EQ(tree.parent->GetObjKind(), 0);
  tree.parent->SetExpanded(true);
  EXPECT_TRUE(tree.parent->GetExpanded());
  TRef<IznTreeLink> child;
  // The tree panel's interface uses the same child order as the link itself, so index 1 is the
  // sibling.
  EXPECT_TRUE(tree.parent->GetTreeChild(1, child));
  EXPECT_EQ(child.get(), static_cast<IznTreeLink*>(tree.sibling));
}

}  // namespace
}  // namespace zn
