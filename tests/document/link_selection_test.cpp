/*
 * Checks a selection that accepts only links with the same parent, marks its members with status
 * flags and reports changes through a callback. The fixture builds a small tree and counts the
 * callbacks in Changed. Changes between BeginUpdate and EndUpdate are gathered into at most one
 * callback, sent when the outermost update ends. Releasing the selection clears flags on its
 * links, so TearDown releases it before it takes the tree apart.
 */
#include "document/link_selection.h"

#include <gtest/gtest.h>

#include "drawing/zn_link.h"

namespace zn {
namespace {

// Two parents under one root: A and B below the first, C below the second.
struct LinkSelection : ::testing::Test {
  void SetUp() override {
    root->AddChild(p1, -1, false);
    root->AddChild(p2, -1, false);
    p1->AddChild(a, -1, false);
    p1->AddChild(b, -1, false);
    p2->AddChild(c, -1, false);
    selection->SetOnChange(TDelegate<void(IznLinkSelMan*)>::Bind<&LinkSelection::Changed>(this));
  }
  void TearDown() override {
    selection.Reset();
    root->ClearChildren();
  }
  void Changed(IznLinkSelMan* sender) {
    EXPECT_EQ(sender, selection.get());
    ++changes;
  }
  static bool Flag(TZnLink* link, TznStatusFlag flag) { return link->HasStatus(flag, false); }
  // Keeps the selection's order, so comparisons against a list check the order too. An item that
  // is not a TZnLink would appear as null.
  std::vector<TZnLink*> Selected() const {
    std::vector<TZnLink*> links;
    for (int32_t i = 0; i < selection->GetCount(); ++i)
      links.push_back(dynamic_cast<TZnLink*>(selection->GetItem(i).get()));
    return links;
  }

  // The fixture holds a counted reference to the root only; the other links are plain pointers
  // handed to the tree in SetUp.
  TRef<TZnLink> root = MakeRef<TZnLink>();
  TZnLink* p1 = new TZnLink;
  TZnLink* p2 = new TZnLink;
  TZnLink* a = new TZnLink;
  TZnLink* b = new TZnLink;
  TZnLink* c = new TZnLink;
  TRef<TznLinkSelection> selection = MakeRef<TznLinkSelection>();
  int changes = 0;
};

TEST_F(LinkSelection, KeepsLinksOfOneParent) {
  selection->Add(a);
  selection->Add(c);  // another parent: nothing
  EXPECT_EQ(Selected(), (std::vector<TZnLink*>{a}));
  EXPECT_FALSE(Flag(c, sfSelected));
  // The parent rule looks only at the links selected now, so c can be added once the selection is
  // empty.
  selection->Clear();
  selection->Add(c);
  EXPECT_EQ(Selected(), (std::vector<TZnLink*>{c}));
  EXPECT_TRUE(selection->SameParentRule());
}

TEST_F(LinkSelection, SetListKeepsTheFirstParentsLinksInOrder) {
  // The first link, b, decides the parent. Link c lies below p2 and p1 lies below the root, so
  // both are dropped, while a follows b.
  selection->SetList({TRef<IInterface>(b), TRef<IInterface>(c), TRef<IInterface>(p1), TRef<IInterface>(a)});
  EXPECT_EQ(Selected(), (std::vector<TZnLink*>{b, a}));
  EXPECT_TRUE(Flag(a, sfSelected) && Flag(b, sfSelected));
  EXPECT_FALSE(Flag(c, sfSelected));
  selection->SetList({});
  EXPECT_EQ(selection->GetCount(), 0);
  EXPECT_FALSE(Flag(a, sfSelected) || Flag(b, sfSelected));
}

TEST_F(LinkSelection, FlagsFollowMembership) {
  selection->Add(a);
  EXPECT_TRUE(Flag(a, sfSelected));
  // The first link of an empty selection gets this flag as well; b joins later and does not.
  EXPECT_TRUE(Flag(a, sfOnlySelected));
  EXPECT_EQ(selection->GetSingle().get(), static_cast<IznLinkObj*>(a));
  selection->Add(b);
  EXPECT_TRUE(Flag(b, sfSelected));
  EXPECT_FALSE(Flag(b, sfOnlySelected));
  EXPECT_TRUE(Flag(a, sfOnlySelected)) << "only Clear and SetList clear it";
  // GetSingle goes by the number of selected links, not by sfOnlySelected, which a still carries
  // here.
  EXPECT_EQ(selection->GetSingle(), nullptr);
  selection->Remove(a);
  EXPECT_FALSE(Flag(a, sfSelected));
  EXPECT_TRUE(Flag(a, sfOnlySelected)) << "Remove clears sfSelected only";
  selection->Clear();
  EXPECT_FALSE(Flag(b, sfSelected) || Flag(b, sfOnlySelected));
}

TEST_F(LinkSelection, ToggleRemovesOrAddsUnderTheParentRule) {
  selection->Toggle(a);
  selection->Toggle(b);
  // Toggle would add c, but its parent differs from that of a and b, so nothing happens.
  selection->Toggle(c);
  EXPECT_EQ(Selected(), (std::vector<TZnLink*>{a, b}));
  selection->Toggle(a);
  EXPECT_EQ(Selected(), (std::vector<TZnLink*>{b}));
  selection->Toggle(nullptr);
  selection->Add(nullptr);
  selection->Remove(nullptr);
  EXPECT_EQ(selection->GetCount(), 1);
  EXPECT_EQ(selection->GetItem(1), nullptr);
  EXPECT_EQ(selection->GetItem(-1), nullptr);
}

TEST_F(LinkSelection, ChangesFireOnceAtTheEndOfTheOutermostUpdate) {
  // The end state is compared with the state at the start of the update; adding and removing the
  // same link cancels out.
  selection->BeginUpdate();
  selection->Add(a);
  selection->Remove(a);
  selection->EndUpdate();
  EXPECT_EQ(changes, 0) << "nothing changed in the end";
  selection->Add(a);
  EXPECT_EQ(changes, 1);
  selection->Add(a);  // already selected
  EXPECT_EQ(changes, 1);

  // The selection goes from {a} to {b} across both levels. The inner EndUpdate only lowers the
  // depth from 2 to 1, and the outer one reports the difference once.
  selection->BeginUpdate();
  selection->BeginUpdate();
  selection->Add(b);
  selection->EndUpdate();
  EXPECT_EQ(changes, 1) << "inner update";
  selection->Remove(b);
  selection->Add(b);  // back in the same place
  selection->Remove(a);
  selection->EndUpdate();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(selection->UpdateDepth(), 0);
}

TEST_F(LinkSelection, ChecksumFollowsTheSetAndTheOrder) {
  EXPECT_EQ(selection->GetChecksum(), 0u);
  selection->SetList({TRef<IInterface>(a), TRef<IInterface>(b)});
  const uint32_t ab = selection->GetChecksum();
  selection->SetList({TRef<IInterface>(b), TRef<IInterface>(a)});
  const uint32_t ba = selection->GetChecksum();
  selection->SetList({TRef<IInterface>(a)});
  EXPECT_NE(ab, ba);
  EXPECT_NE(ab, selection->GetChecksum());
  // The same links in the same order must give the earlier value again, so the lists set in
  // between may leave no trace in it.
  selection->SetList({TRef<IInterface>(a), TRef<IInterface>(b)});
  EXPECT_EQ(selection->GetChecksum(), ab);
}

TEST_F(LinkSelection, UnmatchedEndUpdateIsIgnored) {
  // In a debug build the call runs in a child process that must stop with this message. In a
  // release build it runs right here and must leave the depth alone.
  EXPECT_DEBUG_DEATH(selection->EndUpdate(), "EndUpdate without BeginUpdate");
  // If the depth were -1, the BeginUpdate below would only bring it to 0, and Add would notify at
  // once.
  EXPECT_EQ(selection->UpdateDepth(), 0);
  // Updates still batch afterwards.
  selection->BeginUpdate();
  selection->Add(a);
  EXPECT_EQ(changes, 0);
  selection->EndUpdate();
  EXPECT_EQ(changes, 1);
}

TEST_F(LinkSelection, ReleasingTheSelectionClearsTheFlags) {
  selection->Add(a);
  selection.Reset();
  EXPECT_FALSE(Flag(a, sfSelected) || Flag(a, sfOnlySelected));
  // The parent's answer takes its children into account, so it must not go on reporting a as
  // selected.
  EXPECT_FALSE(p1->HasStatus(sfSelected, true)) << "children's status recomputed when asked";
}

}  // namespace
}  // namespace zn
