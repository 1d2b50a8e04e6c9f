/*
 * Checks that undo records for link changes can delete, replace, insert and move links in a
 * document tree, and that undoing them restores the parents and positions. A record is built first
 * and then handed to the undo manager, which takes over the reference and carries the change out
 * at once; Undo and Redo then run it backwards and forwards. The tests compare the children's
 * names, the status flags and the reference counts. The last test covers the two marking functions
 * without any record.
 */
#include "document/undo/link_change_undo.h"

#include <gtest/gtest.h>

#include "document/undo/undo_builders.h"
#include "document/undo/undo_fixture.h"

namespace zn {
namespace {

struct LinkChangeUndo : test::UndoFixture {
  // Five links A..E below the document and two below a group G after them.
  void SetUp() override {
    UndoFixture::SetUp();
    for (const char* name : {"A", "B", "C", "D", "E"}) links.push_back(AddShape(name));
    group = AddShape("G");
    for (const char* name : {"H", "I"}) {
      auto* link = new test::TLoggedShape(name, &log);
      group->AddChild(link, -1, false);
    }
  }
  // The names of Parent's children in order.
  static std::string Names(TZnLink* parent) {
    // The cast is unchecked, so this works only while all children of the parent are TLoggedShape,
    // as those made in SetUp are.
    std::string names;
    for (int32_t i = 0; i < parent->GetChildCount(); ++i)
      names += static_cast<test::TLoggedShape*>(parent->GetChildObj(i))->Name;
    return names;
  }
  TZnLink* Doc() const { return appState->Doc.get(); }

  std::vector<TZnLink*> links;
  TZnLink* group = nullptr;
};

TEST_F(LinkChangeUndo, DeletedLinksReturnToTheirPlacesInTreeOrder) {
  TZnLink* h = group->GetChildObj(0);
  // The links are given as D, H, A, C, but the record keeps them in tree order as A, C, D, H. D's
  // old index 3 counts A and C, so it fits again only once those two are back.
  TRef<TznUndo_LinkChange> undo = MakeDeleteLinksUndo(ListOf({links[3], h, links[0], links[2]}));
  ASSERT_TRUE(undo);
  EXPECT_EQ(undo->GetCaption(), "Delete");
  ASSERT_EQ(undo->Changes().Count(), 4);
  EXPECT_EQ(undo->Changes()[0]->Link.get(), links[0]);
  EXPECT_EQ(undo->Changes()[3]->Link.get(), h);
  undoMan->AddUndo(undo.Detach(), true);
  EXPECT_EQ(Names(Doc()), "BEG");
  EXPECT_EQ(Names(group), "I");
  EXPECT_TRUE(links[0]->HasStatus(lsDeleting, false));
  EXPECT_EQ(links[0]->GetParentLink(), nullptr);

  undoMan->Undo();
  EXPECT_EQ(Names(Doc()), "ABCDEG");
  EXPECT_EQ(Names(group), "HI");
  EXPECT_EQ(links[3]->GetIndex(), 3);
  EXPECT_FALSE(links[0]->HasStatus(lsDeleting, false));
  EXPECT_TRUE(links[0]->HasStatus(lsAdded, false));
  undoMan->Redo();
  EXPECT_EQ(Names(Doc()), "BEG");
}

TEST_F(LinkChangeUndo, ReplacingOneByThreeInsertsThemAtItsPlace) {
  std::vector<TZnLink*> fresh;
  for (const char* name : {"X", "Y", "Z"}) fresh.push_back(MakeRef<test::TLoggedShape>(name, &log).Detach());
  TRef<TznUndo_LinkChange> undo = MakeReplaceLinkUndo(links[1], fresh, "Convert");
  // Detach left one reference per link with the test. Once it is given up, the record alone keeps
  // the links alive, also after Undo has taken them out of the tree.
  for (TZnLink* link : fresh) link->Release();  // the record holds its own
  ASSERT_TRUE(undo);
  undoMan->AddUndo(undo.Detach(), true);
  // B leaves index 1, and X, Y and Z take the indexes 1 to 3 in the order of the list.
  EXPECT_EQ(Names(Doc()), "AXYZCDEG");
  EXPECT_TRUE(fresh[0]->HasStatus(lsAdded, false));
  undoMan->Undo();
  EXPECT_EQ(Names(Doc()), "ABCDEG");
  EXPECT_EQ(links[1]->GetIndex(), 1);
  EXPECT_EQ(fresh[1]->GetParentLink(), nullptr);

  EXPECT_EQ(MakeReplaceLinkUndo(links[1], {}, ""), nullptr);
  EXPECT_EQ(MakeReplaceLinkByOneUndo(Doc(), links[1], ""), nullptr);  // no parent
}

TEST_F(LinkChangeUndo, InsertedLinksAppendOrGoToTheirIndex) {
  auto x = MakeRef<test::TLoggedShape>("X", &log);
  auto* y = new test::TLoggedShape("Y", &log);
  undoMan->AddUndo(MakeInsertLinkUndo(x.get(), group, false, "Paste", -1).Detach(), true);
  undoMan->AddUndo(MakeInsertLinkUndo(y, Doc(), true, "", 1).Detach(), true);
  EXPECT_EQ(Names(group), "HIX");
  EXPECT_EQ(Names(Doc()), "AYBCDEG");
  EXPECT_EQ(undoMan->UndoList()[0]->GetCaption(), "Paste");
  EXPECT_EQ(undoMan->UndoList()[1]->GetCaption(), "Relink Items..");
  undoMan->Undo();
  undoMan->Undo();
  EXPECT_EQ(Names(group), "HI");
  EXPECT_EQ(Names(Doc()), "ABCDEG");
  // Count tells the holders beyond the first: two holders give 1, and a link held once gives 0.
  EXPECT_EQ(x->Count(), 1);  // ours and the record's
  EXPECT_EQ(MakeInsertLinkUndo(nullptr, Doc(), false, "", 0), nullptr);
  EXPECT_EQ(MakeInsertLinkUndo(x.get(), nullptr, false, "", 0), nullptr);
}

TEST_F(LinkChangeUndo, MovedLinkIsFoundWhereverItStands) {
  TRef<TznUndo_LinkChange> undo = MakeDeleteLinksUndo(ListOf({links[4]}));
  // E moves before the record runs; its old index no longer holds it.
  TRef<TZnLink> e = Doc()->ExtractChild(4);
  // The children now read E, A, B, C, D, G, so the index 4 noted in the record belongs to D. The
  // record has to look for the link itself, or it would delete D.
  Doc()->AddChild(e.Detach(), 0, false);
  undoMan->AddUndo(undo.Detach(), true);
  EXPECT_EQ(Names(Doc()), "ABCDG");
}

TEST_F(LinkChangeUndo, MovingWithinAndBetweenParents) {
  auto undo = MakeRef<TznUndo_LinkChange>("", -1);
  // Target indexes count the children left after all links of the record have gone. Without A and
  // B the document holds C, D, E, G, and A at index 3 gives CDEAG. Moving one link after the other
  // would give CDAEG.
  undo->AddChange(new TznLinkChange(links[0], Doc(), 0, Doc(), 3));
  undo->AddChange(new TznLinkChange(links[1], Doc(), 1, group, 0));
  undoMan->AddUndo(undo.Detach(), true);
  EXPECT_EQ(Names(Doc()), "CDEAG");
  EXPECT_EQ(Names(group), "BHI");
  EXPECT_TRUE(links[0]->HasStatus(lsChangedLink, false));
  EXPECT_TRUE(links[1]->HasStatus(lsAdded, false));
  undoMan->Undo();
  EXPECT_EQ(Names(Doc()), "ABCDEG");
  EXPECT_EQ(Names(group), "HI");
}

TEST_F(LinkChangeUndo, DiscardReleasesTheEntries) {
  TRef<TznUndo_LinkChange> undo = MakeDeleteLinksUndo(ListOf({links[0]}));
  // Taken while the record exists, so it includes the record's hold, the one that Discard must
  // give back.
  const int32_t held = links[0]->Count();
  undo->Discard(false);
  EXPECT_EQ(undo->Changes().Count(), 0);
  EXPECT_EQ(links[0]->Count(), held - 1);
  EXPECT_EQ(MakeDeleteLinksUndo({}), nullptr);
  EXPECT_EQ(MakeDeleteLinksUndo(ListOf({Doc()})), nullptr);
}

// A deleted group's children hold it as their parent; when the discarded
// record was the last to hold the group, the group is taken apart instead of
// keeping itself alive. A group someone still holds stays whole.
TEST_F(LinkChangeUndo, DiscardingTheLastHoldOfADeletedGroupTakesItApart) {
  TRef<TZnLink> kept(group);
  undoMan->AddUndo(MakeDeleteLinksUndo(ListOf({group})).Detach(), true);
  undoMan->ClearUndo();
  EXPECT_EQ(Names(kept.get()), "HI");

  TRef<TZnLink> child(kept->GetChildObj(0));
  // Passes the test's own hold on the group to the document. After the deletion the record is the
  // last holder, unlike in the first half, where the kept reference saved the group.
  Doc()->AddChild(kept.Detach(), -1, false);
  undoMan->AddUndo(MakeDeleteLinksUndo(ListOf({group})).Detach(), true);
  // Deleting the group leaves its children in place, so that Undo can bring it back whole; they
  // are let go when the record is discarded.
  EXPECT_EQ(child->GetParentLink(), group);
  undoMan->ClearUndo();
  EXPECT_EQ(child->GetParentLink(), nullptr);
  EXPECT_EQ(child->Count(), 0);  // ours alone
}

// One row of the table: the parents a link leaves and enters, and the effect on its flags. A flag
// named in neither Set nor Cleared has to keep the state it had.
struct TMarkCase {
  const char* Name;
  bool Leaving;
  int From;  // 0 none, 1 the first parent, 2 another
  int To;
  TznStatusFlags Set;
  TznStatusFlags Cleared;
};

TEST(LinkStatusMarks, FollowTheParentsLeftAndEntered) {
  const TMarkCase cases[] = {
      {"leave for same", true, 1, 1, {lsChangingLink}, {lsDeleting, lsAdded}},
      {"leave for other", true, 1, 2, {lsDeleting, lsChangingLink}, {lsAdded}},
      {"leave for none", true, 1, 0, {lsDeleting}, {lsAdded, lsChangingLink}},
      {"leave nothing", true, 0, 1, {}, {}},
      {"arrive from same", false, 1, 1, {lsNewSelFlag, lsChangedLink}, {lsDeleting, lsAdded}},
      {"arrive from other", false, 2, 1, {lsNewSelFlag, lsAdded, lsChangedLink}, {lsDeleting}},
      {"arrive from none", false, 0, 1, {lsNewSelFlag, lsAdded}, {lsDeleting, lsChangedLink}},
      {"arrive nowhere", false, 1, 0, {}, {}},
  };
  const TznStatusFlags all{lsDeleting, lsAdded, lsChangingLink, lsChangedLink, lsNewSelFlag};
  auto first = MakeRef<TZnLink>();
  auto second = MakeRef<TZnLink>();
  const TZnLink* parents[] = {nullptr, first.get(), second.get()};
  for (const TMarkCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starting with no flags shows which ones are set, but not whether any are cleared. Starting
    // with all of them shows that: "leave for other" must then drop lsAdded and keep lsChangedLink
    // and lsNewSelFlag.
    for (bool startSet : {false, true}) {
      auto link = MakeRef<TZnLink>();
      link->SetStatus(startSet ? all : TznStatusFlags{});
      if (c.Leaving)
        MarkLeavingLink(link.get(), parents[c.From], parents[c.To]);
      else
        MarkArrivingLink(link.get(), parents[c.From], parents[c.To]);
      for (int flag = 0; flag < kStatusFlagCount; ++flag) {
        const auto f = static_cast<TznStatusFlag>(flag);
        if (!all.Contains(f)) continue;
        const bool expected = c.Set.Contains(f) || (startSet && !c.Cleared.Contains(f));
        EXPECT_EQ(link->HasStatus(f, false), expected) << "flag " << flag << (startSet ? " from all" : "");
      }
    }
  }
}

}  // namespace
}  // namespace zn
