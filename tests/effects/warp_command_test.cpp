// The user's road to a warp: the command property the Envelope Warp menu
// sets, run through the document editor as one undo step.
#include <gtest/gtest.h>

#include "app/doc_editor/doc_editor_fakes.h"
#include "app/placement/warp_command.h"
#include "document/curve_object/curve_obj_fakes.h"
#include "effects/warp/warp_group.h"
#include "foundation/data/data_values.h"

namespace zn::test {
namespace {

class WarpCommand : public DocEditorFixture {};

TEST_F(WarpCommand, MenuValueWarpsTheSelectionInOneStep) {
  MakeEditor();
  TZnDocument* doc = OpenDocument();
  auto* square = NewCurveObject(Squares(1)).Detach();
  PageOf(doc)->AddChild(square, -1, false);
  Select(doc, {square});
  TDataList published;
  editor->PublishProps(published);
  EXPECT_TRUE(published.Contains(kPropWarpSelected));

  ASSERT_TRUE(editor->ExecuteData(TDataInt(kPropWarpSelected, 4)));
  auto* group = dynamic_cast<TznWarpGroup*>(PageOf(doc)->GetChildObj(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetObjKind(), 530);
  ASSERT_EQ(doc->UndoMan->GetUndoCount(), 1);
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), kWarpSelectedCaption);
  doc->UndoMan->Undo();
  EXPECT_EQ(PageOf(doc)->GetChildObj(0), square);
}

}  // namespace
}  // namespace zn::test
