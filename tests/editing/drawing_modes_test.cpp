// The creating and drawing modes through the generic edit mode's mouse
// entries: each finished gesture reaches the document as one undo step.
#include <gtest/gtest.h>

#include "curves/base_curve.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/parametric/shape_classes.h"
#include "document/simple_shape/zn_simple_shape.h"
#include "edit_mode_fakes.h"
#include "editing/erase/vector_eraser.h"
#include "editing/smooth/smooth_liner.h"
#include "foundation/data/data_action.h"

namespace zn::edit_test {
namespace {

// Adds an application state holding the open document to the base fixture, so that what a mode
// creates lands on the page and in the undo list. Tests start a mode, send it mouse events, and
// read the newest undo step and the newest child of the page.
class DrawingModes : public EditModeFixture {
 protected:
  void SetUp() override {
    EditModeFixture::SetUp();
    document->SetDocID(TOpenDocuments::kDocID);
    openDocuments->Doc = TRef<IznLinkObj>(document.get());
    SetAppState(openDocuments.get());
  }
  void TearDown() override {
    // Reverse order of SetUp: the state is withdrawn first, then its reference to the document is
    // dropped, and only then does the base fixture take the document down.
    SetAppState(nullptr);
    openDocuments->Doc = nullptr;
    EditModeFixture::TearDown();
  }
  // Press, moves one unit apart along X, release.
  void Drag(TGenericEditMode& mode, float x0, float x1, float y, uint8_t button = kMouseLeft) {
    // A failed ASSERT leaves only this helper, not the calling test, whose own checks then go on.
    ASSERT_TRUE(mode.MouseDown(Mouse(x0, y, meMouseDown, button)));
    // Needs x1 greater than x0; otherwise no move is sent and the gesture is just a press and a
    // release. The last move already reaches x1 when the distance is a whole number.
    for (float x = x0 + 1; x <= x1; x += 1) mode.HandleMouse(Mouse(x, y, meMouseMove, button));
    mode.HandleMouse(Mouse(x1, y, meMouseUp, button));
  }
  // Valid only with at least one step in the list, so the tests assert the count before they read
  // it.
  TZnUndo* LastUndo() { return document->UndoMan->UndoList()[UndoCount() - 1]; }
  int32_t UndoCount() { return document->UndoMan->GetUndoCount(); }
  TZnLink* LastChild() { return page->GetChildObj(page->GetChildCount() - 1); }

  TRef<TOpenDocuments> openDocuments = MakeRef<TOpenDocuments>();
};

TEST_F(DrawingModes, BrushStrokeInsertsOneFilledCurveObject) {
  TFillStyle current;
  current.SetParam(kFillRefSlot, 0x10FF0000);
  // The service hands out a pointer to the local style, which lives until the end of the test.
  services.CurrentFillStyle = [&current] { return &current; };
  TGenericEditMode& mode = Start(kModeVectorBrush);
  ASSERT_TRUE(mode.Eraser());
  Drag(mode, 10, 40, 20);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastUndo()->Caption, kBrushCaption);
  ASSERT_EQ(page->GetChildCount(), 1);
  auto* curve = dynamic_cast<TznCurveObj*>(LastChild());
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->GetFillRef(false), 0x10FF0000) << "in the current fill style";
  // The stroke's centre runs from (10, 20) to (40, 20). Ten units round it give 0 on the left, 50
  // on the right and 10 at the top.
  const TRect2D bounds = curve->GetBounds(nullptr);
  // The brush is 20 pixels wide at two pixels a unit: 10 units round.
  EXPECT_NEAR(bounds.Left, 0, 0.2);
  EXPECT_NEAR(bounds.Right, 50, 0.2);
  EXPECT_NEAR(bounds.Top, 10, 0.2);

  // A click only switches the brush.
  ASSERT_TRUE(mode.MouseDown(Mouse(5, 5, meMouseDown, kMouseLeft)));
  mode.HandleMouse(Mouse(5, 5, meMouseUp));
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_FALSE(mode.Eraser()->RoundBrush);
  mode.Finalize();
  EXPECT_EQ(mode.Eraser(), nullptr);
}

TEST_F(DrawingModes, EraserOnASelectedShapeAsksForThePunchOut) {
  struct TCall {
    std::string Caption;
    bool Add;
  };
  std::vector<TCall> calls;
  // Stands in for the real cutting and records how it was called. The undo it returns is what the
  // mode puts on the document's list, which is why the count reaches 2 below.
  services.PunchOutCurve = [&](const TZnDocument* doc, const TGeoCurve* curve, const std::string& caption, bool add) {
    EXPECT_EQ(doc, document.get());
    EXPECT_TRUE(curve && curve->GetContourCount() > 0);
    calls.push_back({caption, add});
    return MakeRef<TZnUndo>(caption);
  };
  auto* shape = Add(0x42, {0, 0, 60, 60});
  Select({shape});
  TGenericEditMode& mode = Start(kModeErase);
  Drag(mode, 10, 40, 20);
  // The right button turns erasing into painting: same service, but with the add flag set and the
  // other caption.
  Drag(mode, 10, 40, 30, kMouseRight);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Caption, kEraseCaption);
  EXPECT_FALSE(calls[0].Add);
  EXPECT_EQ(calls[1].Caption, kPaintCaption);
  EXPECT_TRUE(calls[1].Add);
  EXPECT_EQ(UndoCount(), 2);

  // Nothing selected: the stroke becomes a new shape, as the brush's.
  Select({});
  // The selection was changed behind the running mode, so it has to be told to look again before
  // the next stroke.
  mode.CheckSelection();
  Drag(mode, 10, 40, 20);
  // The service was not called a third time; the stroke went the brush's way.
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(LastUndo()->Caption, kBrushCaption);
}

TEST_F(DrawingModes, SmoothLineIsDrawnOrAppendedWhenAccepted) {
  TGenericEditMode& mode = Start(kModeSmoothLine);
  ASSERT_TRUE(mode.SmoothLiner());
  // Each click adds one point. The line lives in the mode alone until it is accepted, so no undo
  // step exists yet.
  for (float x : {10.0f, 50.0f, 90.0f}) {
    EXPECT_TRUE(mode.MouseDown(Mouse(x, 20, meMouseDown, kMouseLeft)));
    mode.HandleMouse(Mouse(x, 20, meMouseUp));
  }
  EXPECT_TRUE(View().Has(kLayerSmoothLine));
  EXPECT_EQ(UndoCount(), 0);
  mode.FinishSmoothLine();
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastUndo()->Caption, kDrawSmoothLineCaption);
  // The step carries the mode that goes with its result: the object mode for a new object, the
  // node editing mode further down for a line joined to an existing curve.
  EXPECT_EQ(LastUndo()->UndoID, kModeObject);
  auto* line = dynamic_cast<TznCurveObj*>(LastChild());
  ASSERT_TRUE(line);
  EXPECT_NEAR(line->GetBounds(nullptr).Right, 90, 0.1);
  // The next line starts afresh.
  EXPECT_EQ(mode.SmoothLiner()->Curve(), nullptr);

  // With a curve to append to, the line joins it; a right click on empty
  // space accepts the line too.
  services.AppendCurveToObject = [](const TZnDocument*, const TGeoCurve*, const std::string& caption) {
    return MakeRef<TZnUndo>(caption);
  };
  TGenericEditMode& appending = Start(kModeSmoothLine);
  for (float x : {10.0f, 50.0f}) {
    appending.MouseDown(Mouse(x, 20, meMouseDown, kMouseLeft));
    appending.HandleMouse(Mouse(x, 20, meMouseUp));
  }
  // A hundred units below the line, far from its points, so the press hits nothing and counts as
  // accepting.
  appending.MouseDown(Mouse(30, 120, meMouseDown, kMouseRight));
  appending.HandleMouse(Mouse(30, 120, meMouseUp, kMouseRight));
  ASSERT_EQ(UndoCount(), 2);
  EXPECT_EQ(LastUndo()->Caption, kAppendSmoothLineCaption);
  EXPECT_EQ(LastUndo()->UndoID, kModeNodeEdit);

  // Accepting an empty line makes nothing and leaves the mode.
  appending.FinishSmoothLine();
  EXPECT_EQ(UndoCount(), 2);
  EXPECT_EQ(host->Switched.back(), kModeObject);
}

TEST_F(DrawingModes, CreateModeHandsTheDragToTheTemplate) {
  // The fake takes the press, reports a waiting change on release and supplies the undo step. The
  // test can thus follow what the mode passes on without a real shape.
  TRef<TFakeEditable> shape = MakeRef<TFakeEditable>();
  shape->TakesPress = true;
  shape->ReleaseFlags = kMouseUpChangeWaits;
  shape->ReleaseUndo = MakeRef<TZnUndo>("Create Shape");
  TGenericEditMode& mode = Start(kModeCreate);
  // Without a template a press on empty space can only select by a band.
  EXPECT_TRUE(mode.MouseDown(Mouse(5, 5, meMouseDown, kMouseLeft)));
  EXPECT_EQ(mode.DragState(), edsMarquee);
  mode.HandleMouse(Mouse(5, 5, meMouseUp));

  auto info = Info();
  info->Template = TRef<IznLinkObj>(shape.get());
  // The template travels in the mode's start information, so the running mode is initialized again
  // to receive it.
  mode.Initialize(std::move(info));
  EXPECT_TRUE(mode.MouseDown(Mouse(5, 5, meMouseDown, kMouseLeft)));
  // The whole list is compared: the shape was pressed once, and as a template rather than as an
  // object on the page.
  EXPECT_EQ(shape->PressContexts, std::vector<uint8_t>{kEditContextTemplate});
  EXPECT_EQ(mode.DragState(), edsTemplate);
  // Half a unit is one pixel at two pixels a unit.
  mode.HandleMouse(Mouse(5.5f, 5, meMouseMove, kMouseLeft));
  EXPECT_EQ(shape->Moves, 0);  // still inside the dead zone
  mode.HandleMouse(Mouse(20, 30, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(20, 30, meMouseUp));
  EXPECT_EQ(shape->Moves, 1);
  EXPECT_EQ(mode.DragState(), edsNone);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastUndo()->Caption, "Create Shape");
  // Finishing the shape leaves the create mode, and the switch is asked for exactly once.
  EXPECT_EQ(host->Switched, std::vector<int32_t>{kModeObject});
}

TEST_F(DrawingModes, CreateModeDragsABoxTemplateOpenIntoANewBox) {
  const TRef<TznSimpleShape> box = MakeRef<TznSimpleShape>();
  box->SetShape(CreateShapeOfType(10));
  TGenericEditMode& mode = Start(kModeCreate);
  auto info = Info();
  info->Template = TRef<IznLinkObj>(box.get());
  mode.Initialize(std::move(info));
  // Press and release become opposite corners: (10, 10) and (60, 40) give the box. The stop at
  // (30, 20) must leave no trace in the result.
  ASSERT_TRUE(mode.MouseDown(Mouse(10, 10, meMouseDown, kMouseLeft)));
  mode.HandleMouse(Mouse(30, 20, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(60, 40, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(60, 40, meMouseUp));
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastUndo()->Caption, kCreateShapeCaption);
  ASSERT_EQ(page->GetChildCount(), 1);
  auto* made = dynamic_cast<TznSimpleShape*>(LastChild());
  ASSERT_TRUE(made);
  // The page gets an object of its own; the template is only the pattern and never becomes a
  // child.
  EXPECT_NE(made, box.get());
  const TRect2D bounds = made->GetBounds(nullptr);
  EXPECT_NEAR(bounds.Left, 10, 1e-3);
  EXPECT_NEAR(bounds.Top, 10, 1e-3);
  EXPECT_NEAR(bounds.Right, 60, 1e-3);
  EXPECT_NEAR(bounds.Bottom, 40, 1e-3);
  EXPECT_EQ(host->Switched.back(), kModeObject);
}

TEST_F(DrawingModes, PastePlacesCopiesAtTheClickOrScaledToTheDrag) {
  auto curve = std::make_unique<TBaseCurve>();
  curve->BeginUpdate(1e-6f);
  curve->AddPoint({0, 0});
  curve->AddPoint({10, 0});
  curve->AddPoint({10, 20});
  curve->EndUpdate();
  const TRef<TznCurveObj> original = NewCurveObject(std::move(curve));
  // Hands out the same object on each call, so the mode has to insert copies. Otherwise the second
  // paste would alter the first, and the original's bounds checked below would move.
  services.PasteList = [&] { return TInterfaceList{TRef<IInterface>(static_cast<IznLinkObj*>(original.get()))}; };
  services.PasteCaption = [] { return std::string("Clip"); };
  TGenericEditMode& mode = Start(kModePaste);

  ASSERT_TRUE(mode.MouseDown(Mouse(30, 40, meMouseDown, kMouseLeft)));
  mode.HandleMouse(Mouse(30, 40, meMouseUp));
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastUndo()->Caption, "Paste: Clip");
  EXPECT_EQ(LastUndo()->UndoID, kModeObject);
  // A click keeps the size of 10 by 20 and puts the top left corner at the click, which gives (30,
  // 40) to (40, 60).
  EXPECT_EQ(dynamic_cast<TznCurveObj*>(LastChild())->GetBounds(nullptr), (TRect2D{30, 40, 40, 60}));

  ASSERT_TRUE(mode.MouseDown(Mouse(0, 0, meMouseDown, kMouseLeft)));
  mode.HandleMouse(Mouse(10, 10, meMouseMove, kMouseLeft));
  // The release lies beyond the last move, and its position is the one that counts. The dragged
  // box of 20 by 80 scales the copy by 2 across and by 4 down, each axis by itself.
  mode.HandleMouse(Mouse(20, 80, meMouseUp));
  ASSERT_EQ(UndoCount(), 2);
  const TRect2D scaled = dynamic_cast<TznCurveObj*>(LastChild())->GetBounds(nullptr);
  EXPECT_NEAR(scaled.Right, 20, 1e-3);
  EXPECT_NEAR(scaled.Bottom, 80, 1e-3);
  EXPECT_EQ(original->GetBounds(nullptr), (TRect2D{0, 0, 10, 20}));
  EXPECT_EQ(page->GetChildCount(), 2);

  // Nothing to paste: the press leaves the mode.
  services.PasteList = [] { return TInterfaceList{}; };
  TGenericEditMode& empty = Start(kModePaste);
  // The press is refused, yet it still has an effect: the mode switches back to the object mode.
  EXPECT_FALSE(empty.MouseDown(Mouse(0, 0, meMouseDown, kMouseLeft)));
  EXPECT_EQ(host->Switched.back(), kModeObject);
}

TEST_F(DrawingModes, CurveModesNeedTheirCurveEditor) {
  for (int32_t modeID : {kModeSketch, kModeCurve, kModePolyline}) {
    SCOPED_TRACE(modeID);
    TGenericEditMode& mode = Start(modeID);
    EXPECT_FALSE(mode.MouseDown(Mouse(5, 5, meMouseDown, kMouseLeft)));
    EXPECT_EQ(mode.Creating(), nullptr);
    EXPECT_EQ(mode.DragState(), edsNone);
    // The host records the tool it was asked for. Sketching wants the sketch tool, while the curve
    // and polyline modes both draw by appending nodes. As no editor comes back, the press is
    // refused and no drag begins.
    EXPECT_EQ(host->Asked.back(), modeID == kModeSketch ? kToolSketch : kToolAppendNode);
  }
  // A right press that nothing takes ends the curve.
  TGenericEditMode& curve = Start(kModeCurve);
  // False means that the press was not taken, but the mode still switches, so the return value
  // alone does not tell whether something happened.
  EXPECT_FALSE(curve.MouseDown(Mouse(5, 5, meMouseDown, kMouseRight)));
  EXPECT_EQ(host->Switched.back(), kModeObject);
}

}  // namespace
}  // namespace zn::edit_test

namespace zn::edit_test {
namespace {

// Collects into a fresh list each time, so the answer reflects the state of the mode at this
// moment and nothing from an earlier call.
bool Publishes(TGenericEditMode& mode, int32_t id) {
  TDataList list;
  mode.GetActionList(list);
  return list.Find(id) != nullptr;
}

TEST_F(DrawingModes, ActionsArePublishedWhileTheyApply) {
  auto* a = Add(0x42);
  Select({a});
  TGenericEditMode& object = Start(kModeObject);
  EXPECT_TRUE(Publishes(object, kDeleteSelectionAction));
  EXPECT_TRUE(Publishes(object, kCreateModeAction));
  EXPECT_FALSE(Publishes(object, kApplyBandAction));
  // A quarter turn is one transform step of the mode.
  TDataList turns;
  object.GetActionList(turns);
  auto* turn = dynamic_cast<TDataAction*>(turns.Find(kQuarterTurnAction));
  ASSERT_TRUE(turn);
  turn->Action(nullptr);
  // Running the action is enough to record the step; no mouse event or separate commit follows.
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastUndo()->UndoID, kModeObject);
  object.Finalize();

  TGenericEditMode& create = Start(kModeCreate);
  // The create mode does not offer the action that would lead to itself.
  EXPECT_FALSE(Publishes(create, kCreateModeAction));
  EXPECT_FALSE(Publishes(create, kApplyBandAction));  // its Apply button is disabled
  create.Finalize();

  // The smooth line's "Create" runs through the action as through the band.
  TGenericEditMode& smooth = Start(kModeSmoothLine);
  for (float x : {10.0f, 50.0f}) {
    smooth.MouseDown(Mouse(x, 20, meMouseDown, kMouseLeft));
    smooth.HandleMouse(Mouse(x, 20, meMouseUp));
  }
  TDataList list;
  smooth.GetActionList(list);
  auto* apply = dynamic_cast<TDataAction*>(list.Find(kApplyBandAction));
  ASSERT_TRUE(apply);
  apply->Action(nullptr);
  // One step from the quarter turn above and one from the line accepted here.
  ASSERT_EQ(UndoCount(), 2);
  EXPECT_EQ(LastUndo()->Caption, kDrawSmoothLineCaption);
}

}  // namespace
}  // namespace zn::edit_test
