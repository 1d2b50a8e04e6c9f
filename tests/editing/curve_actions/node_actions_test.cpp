// The node editor's contour commands run through the engine on a curve
// object being node-edited: one undo step each, undone as one; Extract
// Contour; alignment through its property; the tolerance of Reduce Nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "curve_action_fixture.h"
#include "editing/curve_actions/node_commands.h"
#include "editing/nodes/curve_edit_state.h"
#include "editing/nodes/node_editor_maker.h"

namespace zn::test {
namespace {

// The node-edit mode as the objects see it; no window.
class TNodeEditMode final : public TReleaseObj, public IEditMode {
 public:
  // The one member with a real answer. The others return null or do nothing, so an object edited
  // under this mode must manage without a layer, a window or a preview.
  int32_t GetModeID() override { return kNodeEditModeID; }
  TRef<IznLinkObj> GetLayerLink() override { return nullptr; }
  TRef<IMouseEditWindow> GetMouseWindow() override { return nullptr; }
  TPreviewObj* GetPreview() override { return nullptr; }
  void HandleObjectChange(IInterface*, TZnUndo*, int32_t) override {}
  void SuspendOverlay(int32_t) override {}
};

constexpr int32_t kFill = 0x10FF0000;

class NodeActions : public CurveActionFixture {
 protected:
  void SetUp() override {
    CurveActionFixture::SetUp();
    InstallNodeEditor();
  }
  void TearDown() override {
    // Editing has to end while the document still holds the objects and the factory is still set,
    // so this comes before the two calls below. An object may be listed twice or have ended its
    // edit already; EndEdit is then called on it again.
    for (TznCurveObj* edited : editedObjects) edited->EndEdit();
    SetNodeEditorFactory(nullptr);
    CurveActionFixture::TearDown();
  }

  // Contours: 0 the square (0,0)-(10,10), nodes 0-3; 1 the square
  // (20,0)-(30,10), nodes 4-7 from its bottom-left corner on (the curve
  // starts closed contours at their last point); 2 an open line of nodes
  // 8-10.
  TznCurveObj* AddThreeContours() {
    auto curve = std::make_unique<TBaseCurve>();
    curve->BeginUpdate(1e-6f);
    for (float left : {0.0f, 20.0f}) {
      // For left = 20 the points go in as (20,0), (30,0), (30,10), (20,10). As the last one
      // becomes the first node, node 4 is (20,10), 5 is (20,0), 6 is (30,0) and 7 is (30,10).
      for (TPoint2D p : {TPoint2D{left, 0}, TPoint2D{left + 10, 0}, TPoint2D{left + 10, 10}, TPoint2D{left, 10}})
        curve->AddPoint(p);
      curve->EndContour(true);
    }
    for (TPoint2D p : {TPoint2D{0, 20}, TPoint2D{10, 25}, TPoint2D{20, 20}}) curve->AddPoint(p);
    curve->EndContour(false);
    curve->EndUpdate();
    return AddObject(std::move(curve));
  }
  TznCurveObj* AddObject(std::unique_ptr<TBaseCurve> curve) {
    TRef<TZnLink> obj = MakeCurveObj(std::move(curve), kFill, nullptr);
    // The page gets its own reference, so the pointer returned below stays valid after the local
    // one is released.
    page->AddChild(zn::AddRef(obj.get()), -1, false);
    return static_cast<TznCurveObj*>(obj.get());
  }
  // Selects Object, starts its node editor on node Node and publishes what
  // the application would: the selection and the object's properties.
  TCurveEditState* EditAt(TznCurveObj* object, int32_t node) {
    Select({object});
    // The editor exists only between BeginEdit and EndEdit, so this must come before
    // GetNodeEditor.
    object->BeginEdit(mode.get());
    editedObjects.push_back(object);
    auto* editor = dynamic_cast<TCurveEditState*>(object->GetNodeEditor());
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded here
    // and the caller gets null.
    EXPECT_NE(editor, nullptr);
    if (!editor) return nullptr;
    // Hot spots are counted in steps of 8 per node, so node 9 is spot 72. The node also decides
    // the active contour, here contour 2, which the commands work on; the state is published after
    // this so that it matches.
    editor->SetHotSpot(8 * node, -1);
    Republish(object);
    return editor;
  }
  void Republish(TznCurveObj* object) {
    auto list = std::make_unique<TPublishedDatalist>();
    // The object's own properties bring out the contour actions; 161 and 162 are then set as for
    // one editable object.
    object->GetPropList(*list, 0);
    list->SetInt(161, 1, false);
    list->SetInt(162, 2, false);
    PublishList(std::move(list));
  }
  static TPoint2D NodePt(const TznCurveObj* object, int32_t i) {
    TPoint2D p;
    object->GetCurve()->GetNodePoint(i, true, p);
    return p;
  }

  TRef<TNodeEditMode> mode = MakeRef<TNodeEditMode>();
  std::vector<TznCurveObj*> editedObjects;
};

TEST_F(NodeActions, ContourCommandsAreOneStepEachAndUndoAsOne) {
  struct Case {
    int32_t ActionID;
    int32_t Node;
    const char* Caption;
    int32_t Contours;      // after the command
    int32_t OpenContours;  // after the command
  };
  // Node 4 lies in the second square and node 9 in the open line. Deleting the square leaves 2
  // contours, closing the line leaves none open, and reversing changes neither count, so there the
  // node hash alone shows that something happened.
  const Case cases[] = {
      {500196, 4, "Delete Nodes", 2, 1},
      {500198, 4, "Reverse", 3, 1},
      {500213, 9, "Close Contour", 3, 0},
      {500214, 9, "Auto-Close Close", 3, 0},
  };
  for (const Case& c : cases) {
    TznCurveObj* object = AddThreeContours();
    EditAt(object, c.Node);
    // This pointer is used again after the command, Undo and Redo, so the object must keep the
    // same curve throughout.
    const TBaseCurve* curve = object->GetCurve();
    const uint32_t before = curve->CalcNodeHash();
    // The steps of earlier cases stay on the list because each case ends with a Redo, so the count
    // is compared with this start and not with zero.
    const int32_t steps = UndoCount();
    Run(c.ActionID);
    ASSERT_EQ(UndoCount(), steps + 1) << c.Caption;
    EXPECT_EQ(LastCaption(), c.Caption);
    EXPECT_NE(curve->CalcNodeHash(), before) << c.Caption;
    EXPECT_EQ(curve->GetContourCount(), c.Contours) << c.Caption;
    int32_t open = 0;
    for (int32_t i = 0; i < curve->GetContourCount(); ++i) open += curve->GetContour(i)->IsOpen ? 1 : 0;
    EXPECT_EQ(open, c.OpenContours) << c.Caption;
    Undo();
    EXPECT_EQ(curve->CalcNodeHash(), before) << c.Caption;
    EXPECT_EQ(curve->GetContourCount(), 3) << c.Caption;
    Redo();
    EXPECT_EQ(curve->GetContourCount(), c.Contours) << c.Caption;
    object->EndEdit();
  }
}

TEST_F(NodeActions, CommandsThatDoNotApplyMakeNoStep) {
  TznCurveObj* object = AddThreeContours();
  EditAt(object, 0);
  // The active contour is closed.
  EXPECT_EQ(NodeCommandStep(doc.get(), TNodeCommand::CloseContour), nullptr);
  EXPECT_EQ(NodeCommandStep(doc.get(), TNodeCommand::AutoCloseContour), nullptr);
  // No node editor once the edit ended, and none for two objects.
  object->EndEdit();
  // The object is still selected here; what is missing is its editor.
  EXPECT_EQ(NodeCommandStep(doc.get(), TNodeCommand::ReverseContour), nullptr);
  EditAt(object, 0);
  Select({object, AddCurveObj(*RectCurve({{0, 0, 5, 5}}, kFill))});
  EXPECT_EQ(NodeCommandStep(doc.get(), TNodeCommand::ReverseContour), nullptr);
  EXPECT_EQ(NodeCommandStep(nullptr, TNodeCommand::ReverseContour), nullptr);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(NodeActions, ExtractContourMovesItIntoAnObjectOfItsOwnInOneStep) {
  TznCurveObj* object = AddThreeContours();
  // Node 5 belongs to the second square, so contour 1 is the one to move.
  EditAt(object, 5);
  Run(500195);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastCaption(), "Extract Contour");
  ASSERT_EQ(page->GetChildCount(), 2);
  EXPECT_EQ(object->GetCurve()->GetContourCount(), 2);
  TznCurveObj* extracted = CurveAt(page, 1);
  ASSERT_NE(extracted, nullptr);
  ASSERT_EQ(extracted->GetCurve()->GetContourCount(), 1);
  const TRect2D bounds = extracted->GetCurve()->GetBounds();
  EXPECT_NEAR(bounds.Left, 20, 1e-4);
  EXPECT_NEAR(bounds.Right, 30, 1e-4);
  EXPECT_NEAR(bounds.Bottom, 10, 1e-4);
  EXPECT_EQ(extracted->GetFillData().GetFillRef(), kFill);
  // One Undo has to remove the new object and also give the contour back to the old one.
  Undo();
  EXPECT_EQ(page->GetChildCount(), 1);
  EXPECT_EQ(object->GetCurve()->GetContourCount(), 3);
  Redo();
  EXPECT_EQ(page->GetChildCount(), 2);
  EXPECT_EQ(object->GetCurve()->GetContourCount(), 2);
}

TEST_F(NodeActions, ExtractContourOfASingleContourDoesNothing) {
  TznCurveObj* object = AddCurveObj(*RectCurve({{0, 0, 10, 10}}, kFill));
  EditAt(object, 0);
  // The action is published for a single contour too, so Run finds it; it is the command that
  // makes no step.
  Run(500195);
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(page->GetChildCount(), 1);
}

TEST_F(NodeActions, WritingTheAlignmentAlignsTheSelectedNodes) {
  TznCurveObj* object = AddThreeContours();
  TCurveEditState* editor = EditAt(object, 4);
  ASSERT_NE(editor, nullptr);
  // (20, 10) and (30, 0).
  editor->ToggleNodeSelection(4);
  editor->ToggleNodeSelection(6);
  // Alignment has no action of its own here: writing the property both stores the mode and aligns
  // the nodes at once.
  EXPECT_TRUE(Engine().HandleChange(TDataInt(100471, 1)));
  EXPECT_EQ(Engine().AlignMode(), 1);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastCaption(), "Align Nodes");
  // The selected nodes have X 20 and 30, so the left edge is 20 and node 6 moves there from 30.
  EXPECT_NEAR(NodePt(object, 6).X, 20, 1e-4) << "aligned on the left edge";
  EXPECT_NEAR(NodePt(object, 7).X, 30, 1e-4) << "an unselected node stays";
  Undo();
  EXPECT_NEAR(NodePt(object, 6).X, 30, 1e-4);
}

TEST_F(NodeActions, ReduceNodesUsesTheToleranceLastWritten) {
  // A circle of 96 corner points.
  auto curve = std::make_unique<TBaseCurve>();
  curve->BeginUpdate(1e-6f);
  for (int i = 0; i < 96; ++i) {
    const double angle = 2 * std::numbers::pi * i / 96;
    curve->AddPoint({float(50 + 40 * std::cos(angle)), float(50 + 40 * std::sin(angle))});
  }
  curve->EndContour(true);
  curve->EndUpdate();
  TznCurveObj* object = AddObject(std::move(curve));
  Select({object});
  // Reduce Nodes works on the selected object without a node editor, but 171 must be set or the
  // action is not published.
  Publish({{161, 1}, {162, 2}, {171, 1}});
  auto reducedCount = [&](float tolerance) {
    Engine().HandleChange(TDataFloat(100295, tolerance));
    Run(500200);
    EXPECT_EQ(LastCaption(), "Reduce Nodes");
    // Read before the Undo, which restores the 96 points so that both tolerances start from the
    // same curve.
    const int32_t count = object->GetCurve()->GetControlPtCount();
    Undo();
    EXPECT_EQ(object->GetCurve()->GetControlPtCount(), 96);
    return count;
  };
  const int32_t fine = reducedCount(0.0001f);
  const int32_t coarse = reducedCount(0.05f);
  // The counts are compared with each other and not with fixed numbers: a larger tolerance must
  // leave fewer points.
  EXPECT_LT(coarse, fine);
}

}  // namespace
}  // namespace zn::test
