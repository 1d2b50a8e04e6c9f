// The commands behind the action ids, and ungrouping with the inherited
// fills copied in first.
#include "app/selection/selection_actions.h"

#include <gtest/gtest.h>

#include "app/selection/selection_fixture.h"
#include "document/group/zn_group_obj.h"
#include "geometry/fill/fill_kinds.h"

namespace zn::test {
namespace {

using SelectionActions = SelectionFixture;

// Each command needs something to work on: the selected G has a child x, so both ungroup commands
// find content, and a sibling B, so the order commands have something to move it past. The steps
// are made but not executed; only their captions are compared.
TEST_F(SelectionActions, EachActionRunsItsCommand) {
  struct TCase {
    int32_t Action;
    const char* Caption;
  } const cases[] = {
      {500126, "Duplicate"},      {500127, "Bring to Front"}, {500128, "Send to Back"},
      {500129, "Bring Forward"},  {500130, "Send Backward"},  {500131, "Group Selected"},
      {500132, "Ungroup"},        {500133, "Ungroup All"},
  };
  for (const TCase& c : cases) {
    TNamedLink* group = Add("G");
    Add("x", group);
    Add("B");
    Select({group});
    const TDocCommand command = FindSelectionCommand(c.Action);
    ASSERT_NE(command, nullptr) << c.Action;
    TRef<TZnUndo> step = command(doc.get());
    ASSERT_TRUE(step) << c.Action;
    EXPECT_EQ(step->GetCaption(), c.Caption);
    // Order matters: the selection is emptied before the page drops its objects, so it does not
    // keep links that have left the tree.
    doc->Selection->Clear();
    page->ClearChildren();
  }
  // These ids are only looked up, since a command is all that is asked of them here.
  for (int32_t action : {500134, 500135, 500136, 500183, 500204, 500313})
    EXPECT_NE(FindSelectionCommand(action), nullptr) << action;
  EXPECT_EQ(FindSelectionCommand(500328), nullptr) << "unlocking works on the page, not the selection";
  EXPECT_EQ(FindSelectionCommand(500125), nullptr);
}

TEST_F(SelectionActions, UngroupCopiesTheGroupsFillIntoItsChildrenFirst) {
  auto* group = new TZnGroupObj;
  group->SetFillRef(0x10FF0000, false);
  page->AddChild(group, -1, false);
  auto* child = new TZnGroupObj;
  child->SetFillRef(kDefaultFillRef, false);
  group->AddChild(child, -1, false);
  Add("x", child);
  Select({group});
  TRef<TZnUndo> step = UngroupWithFills(doc.get());
  ASSERT_TRUE(step);
  // The fill change and the ungrouping travel in one batch, which is why the single Undo below
  // takes back both: the child gets kDefaultFillRef again and the group returns to index 0.
  ASSERT_EQ(dynamic_cast<TznBatchUndo*>(step.get())->Records().Count(), 2);
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(page->GetChildObj(0), child);
  EXPECT_EQ(child->GetFillRef(false), 0x10FF0000);
  Undo();
  EXPECT_EQ(child->GetFillRef(false), kDefaultFillRef);
  EXPECT_EQ(page->GetChildObj(0), group);
}

// A has no children. The result is a null step, not an empty batch, so Run would add nothing to
// the undo list.
TEST_F(SelectionActions, UngroupWithoutGroupsGivesNothing) {
  TNamedLink* plain = Add("A");
  Select({plain});
  EXPECT_EQ(UngroupWithFills(doc.get()), nullptr);
  EXPECT_EQ(UngroupAllWithFills(doc.get()), nullptr);
}

}  // namespace
}  // namespace zn::test
