// Node editing of curve objects: the mouse editors get the gestures, their
// changes become undo steps that take effect when run, and a curve tool
// takes the mouse from the node editor until it is done.
#include <gtest/gtest.h>

#include "curve_obj_fakes.h"
#include "document/curve_object/curve_preview_data.h"
#include "document/zn_document.h"
#include "document/undo/preview_undo.h"
#include "document/undo/undo_fixture.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_list.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

using test::EditorLog;
using test::MadeNodeEditors;
using test::TFakeCurveMode;
using test::TFakeCurveTool;
using test::TFakeMouseEditor;

// The id of the curve tool the tests hand in (the knife).
constexpr int32_t kToolCode = 119;

// Each test stages a change in a fake editor, sends a mouse-up through the curve object and runs
// the resulting step with the undo manager. The fixture holds the edit mode and the property
// oracle it replaced, because both have to outlast the single calls.
class CurveEdit : public test::UndoFixture {
 protected:
  // The factory has to be in place before any BeginEdit, or no fake editor would be made. The
  // editor list and the log are static and would otherwise carry entries over from the test
  // before.
  void SetUp() override {
    UndoFixture::SetUp();
    SetNodeEditorFactory(&test::MakeFakeNodeEditor);
    MadeNodeEditors().clear();
    EditorLog().clear();
    previousOracle = SetPropertyOrical(std::make_unique<TPropertyOrical>());
  }
  // Puts the global oracle and factory back before the base fixture goes, so that later tests do
  // not get fakes.
  void TearDown() override {
    SetPropertyOrical(std::move(previousOracle));
    SetNodeEditorFactory(nullptr);
    UndoFixture::TearDown();
  }
  // A square curve in the document, being edited in Mode.
  TznCurveObj* EditedSquare(int32_t modeID) {
    // Detach passes the reference on to the document, which owns the curve from then on; the
    // returned pointer is only borrowed. Callers end the edit themselves.
    auto* obj = NewCurveObject(test::Squares(1)).Detach();
    appState->Doc->AddChild(obj, -1, false);
    mode = MakeRef<TFakeCurveMode>(modeID, appState->Doc.get());
    obj->BeginEdit(mode.get());
    return obj;
  }
  // Gives the newest editor made. The curve object owns it, so the pointer is good only as long as
  // that object keeps its node editor.
  TFakeMouseEditor* NodeEditor() { return MadeNodeEditors().empty() ? nullptr : MadeNodeEditors().back(); }
  static TPoint2D NodePoint(const TznCurveObj& obj, int32_t index) {
    const TControlPt* r = obj.GetCurve()->GetControlPt(index);
    return {r->X, r->Y};
  }
  // The change a step carries.
  static const TCurveChange* ChangeOf(const TZnUndo* undo) {
    auto* step = dynamic_cast<const TznUndo_PreviewChanges*>(undo);
    // A step of another class or with more than one item gives null, so a caller's check for null
    // also checks the shape of the step. The change returned belongs to the step and must be read
    // before the step is given away.
    if (!step || step->Items().Count() != 1) return nullptr;
    auto* edit = dynamic_cast<TPreviewData_CurveEdit*>(step->Items()[0]);
    return edit ? &edit->Change : nullptr;
  }

  TRef<TFakeCurveMode> mode;
  std::unique_ptr<TPropertyOrical> previousOracle;
};

// The fake editor's answer stays 0 here, so the 4 comes from the curve object itself. A contour of
// one node is not worth a create step, and the undo reference stays null.
TEST_F(CurveEdit, CreationMouseUpOfOneNodeGivesResultFourAndNoStep) {
  TRef<TznCurveObj> obj = NewCurveObject(test::CurveOf({test::Start(test::Sharp(1, 1), false)}));
  mode = MakeRef<TFakeCurveMode>(31, appState->Doc.get());
  obj->BeginEdit(mode.get());
  ASSERT_TRUE(obj->MouseDown(mode.get(), 0, {}, kCurveCreateFlags));
  TRef<TZnUndo> undo;
  EXPECT_EQ(obj->MouseUp({}, undo), 4);
  EXPECT_EQ(undo, nullptr);
  obj->EndEdit();
}

TEST_F(CurveEdit, CreationDragEndsInACreateStepWithTheChangeApplied) {
  TRef<TznCurveObj> obj = NewCurveObject(test::Squares(1));
  mode = MakeRef<TFakeCurveMode>(31, appState->Doc.get());
  obj->BeginEdit(mode.get());
  obj->MouseDown(mode.get(), 0, {}, kCurveCreateFlags);
  NodeEditor()->Staged = test::MoveNodeChange(*obj->GetCurve(), 2, {30, 30}, kNodeEditorToolId);
  NodeEditor()->UpResult = kCurveUpChangeWaits;
  TRef<TZnUndo> undo;
  EXPECT_EQ(obj->MouseUp({}, undo), 4);
  // The new curve is not in the document yet, so there is no earlier state to go back to. The
  // change goes straight into the object, and the create step then inserts the finished shape.
  EXPECT_EQ(NodePoint(*obj, 2), (TPoint2D{30, 30})) << "applied at once";
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->GetCaption(), "Create curve");
  // Detach hands the step's reference to the undo manager; with true it also runs the step.
  undoMan->AddUndo(undo.Detach(), true);
  ASSERT_EQ(appState->Doc->GetChildCount(), 1);
  auto* inserted = dynamic_cast<TznCurveObj*>(appState->Doc->GetChildObj(0));
  ASSERT_NE(inserted, nullptr);
  // The step inserts a copy, so the object under the mouse stays separate from the one in the
  // document and can still end its edit after the undo.
  EXPECT_NE(inserted, obj.get());
  EXPECT_EQ(NodePoint(*inserted, 2), (TPoint2D{30, 30}));
  undoMan->Undo();
  EXPECT_EQ(appState->Doc->GetChildCount(), 0);
  obj->EndEdit();
}

TEST_F(CurveEdit, NodeDragBecomesACurveEditStepThatUndoes) {
  TznCurveObj* obj = EditedSquare(3);
  // Stands for a curve block already stored in a file. Running the step has to reset the number to
  // 0, since the stored nodes no longer match the edited ones.
  obj->StoredRecord.Block(3) = 5;
  ASSERT_TRUE(obj->MouseDown(mode.get(), 0, {}, 0));
  NodeEditor()->Staged = test::MoveNodeChange(*obj->GetCurve(), 1, {15, -5}, kNodeEditorToolId, 16);
  NodeEditor()->UpResult = kCurveUpChangeWaits;
  TRef<TZnUndo> undo;
  EXPECT_EQ(obj->MouseUp({}, undo), 4);
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->GetCaption(), "Curve edit");
  EXPECT_EQ(NodePoint(*obj, 1), (TPoint2D{10, 0})) << "nothing changes before the step runs";

  undoMan->AddUndo(undo.Detach(), true);
  EXPECT_EQ(NodePoint(*obj, 1), (TPoint2D{15, -5}));
  // MoveNodeChange focuses 8 x index after the change, so node 1 gives 8. Undoing brings back the
  // 16 passed in as the code before it.
  EXPECT_EQ(NodeEditor()->HotSpot, 8);
  EXPECT_EQ(obj->StoredRecord.Block(3), 0);
  // The bounds must follow the moved node at once; a rectangle kept from before the step would
  // still start at 0.
  EXPECT_EQ(obj->GetBounds(nullptr).Top, -5);
  undoMan->Undo();
  EXPECT_EQ(NodePoint(*obj, 1), (TPoint2D{10, 0}));
  EXPECT_EQ(NodeEditor()->HotSpot, 16) << "the selection before the change";
  undoMan->Redo();
  EXPECT_EQ(NodePoint(*obj, 1), (TPoint2D{15, -5}));
  obj->EndEdit();
}

// A step needs both the answer that a change waits and a change actually pending. If either is
// missing, the editor's answer is returned as it is and no step is made.
TEST_F(CurveEdit, MouseUpsWithoutAChangeGiveNoStep) {
  TznCurveObj* obj = EditedSquare(3);
  TRef<TZnUndo> undo;
  NodeEditor()->UpResult = 0x10;
  EXPECT_EQ(obj->MouseUp({}, undo), 0x10) << "nothing to record; the click is passed on";
  NodeEditor()->UpResult = kCurveUpChangeWaits;  // but nothing left pending
  EXPECT_EQ(obj->MouseUp({}, undo), kCurveUpChangeWaits);
  EXPECT_EQ(undo, nullptr);
  obj->EndEdit();
}

TEST_F(CurveEdit, MouseIsRefusedOutsideTheNodeModesAndWhenLocked) {
  TznCurveObj* obj = EditedSquare(3);
  auto objectMode = MakeRef<TFakeCurveMode>(1, nullptr);
  EXPECT_FALSE(obj->MouseDown(objectMode.get(), 0, {}, 0));
  EXPECT_TRUE(obj->MouseDown(mode.get(), 0, {}, 0));
  obj->GetFillData().Generic.SetBool(kGenericLocked, true);
  EXPECT_FALSE(obj->MouseDown(mode.get(), 0, {}, 0));
  // Mode 1 counts as supported although MouseDown refuses it above: the object can be in that
  // mode, but its nodes take no mouse there. The object is still locked at this point, so the lock
  // has no say in which modes are supported.
  for (int32_t id : {1, 3, 4, 5, 31, 32, 41, 42}) EXPECT_TRUE(obj->SupportsEditMode(id)) << id;
  for (int32_t id : {0, 2, 20, 30, 40, 50}) EXPECT_FALSE(obj->SupportsEditMode(id)) << id;
  obj->EndEdit();
}

TEST_F(CurveEdit, CurveToolTakesTheMouseAndGivesItBack) {
  TznCurveObj* obj = EditedSquare(3);
  auto tool = MakeRef<TFakeCurveTool>(kToolCode);
  // Drops what BeginEdit logged, so that the list below shows the handover alone: the node editor
  // lets go before the tool's editor is attached.
  EditorLog().clear();
  ASSERT_TRUE(obj->SetLocalEditor(tool.get()));
  EXPECT_EQ(EditorLog(), (std::vector<std::string>{"node Detach", "tool Attach 3", "tool ModeChanged 3"}));
  EXPECT_EQ(obj->ActiveMouseEditor(), tool->Made);
  EXPECT_TRUE(PropertyOrical().Invalid);
  TDataList list;
  obj->GetPropList(list, 0);
  int32_t id = 0;
  ASSERT_TRUE(list.Find(kPropLocalCurveTool)->GetInt(id));
  EXPECT_EQ(id, kToolCode);
  EXPECT_TRUE(list.Contains(4711)) << "the tool's own properties";

  // The tool's change keeps its id and the tool ends with the gesture.
  auto changed = test::Squares(1);
  changed->GetControlPt(0)->X = -3;
  // No tool ID is given to this change, so the 119 found in the step below is put there on the way
  // from the editor to the step.
  tool->Made->Staged = TCurveChange(TCurveUndo::CreateFromCurves(*obj->GetCurve(), *changed));
  tool->Made->UpResult = kCurveUpChangeWaits | kCurveUpToolDone;
  TRef<TZnUndo> undo;
  EXPECT_EQ(obj->MouseUp({}, undo), kCurveUpChangeWaits | kCurveUpToolDone);
  ASSERT_NE(ChangeOf(undo.get()), nullptr);
  EXPECT_EQ(ChangeOf(undo.get())->GetToolId(), kToolCode);
  EXPECT_EQ(tool->Released, 1);
  EXPECT_EQ(obj->ActiveMouseEditor(), NodeEditor());
  // The tool has already been released here. The step must still run, so it may not depend on the
  // editor that made its change.
  undoMan->AddUndo(undo.Detach(), true);
  EXPECT_EQ(NodePoint(*obj, 0).X, -3);
  obj->EndEdit();
}

TEST_F(CurveEdit, NodeAndToolEditorsWriteInTheUnitsOfTheCurvesDocument) {
  TWorkSpace inches;
  inches.SetUnitType(kUnitInches);
  const TRef<TZnDocument> document = MakeRef<TZnDocument>();
  document->WorkSpace = &inches;
  auto* obj = NewCurveObject(test::Squares(1)).Detach();
  document->AddChild(obj, -1, false);
  mode = MakeRef<TFakeCurveMode>(3, document.get());
  obj->BeginEdit(mode.get());
  ASSERT_NE(NodeEditor(), nullptr);
  // Compares addresses: the editor has to work with the document's own work space, not with a copy
  // or a default one.
  EXPECT_EQ(NodeEditor()->WorkSpace, &inches);
  auto tool = MakeRef<TFakeCurveTool>(kToolCode);
  ASSERT_TRUE(obj->SetLocalEditor(tool.get()));
  EXPECT_EQ(tool->Made->WorkSpace, &inches);
  obj->EndEdit();
  // The fixture does not know this document, and the mode still holds a reference to it, so it is
  // shut down explicitly.
  document->Shutdown();
}

TEST_F(CurveEdit, ReplayingAnotherToolsChangeReleasesTheActiveTool) {
  TznCurveObj* obj = EditedSquare(3);
  const struct {
    int32_t ChangeTool;
    int Released;
  } cases[] = {{kToolCode, 0}, {kNodeEditorToolId, 1}, {118, 1}};
  // Only a change with the active tool's own ID, 119, leaves that tool in place. One from the node
  // editor or from tool 118 releases it once and gives the mouse back to the node editor.
  for (const auto& c : cases) {
    auto tool = MakeRef<TFakeCurveTool>(kToolCode);
    ASSERT_TRUE(obj->SetLocalEditor(tool.get()));
    auto item = MakeRef<TPreviewData_CurveEdit>(static_cast<IznLinkObj*>(obj),
                                                test::MoveNodeChange(*obj->GetCurve(), 0, {1, 1}, c.ChangeTool));
    TReleaseList<TPreviewData> items;
    items.Add(item.Detach());
    undoMan->AddUndo(MakeRef<TznUndo_PreviewChanges>("Curve edit", 3, std::move(items)).Detach(), true);
    EXPECT_EQ(tool->Released, c.Released) << c.ChangeTool;
    EXPECT_EQ(obj->ActiveMouseEditor() == NodeEditor(), c.Released == 1) << c.ChangeTool;
    // In the first case the tool is still active; taking it off lets the next round start from the
    // node editor.
    obj->SetLocalEditor(nullptr);
  }
  obj->EndEdit();
}

TEST_F(CurveEdit, NodeEditorActionsReachTheModeAsSteps) {
  TznCurveObj* obj = EditedSquare(3);
  auto changed = test::Squares(1);
  changed->GetControlPt(2)->Y = 12;
  // An action runs outside any gesture, so no mouse-up can return its step. The editor's event
  // makes the object build the step and hand it to the mode, which only records it here.
  NodeEditor()->RunAction(TCurveChange(TCurveUndo::CreateFromCurves(*obj->GetCurve(), *changed)));
  ASSERT_EQ(mode->Handed.size(), 1u);
  EXPECT_EQ(mode->Handed[0]->GetCaption(), "Curve edit");
  EXPECT_EQ(mode->HandedFlags, 4);
  EXPECT_EQ(ChangeOf(mode->Handed[0].get())->GetToolId(), kNodeEditorToolId);

  // While a tool has the mouse the node editor's actions go nowhere.
  auto tool = MakeRef<TFakeCurveTool>(kToolCode);
  ASSERT_TRUE(obj->SetLocalEditor(tool.get()));
  // The event is unhooked while the tool is active and hooked up again when the mouse goes back to
  // the node editor.
  EXPECT_FALSE(NodeEditor()->OnPendingUndo.Assigned());
  obj->SetLocalEditor(nullptr);
  EXPECT_TRUE(NodeEditor()->OnPendingUndo.Assigned());
  obj->EndEdit();
}

TEST_F(CurveEdit, LocalEditorIsRefusedWithoutNodeEditingOrInterface) {
  auto tool = MakeRef<TFakeCurveTool>(kToolCode);
  TRef<TznCurveObj> idle = NewCurveObject(test::Squares(1));
  EXPECT_FALSE(idle->SetLocalEditor(tool.get())) << "not being edited";
  TznCurveObj* obj = EditedSquare(1);
  EXPECT_FALSE(obj->SetLocalEditor(tool.get())) << "object mode";
  // The edit ends first, because the next EditedSquare call replaces the mode held by the fixture.
  obj->EndEdit();
  obj = EditedSquare(3);
  EXPECT_FALSE(obj->SetLocalEditor(mode.get())) << "not a curve tool";
  // Null means going back to the node editor, which succeeds even when no tool is active.
  EXPECT_TRUE(obj->SetLocalEditor(nullptr));
  ASSERT_TRUE(obj->SetLocalEditor(tool.get()));
  EditorLog().clear();
  obj->EndEdit();
  EXPECT_EQ(tool->Released, 1);
  EXPECT_EQ(obj->GetNodeEditor(), nullptr);
  // The node editor was detached when the tool took over, so it is not detached a second time, nor
  // attached again on the way out. It only hides its overlays.
  EXPECT_EQ(EditorLog(), (std::vector<std::string>{"tool Detach", "node HideOverlays"}));
}

}  // namespace
}  // namespace zn
