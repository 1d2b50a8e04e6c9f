// Moving and copying links by dragging them in the object inspector: above,
// onto and below a target, in tree order, as one undo step; groups a move
// empties go in the same step; and the drops refused.
#include "app/selection/relink_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "document/group/zn_group_obj.h"
#include "document/undo/undo_fixture.h"

namespace zn::test {
namespace {

// Helpers that build trees, write them as text and run a relink as an undo step.
struct RelinkTest : UndoFixture {
  // The names of Parent's children, in order; a group shows its children
  // in brackets.
  static std::string Names(const TZnLink* parent) {
    // Shapes are written by name alone, without their children, so links dropped onto a shape have
    // to be checked by calling Names on that shape. A page with two groups and a shape reads
    // "[AB][CD]E".
    std::string names;
    for (int32_t i = 0; i < parent->GetChildCount(); ++i) {
      const TZnLink* child = parent->GetChildObj(i);
      if (const auto* shape = dynamic_cast<const TLoggedShape*>(child))
        names += shape->Name;
      else
        names += "[" + Names(child) + "]";
    }
    return names;
  }
  // Returns false when the drop is refused and no step exists. Otherwise Detach hands the step to
  // the undo manager, which also carries it out, so the tree has changed by the time this returns
  // true.
  bool Relink(TZnLink* target, std::initializer_list<TZnLink*> links, uint8_t mode) {
    TRef<TznUndo_LinkChange> step = RelinkLinks(target, ListOf(links), mode);
    if (!step) return false;
    EXPECT_EQ(step->GetCaption(), "Relink Selection");
    undoMan->AddUndo(step.Detach(), true);
    return true;
  }
  // A new group below Parent holding the shapes named.
  TZnGroupObj* AddGroup(TZnLink* parent, std::initializer_list<const char*> names) {
    // The group is appended as the last child of parent, so the order of the AddGroup and AddShape
    // calls fixes the starting tree.
    auto* group = new TZnGroupObj;
    parent->AddChild(group, -1, false);
    for (const char* name : names) group->AddChild(new TLoggedShape(name, &log), -1, false);
    return group;
  }
  // The cast is unchecked: the child at index must be a TLoggedShape, not a group.
  TLoggedShape* Shape(TZnLink* parent, int32_t index) { return static_cast<TLoggedShape*>(parent->GetChildObj(index)); }
};

// In the second case D and B are picked in that order and dropped above A. They arrive as B, D and
// give "BDAC".
TEST_F(RelinkTest, LinksMoveInTreeOrderAndUndoPutsThemBack) {
  TLoggedShape* a = AddShape("A");
  TLoggedShape* b = AddShape("B");
  TLoggedShape* c = AddShape("C");
  TLoggedShape* d = AddShape("D");
  const TZnLink* doc = appState->Doc.get();
  struct Case {
    TZnLink* Target;
    std::initializer_list<TZnLink*> Links;
    uint8_t Mode;
    const char* After;
  };
  // Picked in any order, the links keep the order they have in the tree.
  const Case cases[] = {{c, {a}, kDropBelow, "BCAD"},
                        {a, {d, b}, kDropAbove, "BDAC"},
                        {d, {a, c}, kDropBelow, "BDAC"},
                        {b, {d}, kDropAbove, "ADBC"}};
  for (const Case& k : cases) {
    // The undo at the end of each round restores this order, so the cases don't depend on one
    // another.
    ASSERT_EQ(Names(doc), "ABCD");
    ASSERT_TRUE(Relink(k.Target, k.Links, k.Mode)) << k.After;
    EXPECT_EQ(Names(doc), k.After);
    undoMan->Undo();
    EXPECT_EQ(Names(doc), "ABCD") << "undone";
  }
  // Onto a link: its last children.
  ASSERT_TRUE(Relink(a, {c, b}, kDropOnto));
  // B and C are no longer direct children of the document, and Names doesn't descend into shapes,
  // so A is checked separately.
  EXPECT_EQ(Names(doc), "AD");
  EXPECT_EQ(Names(a), "BC");
  undoMan->Undo();
  EXPECT_EQ(Names(doc), "ABCD");

  // Four drops that would change nothing or have no valid place. B already follows A directly, and
  // the document as root has no parent in which a sibling could stand.
  EXPECT_FALSE(Relink(b, {b}, kDropOnto)) << "onto itself alone: nothing moves";
  EXPECT_FALSE(Relink(a, {b}, kDropBelow)) << "already there";
  EXPECT_FALSE(Relink(a, {}, kDropOnto));
  EXPECT_FALSE(Relink(appState->Doc.get(), {a}, kDropAbove)) << "beside the root";
}

// B is both the target and one of the dragged links, so it can't simply receive the others. It
// stays in the tree, and A and D follow it as siblings in tree order, which gives "BADC".
TEST_F(RelinkTest, DroppingOntoADraggedLinkPlacesTheOthersAfterIt) {
  TLoggedShape* a = AddShape("A");
  TLoggedShape* b = AddShape("B");
  AddShape("C");
  TLoggedShape* d = AddShape("D");
  ASSERT_TRUE(Relink(b, {d, b, a}, kDropOnto));
  EXPECT_EQ(Names(appState->Doc.get()), "BADC");
  EXPECT_EQ(b->GetChildCount(), 0) << "nothing went into the target";
}

// D is picked before A, but the first group precedes the second in the tree, so A lands before D.
// Each group keeps one shape and therefore stays.
TEST_F(RelinkTest, LinksFromDifferentGroupsLandAfterTheTargetInTreeOrder) {
  TZnLink* doc = appState->Doc.get();
  TZnGroupObj* first = AddGroup(doc, {"A", "B"});
  TZnGroupObj* second = AddGroup(doc, {"C", "D"});
  TLoggedShape* e = AddShape("E");
  ASSERT_EQ(Names(doc), "[AB][CD]E");
  ASSERT_TRUE(Relink(e, {Shape(second, 1), Shape(first, 0)}, kDropBelow));
  EXPECT_EQ(Names(doc), "[B][C]EAD");
  undoMan->Undo();
  EXPECT_EQ(Names(doc), "[AB][CD]E");
}

// The links come from two groups and leave both empty. Moving the links and removing the groups
// must count as a single step, or one undo would not restore the starting tree.
TEST_F(RelinkTest, GroupsEmptiedByAMoveGoInTheSameStep) {
  TZnLink* doc = appState->Doc.get();
  AddShape("A");
  TZnGroupObj* lone = AddGroup(doc, {"B"});
  TZnGroupObj* pair = AddGroup(doc, {"C", "D"});
  TLoggedShape* e = AddShape("E");
  ASSERT_EQ(Names(doc), "A[B][CD]E");

  ASSERT_TRUE(Relink(e, {Shape(lone, 0), Shape(pair, 0), Shape(pair, 1)}, kDropAbove));
  EXPECT_EQ(Names(doc), "ABCDE") << "both groups left empty are gone";
  EXPECT_EQ(undoMan->GetUndoCount(), 1);
  undoMan->Undo();
  EXPECT_EQ(Names(doc), "A[B][CD]E") << "one undo brings back the groups with their children";
  undoMan->Redo();
  EXPECT_EQ(Names(doc), "ABCDE");
  undoMan->Undo();

  // A group keeps living while it receives links or keeps one.
  ASSERT_TRUE(Relink(pair, {Shape(lone, 0)}, kDropOnto));
  // B was the only shape in lone, so that group goes, while pair receives it as its last child.
  EXPECT_EQ(Names(doc), "A[CDB]E");
  undoMan->Undo();
  ASSERT_TRUE(Relink(e, {Shape(pair, 1)}, kDropBelow));
  // Pair has lost D but still holds C, so it is not removed.
  EXPECT_EQ(Names(doc), "A[B][C]ED");
  undoMan->Undo();
  // Dropped beside the group it empties: the group goes, the link takes
  // its place.
  ASSERT_TRUE(Relink(lone, {Shape(lone, 0)}, kDropBelow));
  // The target is itself emptied by the move, so the place has to be worked out even though the
  // group next to it disappears.
  EXPECT_EQ(Names(doc), "AB[CD]E");
}

// The target already has one child, so appended copies must land at indexes 1 and 2.
TEST_F(RelinkTest, CopyDropOntoAGroupAppendsCopiesWithNewLinkNumbers) {
  TZnLink* doc = appState->Doc.get();
  auto* target = new TZnGroupObj;
  doc->AddChild(target, -1, false);
  target->AddChild(new TZnGroupObj, -1, false);
  auto* first = new TZnGroupObj;
  auto* second = new TZnGroupObj;
  doc->AddChild(first, -1, false);
  doc->AddChild(second, -1, false);
  // Known numbers are set by hand so that the copies can be checked against them. A copy must have
  // a positive number that is neither 71 nor 72 and differs from that of the other copy.
  first->SetLinkNumber(71);
  second->SetLinkNumber(72);

  TRef<TznUndo_LinkChange> step = DragCopyLinks(target, ListOf({second, first}), kDropOnto);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Drag Copy Selected Items");
  undoMan->AddUndo(step.Detach(), true);
  // One child from before plus two copies.
  ASSERT_EQ(target->GetChildCount(), 3);
  EXPECT_EQ(doc->GetChildCount(), 3) << "the originals stay";
  const TZnLink* copyOfFirst = target->GetChildObj(1);
  const TZnLink* copyOfSecond = target->GetChildObj(2);
  EXPECT_NE(copyOfFirst, first);
  EXPECT_GT(copyOfFirst->GetLinkNumber(), 0);
  EXPECT_GT(copyOfSecond->GetLinkNumber(), 0);
  for (int32_t old : {71, 72}) {
    EXPECT_NE(copyOfFirst->GetLinkNumber(), old);
    EXPECT_NE(copyOfSecond->GetLinkNumber(), old);
  }
  EXPECT_NE(copyOfFirst->GetLinkNumber(), copyOfSecond->GetLinkNumber());
  undoMan->Undo();
  // Undo removes both copies and leaves the child that was there before.
  EXPECT_EQ(target->GetChildCount(), 1);

  // Above and below a link: its siblings right there.
  undoMan->AddUndo(DragCopyLinks(second, ListOf({first}), kDropBelow).Detach(), true);
  // Three groups plus one copy. The second group is at index 2, so a copy dropped below it must be
  // at index 3.
  ASSERT_EQ(doc->GetChildCount(), 4);
  EXPECT_EQ(doc->GetChildObj(3)->GetChildCount(), 0);
  EXPECT_NE(doc->GetChildObj(3), first);
  EXPECT_EQ(DragCopyLinks(doc, ListOf({first}), kDropAbove), nullptr) << "beside the root";
}

}  // namespace
}  // namespace zn::test
