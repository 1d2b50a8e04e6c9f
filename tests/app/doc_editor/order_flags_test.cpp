// Where the selection stands among its siblings.
#include "app/doc_editor/order_flags.h"

#include <gtest/gtest.h>

#include "app/doc_editor/doc_action_table.h"
#include "app/selection/selection_fixture.h"

namespace zn::test {
namespace {

class OrderFlagsTest : public SelectionFixture {};

TEST_F(OrderFlagsTest, FlatSiblings) {
  const auto abc = AddAll("abc");
  struct Case {
    std::vector<int> selected;
    uint32_t flags;
  };
  const Case cases[] = {
      {{0}, kOrderCanBringForward},
      {{2}, kOrderCanSendBack},
      {{1}, kOrderCanSendBack | kOrderCanBringForward},
      {{0, 1}, kOrderCanBringForward},
      {{0, 2}, kOrderCanSendBack | kOrderCanBringForward},
      {{0, 1, 2}, 0},
  };
  for (const Case& c : cases) {
    TInterfaceList list;
    for (int i : c.selected) list.emplace_back(static_cast<IznLinkObj*>(abc[i]));
    EXPECT_EQ(SelectionOrderFlags(list), c.flags) << c.selected.size() << " first " << c.selected[0];
  }
}

TEST_F(OrderFlagsTest, ChildrenAndDescendants) {
  TNamedLink* group = Add("g");
  TNamedLink* inner = Add("i", group);
  Add("j", group);
  TNamedLink* top = Add("t");
  // A sibling with children sets 4 whichever is selected.
  EXPECT_EQ(SelectionOrderFlags(ListOf({top})), kOrderHasChildren | kOrderCanSendBack);
  // Selected together with a descendant of the group below it: the group
  // counts as marked through its child.
  EXPECT_EQ(SelectionOrderFlags(ListOf({top, inner})), kOrderHasChildren);
  // Alone below its parent's first child: only its own siblings count.
  EXPECT_EQ(SelectionOrderFlags(ListOf({inner})), kOrderCanBringForward);
}

TEST_F(OrderFlagsTest, SingleChildAndEmptyCases) {
  TNamedLink* group = Add("g");
  TNamedLink* only = Add("o", group);
  Add("x", only);
  EXPECT_EQ(SelectionOrderFlags(ListOf({only})), kOrderHasChildren);
  EXPECT_EQ(SelectionOrderFlags({}), 0u);
  EXPECT_EQ(SelectionOrderFlags(ListOf({page})), kOrderHasChildren) << "one page with objects";
}

}  // namespace
}  // namespace zn::test
