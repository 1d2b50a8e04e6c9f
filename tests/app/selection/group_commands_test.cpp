// Grouping and ungrouping the selection: where groups and children end up,
// which links the commands take, and undo and redo of the steps.
#include "app/selection/group_commands.h"

#include <gtest/gtest.h>

#include "app/selection/selection_fixture.h"
#include "document/group/zn_group_obj.h"

namespace zn::test {
namespace {

using GroupCommands = SelectionFixture;

// Plain named links take their role from the kind passed to Add, so these two numbers are all that
// makes an effect object or an effect group here.
constexpr int32_t kEffectKind = 230;
constexpr int32_t kEffectGroupKind = 200;

// D is picked before B, yet the group appears at B's index, 1, and holds B before D. Tree order
// decides, not the order of picking.
TEST_F(GroupCommands, GroupTakesTheLowestPlaceAndKeepsTheOrder) {
  const std::vector<TNamedLink*> links = AddAll("ABCDE");
  Select({links[3], links[1]});
  TRef<TznUndo_LinkChange> step = GroupSelected(doc.get());
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Group Selected");
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(Tree(), "AG(BD)CE");
  EXPECT_NE(dynamic_cast<TZnGroupObj*>(page->GetChildObj(1)), nullptr);
  EXPECT_TRUE(page->GetChildObj(1)->HasStatus(lsNewSelFlag, false));
  Undo();
  EXPECT_EQ(Tree(), "ABCDE");
  Redo();
  EXPECT_EQ(Tree(), "AG(BD)CE");
}

// The first link picked is D, whose parent is the page, so C joins it and x stays below A.
// SelectRaw is used because the selection mixes parents.
TEST_F(GroupCommands, GroupOfTwoParentsTakesOnlyTheFirstLinksParent) {
  const std::vector<TNamedLink*> links = AddAll("ABCD");
  TNamedLink* inner = Add("x", links[0]);
  SelectRaw({links[3], inner, links[2]});
  ASSERT_TRUE(Run(GroupSelected(doc.get())));
  EXPECT_EQ(Tree(), "A(x)BG(CD)");
}

// A is selected too but has no children, so it stays. B is replaced by x and y, and D by z,
// although D was picked first.
TEST_F(GroupCommands, UngroupPutsEachGroupsChildrenInItsPlace) {
  const std::vector<TNamedLink*> links = AddAll("ABCD");
  AddAll("xy", links[1]);
  AddAll("z", links[3]);
  Select({links[3], links[1], links[0]});
  TRef<TznUndo_LinkChange> step = UngroupSelected(doc.get());
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "UnGroup Selected");
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(Tree(), "AxyCz");
  Undo();
  EXPECT_EQ(Tree(), "AB(xy)CD(z)");
  Redo();
  EXPECT_EQ(Tree(), "AxyCz");
}

// When no selected link has children, or there is no document, the result is null and not an empty
// step. Callers have to check it before running.
TEST_F(GroupCommands, UngroupWithoutContainersGivesNothing) {
  const std::vector<TNamedLink*> links = AddAll("AB");
  Select({links[0], links[1]});
  EXPECT_EQ(UngroupSelected(doc.get()), nullptr);
  EXPECT_EQ(UngroupAllSelected(doc.get()), nullptr);
  EXPECT_EQ(GroupSelected(nullptr), nullptr);
  EXPECT_EQ(UngroupSelected(nullptr), nullptr);
  EXPECT_EQ(UngroupAllSelected(nullptr), nullptr);
}

// The effect object e doesn't move out with a and b but disappears along with G. Undo has to put
// it back between them, not at the end.
TEST_F(GroupCommands, EffectObjectsLeaveWithTheirContainerOutsideAnEffectGroup) {
  TNamedLink* group = Add("G");
  Add("a", group);
  Add("e", group, kEffectKind);
  Add("b", group);
  Select({group});
  ASSERT_TRUE(Run(UngroupSelected(doc.get())));
  EXPECT_EQ(Tree(), "ab");
  Undo();
  EXPECT_EQ(Tree(), "G(aeb)");
}

// The same ungrouping one level below an object of the effect group kind: now e is kept and lands
// in F beside a.
TEST_F(GroupCommands, EffectObjectsMoveOutInsideAnEffectGroup) {
  TNamedLink* effectGroup = Add("F", nullptr, kEffectGroupKind);
  TNamedLink* group = Add("G", effectGroup);
  Add("a", group);
  Add("e", group, kEffectKind);
  Select({group});
  ASSERT_TRUE(Run(UngroupSelected(doc.get())));
  EXPECT_EQ(Tree(), "F(ae)");
}

// B holds H, z and e. H is dissolved as well, so its x and y come before z, and the effect object
// e is dropped. C is selected but is already a leaf, so it keeps its place.
TEST_F(GroupCommands, UngroupAllLeavesOnlyTheLeavesInDepthFirstOrder) {
  const std::vector<TNamedLink*> links = AddAll("ABC");
  TNamedLink* inner = Add("H", links[1]);
  AddAll("xy", inner);
  Add("z", links[1]);
  Add("e", links[1], kEffectKind);
  Select({links[1], links[2]});
  TRef<TznUndo_LinkChange> step = UngroupAllSelected(doc.get());
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "UnGroup Selected");
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(Tree(), "AxyzC");
  Undo();
  EXPECT_EQ(Tree(), "AB(H(xy)ze)C");
  Redo();
  EXPECT_EQ(Tree(), "AxyzC");
}

// A contains nothing but H, so both levels vanish and x and y take A's place in front of B.
TEST_F(GroupCommands, UngroupAllOfGroupInGroupLeavesTheTwoObjects) {
  const std::vector<TNamedLink*> links = AddAll("AB");
  TNamedLink* inner = Add("H", links[0]);
  AddAll("xy", inner);
  Select({links[0]});
  ASSERT_TRUE(Run(UngroupAllSelected(doc.get())));
  EXPECT_EQ(Tree(), "xyB");
  Undo();
  EXPECT_EQ(Tree(), "A(H(xy))B");
}

}  // namespace
}  // namespace zn::test
