// The node editor behind the node-edit mode: a real curve object in a
// document, edited through the mode's mouse and keyboard.
#include <gtest/gtest.h>

#include "curves/base_curve.h"
#include "document/app_state.h"
#include "document/curve_object/curve_mouse_editor.h"
#include "document/curve_object/zn_curve_obj.h"
#include "edit_mode_fakes.h"
#include "editing/curve_tools/curve_tools.h"
#include "editing/nodes/node_editor_maker.h"
#include "foundation/data/data_values.h"

namespace zn::edit_test {
namespace {

// Puts one open curve with nodes (20, 20), (120, 20) and (120, 120) on the page and selects it, so
// that the tests can go the whole way from mode input to the document's undo list. The global
// oracle, node editor factory and app state are replaced for the length of a test.
class NodeEditMode : public EditModeFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because the document and page used below belong to it.
    EditModeFixture::SetUp();
    // The editor republishes through the process-wide oracle.
    previousOracle = SetPropertyOrical(std::make_unique<TPropertyOrical>());
    InstallNodeEditor();
    document->SetDocID(TOpenDocuments::kDocID);
    openDocuments->Doc = TRef<IznLinkObj>(document.get());
    SetAppState(openDocuments.get());
    auto curve = std::make_unique<TBaseCurve>();
    curve->BeginUpdate(1e-6f);
    for (TPoint2D p : {TPoint2D{20, 20}, TPoint2D{120, 20}, TPoint2D{120, 120}}) curve->AddPoint(p);
    curve->EndContour(false);
    curve->EndUpdate();
    object = new TznCurveObj;
    object->SetCurve(std::move(curve));
    page->AddChild(object, -1, true);
    Select({object});
  }
  void TearDown() override {
    // The app state lets go of openDocuments, and that of the document, before the base fixture is
    // torn down. The former oracle comes back last, so the tear-down itself still runs with the
    // one made for this test.
    SetAppState(nullptr);
    openDocuments->Doc = nullptr;
    EditModeFixture::TearDown();
    SetNodeEditorFactory(nullptr);
    SetPropertyOrical(std::move(previousOracle));
  }
  // Reads the object's present curve, so it shows the effect of undo and redo as well as of edits.
  TPoint2D NodePt(int32_t i) const {
    TPoint2D p;
    object->GetCurve()->GetNodePoint(i, true, p);
    return p;
  }

  TznCurveObj* object = nullptr;
  std::unique_ptr<TPropertyOrical> previousOracle;
  TRef<TOpenDocuments> openDocuments = MakeRef<TOpenDocuments>();
};

TEST_F(NodeEditMode, DraggingANodeIsOneUndoStep) {
  TGenericEditMode& mode = Start(kModeNodeEdit);
  ASSERT_NE(object->GetNodeEditor(), nullptr);
  EXPECT_TRUE(mode.MouseDown(Mouse(120, 20, meMouseDown, kMouseLeft)));
  mode.HandleMouse(Mouse(125, 22, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(130, 25, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(130, 25, meMouseUp));
  // Two moves and a release must leave a single undo entry that covers the whole way from (120,
  // 20) to (130, 25).
  ASSERT_EQ(document->UndoMan->GetUndoCount(), 1);
  EXPECT_EQ(NodePt(1), (TPoint2D{130, 25}));
  document->UndoMan->Undo();
  EXPECT_EQ(NodePt(1), (TPoint2D{120, 20}));
  document->UndoMan->Redo();
  EXPECT_EQ(NodePt(1), (TPoint2D{130, 25}));
}

TEST_F(NodeEditMode, ArrowsNudgeTheSelectedNodes) {
  TGenericEditMode& mode = Start(kModeNodeEdit);
  // A band round the first two nodes selects them.
  mode.MouseDown(Mouse(10, 10, meMouseDown, kMouseLeft));
  mode.HandleMouse(Mouse(60, 15, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(130, 30, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(130, 30, meMouseUp));
  uint16_t key = kKeyRight;
  mode.KeyDown(key, 0);
  ASSERT_EQ(document->UndoMan->GetUndoCount(), 1);
  // The step size is left open; what counts is that both selected nodes go right and the third,
  // outside the band, stays exactly where it was.
  EXPECT_GT(NodePt(0).X, 20);
  EXPECT_GT(NodePt(1).X, 120);
  EXPECT_EQ(NodePt(2), (TPoint2D{120, 120}));
}

TEST_F(NodeEditMode, BreakToolCutsOnceThenTheNodeEditorTakesOver) {
  TGenericEditMode& mode = Start(kModeNodeEdit);
  const auto tools = MakeCurveTools();
  // The position in the tool list is not a fixed rule, so the ID is asserted before the tool is
  // used.
  TGenericCurveEditor& breaker = *tools[6];
  ASSERT_EQ(breaker.GetEditorID(), kToolBreakNode);
  ASSERT_TRUE(object->SetLocalEditor(static_cast<ILocalCurveEditor*>(&breaker)));
  EXPECT_TRUE(mode.MouseDown(Mouse(120, 21, meMouseDown, kMouseLeft)));
  mode.HandleMouse(Mouse(120, 21, meMouseUp));
  ASSERT_EQ(document->UndoMan->GetUndoCount(), 1);
  // A click next to node 1 splits the open contour into two there, and undo has to bring back the
  // single one.
  EXPECT_EQ(object->GetCurve()->GetContourCount(), 2);
  document->UndoMan->Undo();
  EXPECT_EQ(object->GetCurve()->GetContourCount(), 1);
  // The node editor has the mouse again: a node drag moves the node.
  mode.MouseDown(Mouse(20, 20, meMouseDown, kMouseLeft));
  mode.HandleMouse(Mouse(25, 20, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(30, 20, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(30, 20, meMouseUp));
  EXPECT_EQ(NodePt(0), (TPoint2D{30, 20}));
}

TEST_F(NodeEditMode, SettingTheCurveToolPropertyStartsThatTool) {
  const auto tools = MakeCurveTools();
  // The lambda refers to the local tool list, which therefore has to outlive each use of the mode
  // that may look up a tool. An unknown ID gives an empty reference.
  services.CurveTool = [&](int32_t id) {
    for (const auto& tool : tools)
      if (tool->GetEditorID() == id) return TRef<IInterface>(static_cast<ILocalCurveEditor*>(tool.get()));
    return TRef<IInterface>();
  };
  TGenericEditMode& mode = Start(kModeNodeEdit);
  // Reads the tool ID back from the object's published properties; -1 means that the property is
  // absent or not an integer. 0 is reported while no other tool has been chosen.
  const auto currentTool = [&] {
    TDataList list;
    object->GetPropList(list, 0);
    const TData* item = list.Find(kPropLocalCurveTool);
    int32_t id = -1;
    return item && item->GetInt(id) ? id : -1;
  };
  ASSERT_EQ(currentTool(), 0);
  const TDataInt breakTool(kPropLocalCurveTool, kToolBreakNode);
  EXPECT_TRUE(mode.SetPropData(&breakTool));
  EXPECT_EQ(currentTool(), kToolBreakNode);
  // The tool runs: a click on the curve breaks it there.
  EXPECT_TRUE(mode.MouseDown(Mouse(120, 21, meMouseDown, kMouseLeft)));
  mode.HandleMouse(Mouse(120, 21, meMouseUp));
  EXPECT_EQ(object->GetCurve()->GetContourCount(), 2);
  // Without exactly one selected object the write is not taken.
  Select({});
  EXPECT_FALSE(mode.SetPropData(&breakTool));
}

}  // namespace
}  // namespace zn::edit_test
