// Registration marks around the selection and clipping groups made of it.
#include "app/placement/mark_commands.h"

#include <gtest/gtest.h>

#include "app/placement/placement_fixture.h"
#include "document/group/zn_group_obj.h"
#include "geometry/fill/fill_kinds.h"

namespace zn::test {
namespace {

using MarkCommands = PlacementFixture;

TEST_F(MarkCommands, FourMarksStandTwentyMillimetresOutAtTheCorners) {
  TZnLink* a = AddBox({50, 50, 60, 60});
  TZnLink* b = AddBox({70, 55, 80, 90});
  SelectLinks({a, b});
  ASSERT_TRUE(RunPublished(500314));
  EXPECT_EQ(LastCaption(), "Insert Registration Marks");
  // Arms reach 15 mm from each corner of (30, 30, 100, 110).
  EXPECT_EQ(AllBounds(), "50,50,60,60 | 70,55,80,90 | 15,15,45,45 | 85,15,115,45 | 85,95,115,125 | 15,95,45,125");
  for (int32_t i = 2; i < 6; ++i)
    EXPECT_EQ(FillRefOf(page->GetChildObj(i)), kSystemColorFillRef | kRegistrationColor);
  Undo();
  EXPECT_EQ(page->GetChildCount(), 2);
  Redo();
  EXPECT_EQ(page->GetChildCount(), 6);
  doc->Selection->Clear();
  EXPECT_EQ(InsertRegistrationMarks(Scene()), nullptr);
}

TEST_F(MarkCommands, AMarkIsTwoCrossingDiamonds) {
  const TRef<TZnLink> mark = MakeRegistrationMark(100, 200);
  ASSERT_TRUE(mark);
  EXPECT_EQ(BoundsText(mark.get()), "85,185,115,215");
}

TEST_F(MarkCommands, ClippingGroupMasksTheTopmostAndGroupsTheSelection) {
  TZnLink* a = AddBox({0, 0, 10, 10});
  TZnLink* b = AddBox({5, 5, 20, 20});
  TZnLink* c = AddBox({50, 50, 60, 60});
  SelectLinks({b, a});
  ASSERT_TRUE(RunPublished(500342));
  ASSERT_EQ(page->GetChildCount(), 2);
  TZnLink* group = page->GetChildObj(0);
  ASSERT_NE(dynamic_cast<TZnGroupObj*>(group), nullptr);
  ASSERT_EQ(group->GetChildCount(), 2);
  EXPECT_EQ(group->GetChildObj(0), a);
  EXPECT_EQ(group->GetChildObj(1), b);
  EXPECT_EQ(GetFillKind(FillRefOf(b)), fkMask) << "the topmost object clips";
  EXPECT_NE(GetFillKind(FillRefOf(a)), fkMask);
  EXPECT_EQ(page->GetChildObj(1), c);
  EXPECT_EQ(LastCaption(), "Create Clipping Group");

  // The manager makes the new group the selection when the step has run;
  // the clip mode then goes onto it.
  state->RebuildSelection();
  ASSERT_EQ(doc->Selection->GetCount(), 1);
  ASSERT_TRUE(Execute(ClipModeStep(Scene())));
  EXPECT_EQ(LastCaption(), "Clip Mode");
  TPublishedDatalist props;
  dynamic_cast<TZnGroupObj*>(group)->GetPropList(props, 0);
  int32_t clipMode = 0;
  ASSERT_TRUE(props.Find(kPropClipMode) && props.Find(kPropClipMode)->GetInt(clipMode));
  EXPECT_EQ(clipMode, 1);

  // Undone step by step: the clip mode, then the group and the mask.
  while (doc->UndoMan->GetUndoCount() > 0) Undo();
  EXPECT_EQ(AllBounds(), "0,0,10,10 | 5,5,20,20 | 50,50,60,60");
  EXPECT_NE(GetFillKind(FillRefOf(b)), fkMask);
}

TEST_F(MarkCommands, ClippingGroupOfNothingIsNothing) {
  EXPECT_EQ(CreateClippingGroup(Scene()), nullptr);
  EXPECT_EQ(ClipModeStep(Scene()), nullptr);
}

}  // namespace
}  // namespace zn::test
