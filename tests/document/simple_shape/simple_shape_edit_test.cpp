// Handle drags of a simple shape and the undo steps they end in.
#include <gtest/gtest.h>

#include "document/curve_object/curve_obj_fakes.h"
#include "document/parametric/geo_circle.h"
#include "document/simple_shape/zn_simple_shape.h"
#include "document/undo/preview_undo.h"
#include "document/undo/undo_fixture.h"

namespace zn {
namespace {

using test::TFakeCurveMode;

// The edit contexts of the create mode (with the creation bit) and of node
// editing.
constexpr uint8_t kCreateContext = 10;
constexpr uint8_t kNodeEditContext = 6;

class SimpleShapeEdit : public test::UndoFixture {
 protected:
  // A ring of radius 100 around the origin in the document, its inner
  // border handle halfway to the centre.
  TznSimpleShape* CircleInDocument() {
    auto shape = MakeRef<TGeoCircle>();
    shape->GetParams()->SetFloat(2, 100);
    shape->GetParams()->SetFloat(3, 100);
    shape->GetParams()->SetFloat(TGeoParamCircle::kInnerBorder, 0.5f);
    auto* obj = NewSimpleShape(shape).Detach();
    appState->Doc->AddChild(obj, -1, false);
    return obj;
  }
  // Press at From in the edit context Context, one move to To and release
  // there (one unit a pixel).
  static uint8_t Drag(TznSimpleShape& obj, IEditMode* mode, TPoint2D from, TPoint2D to, uint8_t context,
                      TRef<TZnUndo>& undo) {
    TMouseData down{};
    down.X = from.X;
    down.Y = from.Y;
    down.Scale = 1;
    if (!obj.MouseDown(mode, 0, down, context)) return 0xFF;
    TMouseData move = down;
    move.X = to.X;
    move.Y = to.Y;
    move.Time = 10;
    move.Event = meMouseMove;
    obj.MouseMove(move, 0);
    return obj.MouseUp(move, undo);
  }
  static float Radius(const TznSimpleShape& obj) { return obj.GetStateData().GetShape().GetParams()->GetFloat(2); }

  TRef<TFakeCurveMode> mode = MakeRef<TFakeCurveMode>(3, appState->Doc.get());
};

TEST_F(SimpleShapeEdit, HandleDragBecomesANodeEditStepThatUndoes) {
  TznSimpleShape* obj = CircleInDocument();
  obj->StoredRecord.Block(1) = 6;
  TRef<TZnUndo> undo;
  EXPECT_EQ(Drag(*obj, mode.get(), {-100, 0}, {-200, 0}, kNodeEditContext, undo), kShapeEditChanged);
  EXPECT_FLOAT_EQ(Radius(*obj), 100) << "the drag itself changes nothing";
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->GetCaption(), kNodeEditShapeCaption);
  undoMan->AddUndo(undo.Detach(), true);
  EXPECT_FLOAT_EQ(Radius(*obj), 200);
  EXPECT_EQ(obj->StoredRecord.Block(1), 0);
  EXPECT_NEAR(obj->GetBounds(nullptr).Right, 200, 1e-3);
  undoMan->Undo();
  EXPECT_FLOAT_EQ(Radius(*obj), 100);
  EXPECT_NEAR(obj->GetBounds(nullptr).Right, 100, 1e-3);
}

TEST_F(SimpleShapeEdit, DragsThatChangeNothingOrMissGiveNoStep) {
  TznSimpleShape* obj = CircleInDocument();
  TRef<TZnUndo> undo;
  // Back to where it started: no parameter changed.
  EXPECT_EQ(Drag(*obj, mode.get(), {-100, 0}, {-100, 0}, kNodeEditContext, undo), 0);
  EXPECT_EQ(undo, nullptr);
  // Away from every handle the shape refuses the press.
  EXPECT_EQ(Drag(*obj, mode.get(), {40, 40}, {60, 60}, kNodeEditContext, undo), 0xFF);
  obj->GetStateData().Generic.SetBool(kGenericLocked, true);
  EXPECT_EQ(Drag(*obj, mode.get(), {-100, 0}, {-200, 0}, kNodeEditContext, undo), 0xFF);
}

TEST_F(SimpleShapeEdit, CreationDragInsertsACopyWithTheFinalShape) {
  const TRef<TznSimpleShape> tool = NewSimpleShape(MakeRef<TGeoCircle>());
  TRef<TZnUndo> undo;
  EXPECT_EQ(Drag(*tool, mode.get(), {10, 10}, {40, 50}, kCreateContext, undo),
            kShapeEditNewObject | kShapeEditChanged);
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->GetCaption(), kCreateShapeCaption);
  undoMan->AddUndo(undo.Detach(), true);
  ASSERT_EQ(appState->Doc->GetChildCount(), 1);
  auto* made = dynamic_cast<TznSimpleShape*>(appState->Doc->GetChildObj(0));
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, tool.get());
  EXPECT_FLOAT_EQ(Radius(*made), 50);
  EXPECT_TRUE(made->GetStateData().GetShape().HasGeometry());
  EXPECT_NEAR(made->GetBounds(nullptr).Right, 60, 1e-3);
  EXPECT_FLOAT_EQ(Radius(*tool), 1) << "the tool's own shape stays";
  undoMan->Undo();
  EXPECT_EQ(appState->Doc->GetChildCount(), 0);
  // Without a layer to insert into there is no step.
  const TRef<TFakeCurveMode> nowhere = MakeRef<TFakeCurveMode>(4, nullptr);
  EXPECT_EQ(Drag(*tool, nowhere.get(), {10, 10}, {40, 50}, kCreateContext, undo),
            kShapeEditNewObject | kShapeEditChanged);
  EXPECT_EQ(undo, nullptr);
}

}  // namespace
}  // namespace zn
