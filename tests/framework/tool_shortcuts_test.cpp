/*
 * Loads shortcut lines into the list and looks them up by key and by tool. The list is sorted
 * after loading and before the searches, since the expected indexes refer to the sorted order.
 */
#include "framework/gui_def/tool_shortcuts.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(ToolShortCuts, OnlyWellFormedLinesBind) {
  TToolShortCutlist list;
  // A line needs "$", four hex digits, "=" and a number, which may be decimal, hex with "$", or
  // preceded by a space. The last three lines qualify; $2730 is tool 10032.
  list.LoadLines({"$40=1", "4053=10123", "$4053:10123", "$ZZZZ=10123", "$4053=abc", "$4053=", "",
                  "$4053=10123", "$2041=$2730", "$0070= 42"});
  ASSERT_EQ(list.GetCount(), 3);
  list.Sort();
  EXPECT_EQ(list.GetShortCutOfTool(10123), 0x4053);
  EXPECT_EQ(list.GetShortCutOfTool(0x2730), 0x2041);
  EXPECT_EQ(list.GetShortCutOfTool(42), 0x0070);
  EXPECT_EQ(list.GetShortCutOfTool(7), 0);
}

TEST(ToolShortCuts, ASharedShortCutFindsItsToolsInToolOrder) {
  TToolShortCutlist list;
  list.LoadLines({"$4053=10123", "$4053=10050", "$0041=5"});
  list.Sort();
  const int32_t first = list.FindByKey(0x4053);
  // 0x0041 takes index 0, so the two tools of 0x4053 follow at 1 and 2, the lower tool id first.
  ASSERT_EQ(first, 1);
  EXPECT_EQ(list.GetItem(first)->ToolID, 10050);
  EXPECT_EQ(list.GetItem(first + 1)->ToolID, 10123);
  EXPECT_EQ(list.FindByKey(0x4054), -1);
  EXPECT_EQ(list.GetItem(3), nullptr);
  EXPECT_EQ(list.GetItem(-1), nullptr);
  EXPECT_EQ(list.GetItemByTool(0)->ToolID, 5);
  EXPECT_EQ(list.FindByTool(9), -1);
}

TEST(ToolShortCuts, AltShortCutsSortAfterAllOthers) {
  TToolShortCutlist list;
  list.Add(0x8041, 1);
  list.Add(0x6041, 2);
  list.Add(0x0041, 3);
  list.Sort();
  EXPECT_EQ(list.GetItem(0)->ShortCut, 0x0041);
  // The comparison has to be unsigned: as a signed 16-bit number 0x8041 would be negative and come
  // first.
  EXPECT_EQ(list.GetItem(2)->ShortCut, 0x8041);
  EXPECT_EQ(list.FindByKey(0x8041), 2);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetItemByTool(0), nullptr);
}

}  // namespace
}  // namespace zn
