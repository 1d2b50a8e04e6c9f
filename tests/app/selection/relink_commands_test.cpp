// Moving links by dragging them in the object inspector: above, onto and
// below a target, in tree order, as one undo step; and the moves refused.
#include "app/selection/relink_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "document/undo/undo_fixture.h"

namespace zn::test {
namespace {

struct RelinkTest : UndoFixture {
  // The names of Parent's children, in order.
  static std::string Names(const TZnLink* parent) {
    std::string names;
    for (int32_t i = 0; i < parent->GetChildCount(); ++i)
      names += static_cast<TLoggedShape*>(parent->GetChildObj(i))->Name;
    return names;
  }
  bool Relink(TZnLink* target, std::initializer_list<TZnLink*> links, uint8_t mode) {
    TRef<TznUndo_LinkChange> step = RelinkLinks(target, ListOf(links), mode);
    if (!step) return false;
    EXPECT_EQ(step->GetCaption(), "Relink Selection");
    undoMan->AddUndo(step.Detach(), true);
    return true;
  }
};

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
    ASSERT_EQ(Names(doc), "ABCD");
    ASSERT_TRUE(Relink(k.Target, k.Links, k.Mode)) << k.After;
    EXPECT_EQ(Names(doc), k.After);
    undoMan->Undo();
    EXPECT_EQ(Names(doc), "ABCD") << "undone";
  }
  // Onto a link: its last children.
  ASSERT_TRUE(Relink(a, {c, b}, kDropOnto));
  EXPECT_EQ(Names(doc), "AD");
  EXPECT_EQ(Names(a), "BC");
  undoMan->Undo();
  EXPECT_EQ(Names(doc), "ABCD");

  EXPECT_FALSE(Relink(b, {b}, kDropOnto)) << "into itself";
  EXPECT_FALSE(Relink(a, {b}, kDropBelow)) << "already there";
  EXPECT_FALSE(Relink(a, {}, kDropOnto));
  EXPECT_FALSE(Relink(appState->Doc.get(), {a}, kDropAbove)) << "beside the root";
}

}  // namespace
}  // namespace zn::test
