// Node editing of an image's clip curve: the node editor gets the mouse in
// the node-edit mode only, and its change becomes a "Curve edit" step that
// moves the clip outline when it runs and back on undo.
#include <gtest/gtest.h>

#include "document/curve_object/curve_obj_fakes.h"
#include "document/undo/undo_fixture.h"
#include "foundation/commands/property_orical.h"
#include "images/zn_image_shape.h"

namespace zn {
namespace {

class ImageEdit : public test::UndoFixture {
 protected:
  void SetUp() override {
    UndoFixture::SetUp();
    SetNodeEditorFactory(&test::MakeFakeNodeEditor);
    test::MadeNodeEditors().clear();
    previousOracle = SetPropertyOrical(std::make_unique<TPropertyOrical>());
  }
  void TearDown() override {
    SetPropertyOrical(std::move(previousOracle));
    SetNodeEditorFactory(nullptr);
    UndoFixture::TearDown();
  }
  // A 20 x 10 picture in the document, edited in Mode.
  TznImageShape* EditedImage(int32_t modeID) {
    TLoadedImage loaded;
    EXPECT_TRUE(TRawImageLoader::LoadFromBitmap32(TBitmap32(20, 10), loaded));
    auto* obj = NewImageObject(loaded).Detach();
    appState->Doc->AddChild(obj, -1, false);
    mode = MakeRef<test::TFakeCurveMode>(modeID, appState->Doc.get());
    obj->BeginEdit(mode.get());
    return obj;
  }
  TRef<test::TFakeCurveMode> mode;
  std::unique_ptr<TPropertyOrical> previousOracle;
};

TEST_F(ImageEdit, ClipCurveNodeDragBecomesAnUndoableStep) {
  TznImageShape* obj = EditedImage(3);
  ASSERT_EQ(test::MadeNodeEditors().size(), 1u);
  test::TFakeMouseEditor* editor = test::MadeNodeEditors().back();
  EXPECT_EQ(editor->Curve, obj->GetClipCurve());
  ASSERT_TRUE(obj->MouseDown(mode.get(), 0, {}, 0));
  editor->Staged = test::MoveNodeChange(*obj->GetClipCurve(), 1, {30, -5}, kNodeEditorToolId, 16);
  editor->UpResult = kCurveUpChangeWaits;
  TRef<TZnUndo> undo;
  EXPECT_EQ(obj->MouseUp({}, undo), kCurveUpChangeWaits);
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->GetCaption(), "Curve edit");
  EXPECT_EQ(obj->GetBounds(nullptr), (TRect2D{0, 0, 20, 10})) << "nothing changes before the step runs";

  undoMan->AddUndo(undo.Detach(), true);
  EXPECT_EQ(obj->GetBounds(nullptr), (TRect2D{0, -5, 30, 10}));
  EXPECT_EQ(obj->StoredRecord.Block(3), 0) << "the clip curve is written anew";
  undoMan->Undo();
  EXPECT_EQ(obj->GetBounds(nullptr), (TRect2D{0, 0, 20, 10}));
  EXPECT_EQ(editor->HotSpot, 16);
  obj->EndEdit();
}

TEST_F(ImageEdit, MouseGoesToTheNodeEditorOnlyInTheNodeModes) {
  TznImageShape* obj = EditedImage(3);
  auto objectMode = MakeRef<test::TFakeCurveMode>(1, nullptr);
  EXPECT_FALSE(obj->MouseDown(objectMode.get(), 0, {}, 0));
  EXPECT_TRUE(obj->MouseDown(mode.get(), 0, {}, 0));
  obj->GetPicData().Generic.SetBool(kGenericLocked, true);
  EXPECT_FALSE(obj->MouseDown(mode.get(), 0, {}, 0));
  obj->EndEdit();

  // Without a clip curve there is no node editor.
  auto bare = MakeRef<TznImageShape>();
  bare->BeginEdit(mode.get());
  EXPECT_EQ(test::MadeNodeEditors().size(), 1u);
  EXPECT_FALSE(bare->MouseDown(mode.get(), 0, {}, 0));
  bare->EndEdit();
}

}  // namespace
}  // namespace zn
