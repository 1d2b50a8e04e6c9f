// The fill edit mode on real curve objects in a document: gizmo drags and
// stop edits become one undo step each, which restores the fill exactly.
#include <gtest/gtest.h>

#include <numbers>

#include "document/app_state.h"
#include "document/curve_object/zn_curve_obj.h"
#include "drawing/view/cursor_ids.h"
#include "edit_mode_fakes.h"
#include "editing/fill/fill_edit_mode.h"
#include "foundation/data/data_values.h"
#include "geometry/fill/base_fill_style.h"
#include "geometry/fill/fill_kinds.h"
#include "resources/gradient/gradient_local_server.h"
#include "resources/gradient/gradient_server.h"
#include "sharp_curve_fixture.h"
#include "support/point_near.h"

namespace zn::edit_test {
namespace {

using zn::test::ExpectNear;

constexpr uint8_t kFillLeft = kMouseLeft;
// Points as fractions of the object's box: the axis runs from the left midpoint to the right one,
// and P2 gives the other half-axis. On a 100-unit square the gizmo's frame then has its centre at
// (50, 50) and its right midpoint at (100, 50).
const TTriPoints kLinearFill{{0, 0.5f}, {1, 0.5f}, {0, 1}};

// Adds to the common fixture what a fill edit needs: the gradient servers, and the document
// registered as the open one in the application state. Tests drive the mode with mouse gestures or
// properties, then read the result from the object and the gradient list as well as from the
// gizmo.
class FillEditMode : public EditModeFixture {
 protected:
  void SetUp() override {
    EditModeFixture::SetUp();
    GlobalServerRegistry()->AddServer(TRef<IGlobalServer>(MakeRef<TGlobalGradientServer>()));
    document->DocServer->AddLocalServer(kGradientServerID);
    document->SetDocID(TOpenDocuments::kDocID);
    openDocuments->Doc = TRef<IznLinkObj>(document.get());
    SetAppState(openDocuments.get());
  }
  void TearDown() override {
    // The mode is finalised while the document and the application state are still in place. A
    // test that never started the mode has nothing to finalise.
    if (mode) mode->Finalize();
    mode = nullptr;
    // The application state was set from a bare pointer to this fixture's member, so it is cleared
    // before that member goes away.
    SetAppState(nullptr);
    openDocuments->Doc = nullptr;
    EditModeFixture::TearDown();
  }

  TLocalGradientServer& Gradients() {
    return *dynamic_cast<TLocalGradientServer*>(document->DocServer->FindLocalServer(kGradientServerID));
  }
  // A red-to-blue gradient with stops at Positions (the ends included): its
  // fill reference.
  int32_t AddGradient(std::vector<float> positions, uint8_t kind = kGradLinear, float angle = 0) {
    auto g = MakeRef<TGradRange>();
    g->SetTwoColors(0xFFFF0000, 0xFF0000FF);
    // The two end stops come from SetTwoColors, so only the inner positions are added and the
    // first and last values are not read. {0, 0.5, 1} adds one stop at 0.5, {0, 1} none.
    for (size_t i = 1; i + 1 < positions.size(); ++i) g->AddStop(0x80336699, positions[i]);
    g->Kind = kind;
    g->Angle = angle;
    // The reference is the index in the gradient list with the gradient flag set in it; GradientOf
    // masks the flag off again to find the entry.
    return Gradients().GetActiveList()->AddItem(MakeRef<TStoredGradient>(g)) | kGradientFillRef;
  }
  TGradRange* GradientOf(int32_t ref) {
    const TStoredGradient* stored = Gradients().GetGradient(ref & kFillIndexMask);
    return stored ? stored->Gradient() : nullptr;
  }
  // A square curve object from (X, Y) with side 100 and that fill.
  TznCurveObj* AddSquare(int32_t fillRef, float x = 0, float y = 0) {
    auto* object = new TznCurveObj;
    object->SetCurve(MakeCurve({{{{x, y}, {x + 100, y}, {x + 100, y + 100}, {x, y + 100}}, true}}));
    object->SetFillRef(fillRef, false);
    // Every square starts with the linear points, whatever the kind of its gradient; a test that
    // needs another layout sets the matrix again before the mode starts.
    object->SetFillMatrix(TriPointsToFillMatrix(kLinearFill), false);
    page->AddChild(object, -1, true);
    return object;
  }
  // Call it after Select: entering the mode takes up the current selection and may reduce it.
  TFillEditMode& StartFill() {
    mode = MakeRef<TFillEditMode>(services);
    mode->Initialize(Info());
    return *mode;
  }
  void Gesture(TPoint2D from, TPoint2D to, uint8_t shift = kFillLeft) {
    // The shift state, such as a double click, goes with the press alone. The mode must take the
    // press, so presses beside the gizmo are sent to MouseDown directly.
    ASSERT_TRUE(mode->MouseDown(Mouse(from.X, from.Y, meMouseDown, shift)));
    mode->HandleMouse(Mouse(to.X, to.Y, meMouseMove, kFillLeft));
    mode->HandleMouse(Mouse(to.X, to.Y, meMouseUp));
  }
  // Reads the matrix stored in the object, so a test checks what reached the document and not what
  // the gizmo displays.
  static TAffineMatrix FillMatrixOf(TznCurveObj* object) {
    TFillPosInfo info;
    object->GetFillPosInfo(false, info);
    return info.FillMatrix;
  }
  // What the application raises after every undo action.
  void UndoFinished() {
    // The tests call the undo manager directly, so the notice that follows an undo is raised and
    // handled here by hand. Do this before reading the gizmo after Undo or Redo.
    status.SetFlags(AppFlagBit(afUndoAfterChange));
    ProcessAllAppFlags(status);
  }
  int32_t UndoCount() const { return document->UndoMan->GetUndoCount(); }

  TRef<TOpenDocuments> openDocuments = MakeRef<TOpenDocuments>();
  TRef<TFillEditMode> mode;
};

TEST_F(FillEditMode, AFrameDragIsOneUndoStepThatRestoresTheFillExactly) {
  auto* object = AddSquare(AddGradient({0, 1}));
  Select({object});
  StartFill();
  ASSERT_TRUE(mode->CanEditSelection());
  ASSERT_TRUE(mode->Gizmo());
  EXPECT_EQ(mode->Gizmo()->Kind(), kGizmoLinear);
  ExpectNear(mode->Gizmo()->Frame().P1, {100, 50}, 1e-3f);
  EXPECT_TRUE(View().Has(kLayerSelectionDecoration));
  EXPECT_FALSE(View().Has(kLayerFillDiagnostics));
  // The developer's debug drawing adds the diagnostic picture at the next
  // redraw, and takes it away again.
  View().Debug = true;
  mode->UpdateOverlay();
  EXPECT_TRUE(View().Has(kLayerFillDiagnostics));
  View().Debug = false;
  mode->UpdateOverlay();
  EXPECT_FALSE(View().Has(kLayerFillDiagnostics));
  const TAffineMatrix before = FillMatrixOf(object);

  Gesture({50, 50}, {60, 55});
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(document->UndoMan->UndoList()[0]->Caption, kFillGizmoCaption);
  const TTriPoints moved = FillMatrixToTriPoints(FillMatrixOf(object));
  // The drag moves the centre by (10, 5) on a 100-unit box, which is (0.1, 0.05) in fractions, so
  // each of the three points shifts by that amount: (0, 0.5) becomes (0.1, 0.55).
  ExpectNear(moved.P0, {0.1f, 0.55f}, 1e-5f);
  ExpectNear(moved.P1, {1.1f, 0.55f}, 1e-5f);
  ExpectNear(moved.P2, {0.1f, 1.05f}, 1e-5f);

  ExpectNear(mode->Gizmo()->Frame().P0, {60, 55}, 1e-3f);
  document->UndoMan->Undo();
  // Compared for exact equality, because moving the fill back by calculation could leave rounding
  // differences.
  EXPECT_EQ(FillMatrixOf(object), before);
  // After the undo the gizmo shows the fill where it is again.
  UndoFinished();
  ExpectNear(mode->Gizmo()->Frame().P0, {50, 50}, 1e-3f);
  document->UndoMan->Redo();
  EXPECT_EQ(FillMatrixToTriPoints(FillMatrixOf(object)), moved);
  UndoFinished();
  // A press and release in place adds nothing.
  Gesture({60, 55}, {60.2f, 55});
  // A move of 0.2 units is too small to count as a drag.
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(FillEditMode, ATurnedGradientShowsATurnedFrameAndKeepsItWhereDragged) {
  auto* object = AddSquare(AddGradient({0, 1}, kGradLinear, std::numbers::pi_v<float> / 2));
  Select({object});
  StartFill();
  ASSERT_TRUE(mode->Gizmo());
  // The quarter turn is a property of the gradient, while the object's matrix still holds the
  // unturned points. The gizmo combines the two, so P1 moves from (100, 50) to above or below the
  // centre.
  const TTriPoints shown = mode->Gizmo()->Frame();
  EXPECT_NEAR(shown.P1.X, 50, 1e-3f) << "the axis runs vertically";
  EXPECT_NEAR(std::fabs(shown.P1.Y - 50), 50, 1e-3f);

  Gesture({50, 50}, {60, 50});
  ASSERT_EQ(UndoCount(), 1);
  // The stored points are turned back: read again, the frame is where the
  // user left it.
  mode->CheckSelection();
  ASSERT_TRUE(mode->Gizmo());
  const TTriPoints after = mode->Gizmo()->Frame();
  // If the turn stayed in the stored points, this second reading would apply it twice and the axis
  // would no longer match the one shown.
  ExpectNear(after.P0, VecAdd(shown.P0, {10, 0}), 1e-3f);
  ExpectNear(after.P1, VecAdd(shown.P1, {10, 0}), 1e-3f);
  ExpectNear(after.P2, VecAdd(shown.P2, {10, 0}), 1e-3f);
}

TEST_F(FillEditMode, DoubleClicksAddAndDeleteStopsThroughTheDocumentsGradients) {
  const int32_t original = AddGradient({0, 1});
  auto* object = AddSquare(original);
  Select({object});
  StartFill();
  Gesture({30, 50}, {30, 50}, kFillLeft | kMouseDouble);
  ASSERT_EQ(UndoCount(), 1);
  const int32_t added = object->GetFillRef(false);
  // The edit gives the object a new reference instead of changing the stored gradient, which other
  // objects may also refer to.
  ASSERT_NE(added, original);
  ASSERT_TRUE(GradientOf(added));
  ASSERT_EQ(GradientOf(added)->GetStopCount(), 3);
  EXPECT_NEAR(GradientOf(added)->GetStop(1)->Position, 0.3f, 1e-5f);
  // The gizmo by itself appends a new stop at the end of its list, but the mode reports the place
  // by position: between 0 and 1, so index 1.
  EXPECT_EQ(mode->CurrentStop(), 1);
  // The gizmo follows the stored gradient.
  ASSERT_EQ(mode->Gizmo()->Stops().size(), 3u);
  EXPECT_EQ(GradientOf(original)->GetStopCount(), 2) << "the old gradient is left alone";

  // Deleting the stop again gives a gradient equal to the first: reused.
  Gesture({30, 50}, {30, 50}, kFillLeft | kMouseDouble);
  ASSERT_EQ(UndoCount(), 2);
  // The list finds an equal entry and hands back its old index, so adding and deleting a stop ends
  // on the very same reference.
  EXPECT_EQ(object->GetFillRef(false), original);

  document->UndoMan->Undo();
  EXPECT_EQ(object->GetFillRef(false), added);
  document->UndoMan->Undo();
  EXPECT_EQ(object->GetFillRef(false), original);
}

TEST_F(FillEditMode, DraggingAStopMovesItAndTheHandleChoosesTheCurrentStop) {
  auto* object = AddSquare(AddGradient({0, 0.5f, 1}));
  Select({object});
  StartFill();
  Gesture({50, 50}, {70, 52});
  ASSERT_EQ(UndoCount(), 1);
  const TGradRange* moved = GradientOf(object->GetFillRef(false));
  ASSERT_TRUE(moved);
  // The pointer is projected onto the axis: 70 of 100 gives 0.7, and the 2 units sideways do not
  // count. The press at the centre takes the stop, which wins over the handle beneath it.
  EXPECT_NEAR(moved->GetStop(1)->Position, 0.7f, 1e-5f);
  EXPECT_EQ(mode->CurrentStop(), 1);
  // The right midpoint of a linear gradient is its last stop; other parts
  // of the frame make the first stop current.
  Gesture({100, 50}, {110, 50});
  EXPECT_EQ(mode->CurrentStop(), 2);
  Gesture({25, 0}, {25, -30});
  EXPECT_EQ(mode->CurrentStop(), 0);
  // One step for each of the three drags; the change of current stop that goes with a drag adds
  // none.
  EXPECT_EQ(UndoCount(), 3);
}

TEST_F(FillEditMode, StopPropertiesAreClampedAndEachIsOneStep) {
  auto* object = AddSquare(AddGradient({0, 0.5f, 1}));
  Select({object});
  StartFill();
  TDataList published;
  mode->GetPropList(published, 0);
  // Relies on the property ids being consecutive from the current stop to the gradient kind.
  for (int32_t id = kPropFillCurrentStop; id <= kPropFillGradientKind; ++id) EXPECT_TRUE(published.Contains(id)) << id;

  // The value object is a temporary that lives until the end of the statement, so it is only lent
  // for the call.
  EXPECT_TRUE(mode->SetPropData(std::make_unique<TDataInt>(kPropFillCurrentStop, 99).get()));
  EXPECT_EQ(mode->CurrentStop(), 2) << "beyond the last stop: the last";
  EXPECT_EQ(mode->Gizmo()->ActiveStop(), 2);
  mode->SetPropData(std::make_unique<TDataInt>(kPropFillCurrentStop, 1).get());
  mode->SetPropData(std::make_unique<TDataInt>(kPropFillStopTransparency, 300).get());
  // The top byte of the colour holds the alpha, and 300 is limited to 255.
  EXPECT_EQ(GradientOf(object->GetFillRef(false))->GetStop(1)->Color >> 24, 255u);
  mode->SetPropData(std::make_unique<TDataFloat>(kPropFillStopPosition, -1).get());
  // Position -1 is limited to 0, level with the first stop, yet the edited stop keeps index 1.
  EXPECT_EQ(GradientOf(object->GetFillRef(false))->GetStop(1)->Position, 0);
  mode->SetPropData(std::make_unique<TDataInt>(kPropFillStopColor, 0x10ABCDEF).get());
  EXPECT_EQ(GradientOf(object->GetFillRef(false))->GetStop(1)->Color, 0xFFABCDEFu) << "the alpha stays";
  // Transparency, position and colour make three steps; choosing the current stop twice changes
  // nothing in the document and adds none.
  EXPECT_EQ(UndoCount(), 3);
  // Unknown ids are not the mode's; its own ids are taken without a gizmo.
  EXPECT_FALSE(mode->SetPropData(std::make_unique<TDataInt>(100118, 1).get()));
}

TEST_F(FillEditMode, TheSelectionIsOneFilledObjectAndPressesOffTheGizmoPick) {
  auto* first = AddSquare(AddGradient({0, 1}));
  auto* second = AddSquare(AddGradient({0, 1}), 200, 0);
  Select({first, second});
  StartFill();
  ASSERT_EQ(document->Selection->GetCount(), 1) << "entering keeps the first";
  EXPECT_TRUE(mode->CanEditSelection());

  // A press on the other object selects it without taking the drag.
  EXPECT_FALSE(mode->MouseDown(Mouse(250, 50, meMouseDown, kFillLeft)));
  ASSERT_EQ(document->Selection->GetCount(), 1);
  EXPECT_EQ(document->Selection->GetItem(0).get(), static_cast<IznLinkObj*>(second));
  // A press on empty space leaves the selection as it was.
  EXPECT_FALSE(mode->MouseDown(Mouse(500, 500, meMouseDown, kFillLeft)));
  EXPECT_EQ(document->Selection->GetItem(0).get(), static_cast<IznLinkObj*>(second));

  Select({first, second});
  mode->CheckSelection();
  // Unlike entering the mode, a later check does not cut the selection down to one object. With
  // two selected there is no gizmo, and mouse input then raises an error.
  EXPECT_FALSE(mode->CanEditSelection());
  EXPECT_EQ(mode->Gizmo(), nullptr);
  EXPECT_THROW(mode->HandleMouse(Mouse(0, 0, meMouseClick)), EEditModeError);
}

TEST_F(FillEditMode, HoverShowsTheHandlesCursorAndCaption) {
  auto* object = AddSquare(AddGradient({0, 1}, kGradRadial));
  // The linear points would put the radial centre on the left edge, so the fill is centred before
  // the mode reads it. That makes (100, 0) the top-right corner, the rotate handle.
  object->SetFillMatrix(TriPointsToFillMatrix({{0.5f, 0.5f}, {1, 0.5f}, {0.5f, 1}}), false);
  Select({object});
  StartFill();
  const auto focus = mode->GetFocusInfo(Mouse(100, 0));
  ASSERT_TRUE(focus);
  EXPECT_EQ(focus->Cursor, crHandPoint);
  EXPECT_EQ(focus->Hint, "Rotate");
  EXPECT_TRUE(focus->Layer);
  EXPECT_TRUE(mode->GetHintLayer(Mouse(100, 0)));
  // The point (30, 30) lies inside the frame but on no handle, edge or radius line.
  EXPECT_FALSE(mode->GetFocusInfo(Mouse(30, 30)));
  EXPECT_FALSE(mode->GetHintLayer(Mouse(0, 0))) << "the top-left corner has no caption";
}

}  // namespace
}  // namespace zn::edit_test
