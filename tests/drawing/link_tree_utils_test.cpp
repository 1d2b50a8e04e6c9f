/*
 * Checks the free functions that print link trees, climb from a link to its ancestors, and work on
 * mixed lists of interfaces. Most tests start from a TLinkTree, in which the root holds parent,
 * and parent holds child at index 0 and sibling at index 1. The helpers below turn links into the
 * interface forms the functions take, and NonLink supplies an item that is not a link, to show how
 * lists cope with one.
 */
#include "drawing/link_tree_utils.h"

#include <gtest/gtest.h>

#include "drawing/zn_link.h"
#include "test_links.h"

namespace zn {
namespace {

using testing_links::THookLink;
using testing_links::TKindLink;
using testing_links::TLinkTree;

// Lookups return the IznLinkObj interface, so expected links are converted to the same pointer
// type before they are compared.
IznLinkObj* Obj(TZnLink* link) { return link; }
TRef<IInterface> Item(TZnLink* link) { return TRef<IznLinkObj>(link); }
TRef<IInterface> NonLink() { return TRef<IInterface>(MakeRef<TRefObj>()); }

// The order of the text comes from the flags' bit positions, not from the order they are written
// in. The mask 0x01FFFFFF covers bits 0 to 24, the named ones; the remaining seven bits add
// neither text nor separators.
TEST(StatusFlagsText, NamesTheSetFlagsInOrder) {
  EXPECT_EQ(StatusFlagsToText({}, ", "), "");
  EXPECT_EQ(StatusFlagsToText({lsDeleting, sfSelected}, ", "), "sfSelected, lsDeleting");
  EXPECT_EQ(StatusFlagsToText({sfNone, lsMarker_End_Persistant_Status, lsInvalidSrcLink}, "|"),
            "sfNone|lsMarker_End_Persistant_Status|lsInvalidSrcLink");
  // Bits above the last flag have no name.
  EXPECT_EQ(StatusFlagsToText(TznStatusFlags::FromBits(0xFFFFFFFFu), ","),
            StatusFlagsToText(TznStatusFlags::FromBits(0x01FFFFFFu), ","));
  EXPECT_EQ(StatusFlagsToText(TznStatusFlags::FromBits(0xFE000000u), ","), "");
}

// Square brackets hold the link's own status and braces the union of its children's. The dashes
// close the whole dump once, even for a null link.
TEST(DumpLinkTree, SingleSelectedLink) {
  auto link = MakeRef<TZnLink>();
  link->ChangeStatus({sfSelected}, true, true);
  EXPECT_EQ(DumpLinkTree(link.get()), "TZnLink\r\n\t[ sfSelected ]\r\n\t{  }\r\n\r\n------\r\n");
  EXPECT_EQ(DumpLinkTree(nullptr), "------\r\n");
}

TEST(DumpLinkTree, ChildrenIndentOneTabDeeper) {
  auto root = MakeRef<TZnLink>();
  auto* child = new THookLink;
  root->AddChild(child, -1, true);
  child->ChangeStatus({sfActive, lsAdded}, true, true);
  EXPECT_EQ(DumpLinkTree(root.get()),
            "TZnLink\r\n\t[  ]\r\n\t{ sfActive , lsAdded }\r\n\r\n"
            "\tTHookLink\r\n\t\t[ sfActive , lsAdded ]\r\n\t\t{  }\r\n\r\n"
            "------\r\n");
  root->ClearChildren();
}

// A link is its own ancestor at distance 0. Null arguments and links outside the upward chain give
// -1.
TEST(LinkTreeFunctions, AncestorsAndRoots) {
  TLinkTree tree;
  auto stranger = MakeRef<TZnLink>();
  struct Case {
    IznLinkObj *link, *ancestor;
    int32_t distance;
  };
  for (const Case& c : {Case{Obj(tree.child), Obj(tree.child), 0}, Case{Obj(tree.child), Obj(tree.parent), 1},
                        Case{Obj(tree.child), Obj(tree.root.get()), 2}, Case{Obj(tree.parent), Obj(tree.child), -1},
                        Case{Obj(tree.child), Obj(tree.sibling), -1}, Case{Obj(tree.child), Obj(stranger.get()), -1},
                        Case{nullptr, Obj(tree.root.get()), -1}, Case{Obj(tree.child), nullptr, -1}})
    EXPECT_EQ(GetAncestorDistance(c.link, c.ancestor), c.distance);

  EXPECT_EQ(GetRootLink(tree.child).get(), Obj(tree.root.get()));
  EXPECT_EQ(GetRootLink(tree.root.get()).get(), Obj(tree.root.get()));
  EXPECT_EQ(GetRootLink(nullptr), nullptr);

  EXPECT_EQ(GetLinkIndexInParent(tree.sibling), 1);
  EXPECT_EQ(GetLinkIndexInParent(tree.parent), 0);
  EXPECT_EQ(GetLinkIndexInParent(tree.root.get()), -1);
  EXPECT_EQ(GetLinkIndexInParent(nullptr), -1);
}

// The climb starts at the link itself. Looking for TZnLink from hook passes over hook and kind,
// though both derive from it, and ends at root.
TEST(LinkTreeFunctions, FindAncestorOfClassMatchesTheExactClass) {
  auto root = MakeRef<TZnLink>();
  auto* kind = new TKindLink;
  auto* hook = new THookLink;
  root->AddChild(kind, -1, true);
  kind->AddChild(hook, -1, true);
  EXPECT_EQ(FindAncestorOfClass(hook, &THookLink::LinkClass).get(), Obj(hook));
  EXPECT_EQ(FindAncestorOfClass(hook, &TKindLink::LinkClass).get(), Obj(kind));
  // Descendant classes do not count as TZnLink here.
  EXPECT_EQ(FindAncestorOfClass(hook, &TZnLink::LinkClass).get(), Obj(root.get()));
  EXPECT_EQ(FindAncestorOfClass(kind, &THookLink::LinkClass), nullptr);
  EXPECT_EQ(FindAncestorOfClass(nullptr, &TZnLink::LinkClass), nullptr);
  root->ClearChildren();
}

// The stop link is not examined: stopping at root still reaches the flagged parent, but stopping
// at parent misses it. One matching flag is enough, as lsAdded is set nowhere.
TEST(LinkTreeFunctions, StatusInChainStopsAtStopAt) {
  TLinkTree tree;
  tree.parent->ChangeStatus({lsDeleting}, true, true);
  EXPECT_TRUE(HasStatusInChain(tree.child, nullptr, {lsDeleting}));
  EXPECT_TRUE(HasStatusInChain(tree.child, tree.root.get(), {lsDeleting, lsAdded}));
  EXPECT_FALSE(HasStatusInChain(tree.child, tree.parent, {lsDeleting}));
  EXPECT_FALSE(HasStatusInChain(tree.root.get(), nullptr, {lsDeleting}));  // own Status only
  EXPECT_FALSE(HasStatusInChain(nullptr, nullptr, {lsDeleting}));
  EXPECT_TRUE(IsLinkDeleting(Item(tree.sibling).get(), nullptr));
  EXPECT_FALSE(IsLinkDeleting(Item(tree.sibling).get(), tree.parent));
  EXPECT_FALSE(IsLinkDeleting(NonLink().get(), nullptr));
  EXPECT_FALSE(IsLinkDeleting(nullptr, nullptr));
  EXPECT_TRUE(LinkHasStatus(tree.root.get(), lsDeleting, true));
  EXPECT_FALSE(LinkHasStatus(tree.root.get(), lsDeleting, false));
  EXPECT_FALSE(LinkHasStatus(nullptr, lsDeleting, true));
}

// Items that are not links are passed over when tagging and when looking for ancestors.
// GetFirstLinkKind looks at the first item alone, so a leading non-link gives 0 even though a link
// of kind 300 follows. A link does not count as its own ancestor.
TEST(LinkListFunctions, TagsKindsAndAncestors) {
  TLinkTree tree;
  auto kind = MakeRef<TKindLink>();
  kind->Kind = 300;

  SetLinksTag({Item(tree.child), NonLink(), Item(tree.parent)}, 7);
  EXPECT_EQ(tree.child->GetTag(), 7);
  EXPECT_EQ(tree.parent->GetTag(), 7);
  EXPECT_EQ(tree.sibling->GetTag(), 0);

  EXPECT_EQ(GetFirstLinkKind({}), 0);
  EXPECT_EQ(GetFirstLinkKind({Item(kind.get()), Item(tree.child)}), 300);
  EXPECT_EQ(GetFirstLinkKind({NonLink(), Item(kind.get())}), 0);

  EXPECT_TRUE(ListHoldsAncestorOf({NonLink(), Item(tree.root.get())}, tree.child));
  EXPECT_FALSE(ListHoldsAncestorOf({Item(tree.child), Item(tree.sibling)}, tree.child));
  EXPECT_FALSE(ListHoldsAncestorOf({Item(tree.root.get())}, nullptr));
  EXPECT_FALSE(ListHoldsAncestorOf({}, tree.child));
}

// Inserting moved at position 0 pushes child to 1 and sibling to 2, which the renumbering must
// bring into their stored indexes. The root starts with tag 5 so that its change to -1 can be
// seen. The index of parent stays -1 because the root's children are left alone.
TEST(LinkListFunctions, ReindexParentsOfRenumbersEachInnerParentOnce) {
  TLinkTree tree;
  auto* moved = new THookLink;
  tree.parent->AddChild(moved, 0, true);  // indexes of the others are now stale
  tree.root->AddChild(new THookLink, -1, true);
  tree.root->SetTag(5);

  ReindexParentsOf({Item(moved), Item(tree.sibling), Item(tree.parent), NonLink(), Item(tree.root.get())});
  EXPECT_EQ(moved->GetIndex(), 0);
  EXPECT_EQ(tree.child->GetIndex(), 1);
  EXPECT_EQ(tree.sibling->GetIndex(), 2);
  EXPECT_EQ(tree.parent->GetTag(), 0);
  // The root has no parent of its own: marked, but its children are not renumbered.
  EXPECT_EQ(tree.root->GetTag(), -1);
  EXPECT_EQ(tree.parent->GetIndex(), -1);
}

// The list order differs from the index order 2, 0, 1, so an unsorted result would fail. Links
// from different levels are ordered by stored index alone.
TEST(LinkListFunctions, SortLinksByIndexSkipsOtherItems) {
  TLinkTree tree;
  tree.child->SetIndex(2);
  tree.sibling->SetIndex(0);
  tree.parent->SetIndex(1);
  const TInterfaceList sorted =
      SortLinksByIndex({Item(tree.child), NonLink(), Item(tree.sibling), Item(tree.parent)});
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(Supports<IznLinkObj>(sorted[0]).get(), Obj(tree.sibling));
  EXPECT_EQ(Supports<IznLinkObj>(sorted[1]).get(), Obj(tree.parent));
  EXPECT_EQ(Supports<IznLinkObj>(sorted[2]).get(), Obj(tree.child));
  EXPECT_TRUE(SortLinksByIndex({NonLink()}).empty());
  EXPECT_TRUE(SortLinksByIndex({}).empty());
}

}  // namespace
}  // namespace zn
