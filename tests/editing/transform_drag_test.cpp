// Selecting and transforming with the mouse in the generic edit mode:
// clicks, Shift-clicks and the marquee, moves with the axis lock, the
// handles of the transform frame (scale, rotate, skew, origin), snapping of
// the dragged selection, Escape, and one undo step per finished drag.
// Coordinates are document units; the fixture's view shows two pixels per
// unit, so the frame's handles sit 5.5 units outside a selection.
#include <gtest/gtest.h>

#include <cmath>

#include "document/undo/preview_undo.h"
#include "edit_mode_fakes.h"
#include "editing/marquee_selection.h"
#include "support/point_near.h"

namespace zn::edit_test {
namespace {

using zn::test::ExpectNear;

// A box that keeps a preview copy of its bounds, as document objects keep
// a preview copy of their state, and takes the edit mode's transforms.
class TBox : public TFakeEditable {
 public:
  bool SupportsEditMode(int32_t) override { return true; }
  void BeginPreview() override {
    TFakeEditable::BeginPreview();
    Preview = Bounds;
    ++PreviewBegins;
  }
  TRect2D GetPreviewBounds(const IMatrix*) const override { return InPreview ? Preview : Bounds; }
  void ApplyTransform(const IMatrix* matrix, int32_t flags) override {
    TRect2D& target = InPreview ? Preview : Bounds;
    target = matrix->TransformRect(target);
    TransformFlags = flags;
  }
  TRect2D Preview{};
  int PreviewBegins = 0;
  int32_t TransformFlags = -1;
};

// The point (X, Y) mapped by the matrix of an affine step.
TPoint2D MapOf(const TznUndo_Affine& step, float x, float y) { return step.Matrix()->TransformXY(x, y); }

class TransformDrag : public EditModeFixture {
 protected:
  TBox* Box(TRect2D bounds) { return Add<TBox>(0x42, bounds); }
  void Drag(TGenericEditMode& mode, TPoint2D from, TPoint2D to, uint8_t keys = 0) {
    mode.MouseDown(Mouse(from.X, from.Y, meMouseDown, kMouseLeft | keys));
    mode.HandleMouse(Mouse(to.X, to.Y, meMouseMove, kMouseLeft | keys));
    mode.HandleMouse(Mouse(to.X, to.Y, meMouseUp, keys));
  }
  int32_t Steps() { return document->UndoMan->GetUndoCount(); }
  template <class T>
  T* LastStep() {
    return Steps() == 0 ? nullptr : dynamic_cast<T*>(document->UndoMan->UndoList()[Steps() - 1]);
  }
  TInterfaceList Selected() { return document->Selection->GetList(); }
};

TEST_F(TransformDrag, ClicksSelectShiftClicksToggleAndEmptySpaceStartsAMarquee) {
  TBox* a = Box({0, 0, 10, 10});
  TBox* b = Box({30, 0, 40, 10});
  TGenericEditMode& mode = Start(kModeObject);
  EXPECT_TRUE(mode.MouseDown(Mouse(5, 5, meMouseDown, kMouseLeft)));
  EXPECT_EQ(mode.DragState(), edsMove);
  mode.HandleMouse(Mouse(5, 5, meMouseUp));
  EXPECT_EQ(Selected(), (TInterfaceList{TRef<IInterface>(a)}));
  EXPECT_EQ(Steps(), 0);

  EXPECT_FALSE(mode.MouseDown(Mouse(35, 5, meMouseDown, kMouseLeft | kMouseShift)));
  EXPECT_EQ(Selected().size(), 2u);
  EXPECT_FALSE(mode.MouseDown(Mouse(5, 5, meMouseDown, kMouseLeft | kMouseShift)));
  EXPECT_EQ(Selected(), (TInterfaceList{TRef<IInterface>(b)}));

  EXPECT_TRUE(mode.MouseDown(Mouse(60, 60, meMouseDown, kMouseLeft)));
  EXPECT_EQ(mode.DragState(), edsMarquee);
  mode.HandleMouse(Mouse(100, 80, meMouseMove, kMouseLeft));
  EXPECT_TRUE(View().Has(kLayerBand));
  EXPECT_EQ(View().Status[1].rfind("Dragging: ", 0), 0u);
  mode.HandleMouse(Mouse(100, 80, meMouseUp));
  EXPECT_FALSE(View().Has(kLayerBand));
  EXPECT_TRUE(Selected().empty());
}

TEST_F(TransformDrag, MarqueeTakesEnclosedOrTouchedObjectsAndShiftToggles) {
  int32_t subMode = 0;
  services.ObjectSubMode = [&] { return subMode; };
  TBox* a = Box({0, 0, 10, 10});
  TBox* b = Box({20, 0, 30, 10});
  TBox* c = Box({40, 0, 50, 10});
  TGenericEditMode& mode = Start(kModeObject);
  // Pressed beyond the reach of the frame's corner handles.
  Drag(mode, {24, 16}, {-5, -5});
  EXPECT_EQ(Selected(), (TInterfaceList{TRef<IInterface>(a)}));
  subMode = 1;
  Drag(mode, {24, 16}, {-5, -5});
  EXPECT_EQ(Selected(), (TInterfaceList{TRef<IInterface>(a), TRef<IInterface>(b)}));
  // Shift over a selected and an unselected object swaps them.
  Drag(mode, {25, 15}, {55, 5}, kMouseShift);
  EXPECT_EQ(Selected(), (TInterfaceList{TRef<IInterface>(a), TRef<IInterface>(c)}));
}

TEST(MarqueeRule, EnclosedTouchedAndExcludedOnAGrid) {
  struct Case {
    TRect2D object;
    uint16_t flags;
    bool enclosed, touched;
  } cases[] = {
      {{2, 2, 4, 4}, 0x42, true, true},        // inside
      {{0, 0, 10, 10}, 0x42, true, true},      // the band itself
      {{10, 2, 12, 4}, 0x42, false, true},     // touches the right edge from outside
      {{11, 2, 12, 4}, 0x42, false, false},    // one unit away
      {{8, 8, 12, 12}, 0x42, false, true},     // overlaps a corner
      {{2, 2, 4, 4}, 0x1042, false, false},    // never taken by a marquee
      {{4, 4, 2, 2}, 0x42, false, false},      // no valid bounds
  };
  for (const Case& c : cases) {
    auto box = MakeRef<TBox>();
    box->Bounds = c.object;
    box->Flags = c.flags;
    const TInterfaceList objects{TRef<IInterface>(static_cast<IEditable*>(box.get()))};
    // The band is given from its bottom-right corner to its top-left one.
    EXPECT_EQ(ObjectsInMarquee(objects, {10, 10, 0, 0}, false).size(), c.enclosed ? 1u : 0u) << c.object.Left;
    EXPECT_EQ(ObjectsInMarquee(objects, {10, 10, 0, 0}, true).size(), c.touched ? 1u : 0u) << c.object.Left;
  }
}

TEST_F(TransformDrag, DraggingTheSelectionIsOneMoveStepAndCtrlLocksTheAxis) {
  TBox* a = Box({0, 0, 10, 10});
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  ASSERT_TRUE(mode.MouseDown(Mouse(5, 5, meMouseDown, kMouseLeft)));
  EXPECT_TRUE(mode.InPreview());
  EXPECT_TRUE(a->InPreview);
  mode.HandleMouse(Mouse(9, 8, meMouseMove, kMouseLeft));
  EXPECT_TRUE(View().Has(kLayerDragOutline));
  EXPECT_FALSE(View().Has(kLayerTransformHandles));
  EXPECT_EQ(View().Status[1].rfind("Moving to:", 0), 0u);
  mode.HandleMouse(Mouse(15, 9, meMouseUp));
  ASSERT_EQ(Steps(), 1);
  auto* move = LastStep<TznUndo_Move>();
  ASSERT_NE(move, nullptr);
  EXPECT_FLOAT_EQ(move->DX, 10);
  EXPECT_FLOAT_EQ(move->DY, 4);
  EXPECT_EQ(move->UndoID, kModeObject);
  EXPECT_FALSE(a->InPreview);
  EXPECT_FALSE(mode.InPreview());
  EXPECT_EQ(mode.DragState(), edsNone);

  // Ctrl: a sideways wobble below eight pixels (four units) is dropped.
  Drag(mode, {5, 5}, {15, 8}, kMouseCtrl);
  ASSERT_EQ(Steps(), 2);
  EXPECT_FLOAT_EQ(LastStep<TznUndo_Move>()->DX, 10);
  EXPECT_FLOAT_EQ(LastStep<TznUndo_Move>()->DY, 0);
}

TEST_F(TransformDrag, ClickOnTheSelectionSwitchesHandleSetsADragBackReturnsToSizing) {
  TBox* a = Box({0, 0, 10, 10});
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  // Within two pixels (one unit) a press and release is a click; away from
  // the centre, which is the frame's own move handle.
  mode.MouseDown(Mouse(2, 2, meMouseDown, kMouseLeft));
  mode.HandleMouse(Mouse(2.5f, 2, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(2.5f, 2, meMouseUp));
  EXPECT_EQ(mode.Repo().Mode, 1);
  EXPECT_TRUE(View().Has(kLayerTransformHandles));
  mode.MouseDown(Mouse(1, 1, meMouseDown, kMouseLeft));
  mode.HandleMouse(Mouse(12, 1, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(1, 1, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(1, 1, meMouseUp));
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(mode.Repo().Mode, 0);
}

TEST_F(TransformDrag, CornerHandleScalesAsOneAffineStep) {
  services.TransformOption = [] { return true; };
  TBox* a = Box({0, 0, 10, 10});
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  // The bottom-right handle: the preview copy follows, the object waits.
  ASSERT_TRUE(mode.MouseDown(Mouse(15.5f, 15.5f, meMouseDown, kMouseLeft)));
  EXPECT_EQ(mode.DragState(), edsHandle);
  mode.HandleMouse(Mouse(25.5f, 25.5f, meMouseMove, kMouseLeft));
  EXPECT_EQ(a->Preview, (TRect2D{0, 0, 20, 20}));
  EXPECT_EQ(a->Bounds, (TRect2D{0, 0, 10, 10}));
  EXPECT_TRUE(View().Has(kLayerTransformFeedback));
  EXPECT_EQ(View().Status[1].rfind("Resizing to:", 0), 0u);
  mode.HandleMouse(Mouse(25.5f, 25.5f, meMouseUp));
  ASSERT_EQ(Steps(), 1);
  auto* step = LastStep<TznUndo_Affine>();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->Mode, 2);
  EXPECT_EQ(step->UndoID, kModeObject);
  ExpectNear(MapOf(*step, 0, 0), {0, 0}, 1e-4);
  ExpectNear(MapOf(*step, 10, 10), {20, 20}, 1e-4);
  EXPECT_FALSE(a->InPreview);
  EXPECT_FALSE(View().Has(kLayerTransformFeedback));
}

TEST_F(TransformDrag, EdgeHandleWithAltScalesOneAxis) {
  TBox* a = Box({0, 0, 10, 10});
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  // The right edge's handle, dragged five units right and three down.
  Drag(mode, {15.5f, 5}, {20.5f, 8}, kMouseAlt);
  auto* step = LastStep<TznUndo_Affine>();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->Mode, 0);
  ExpectNear(MapOf(*step, 10, 10), {15, 10}, 1e-4);
  ExpectNear(MapOf(*step, 0, 0), {0, 0}, 1e-4);
}

TEST_F(TransformDrag, RotateHandleTurnsAboutTheCentre) {
  TBox* a = Box({0, 0, 10, 10});
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  // The rotate handle sits 12 units right of and above the top-right corner;
  // a quarter turn about the centre (5, 5) takes it to (22, 22).
  Drag(mode, {22, -12}, {22, 22});
  auto* step = LastStep<TznUndo_Affine>();
  ASSERT_NE(step, nullptr);
  ExpectNear(MapOf(*step, 5, 5), {5, 5}, 1e-4);
  ExpectNear(MapOf(*step, 10, 5), {5, 10}, 1e-4);
}

TEST_F(TransformDrag, SecondClickOffersSkewAndTheRotationOrigin) {
  TBox* a = Box({0, 0, 10, 10});
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  Drag(mode, {2, 2}, {2, 2});
  ASSERT_EQ(mode.Repo().Mode, 1);
  // The top edge's skew handle: the top edge slides, the bottom stays.
  Drag(mode, {5, -5.5f}, {9, -5.5f});
  auto* step = LastStep<TznUndo_Affine>();
  ASSERT_NE(step, nullptr);
  ExpectNear(MapOf(*step, 0, 0), {4, 0}, 1e-4);
  ExpectNear(MapOf(*step, 0, 10), {0, 10}, 1e-4);
  const int32_t steps = Steps();

  // The origin moves without a step and asks for the properties again.
  ASSERT_EQ(mode.Repo().Mode, 1);
  status.ClearFlags(kAllAppFlags);
  mode.MouseDown(Mouse(5, 5, meMouseDown, kMouseLeft));
  EXPECT_EQ(mode.DragState(), edsOrigin);
  mode.HandleMouse(Mouse(8, 7, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(8, 7, meMouseUp));
  EXPECT_EQ(mode.Repo().Origin, (TPoint2D{8, 7}));
  EXPECT_EQ(Steps(), steps);
  EXPECT_TRUE(status.GetFlags() & AppFlagBit(afRebuildProps));
}

TEST_F(TransformDrag, EscapeDropsTheRunningDrag) {
  TBox* a = Box({0, 0, 10, 10});
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  for (const TPoint2D press : {TPoint2D{5, 5}, TPoint2D{15.5f, 15.5f}, TPoint2D{60, 60}}) {
    mode.MouseDown(Mouse(press.X, press.Y, meMouseDown, kMouseLeft));
    mode.HandleMouse(Mouse(press.X + 9, press.Y + 9, meMouseMove, kMouseLeft));
    uint16_t key = kKeyEscape;
    mode.KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(mode.DragState(), edsNone);
    mode.HandleMouse(Mouse(press.X + 9, press.Y + 9, meMouseUp));
    EXPECT_FALSE(a->InPreview);
    EXPECT_EQ(a->Bounds, (TRect2D{0, 0, 10, 10}));
    EXPECT_FALSE(View().Has(kLayerDragOutline));
    EXPECT_FALSE(View().Has(kLayerBand));
    EXPECT_EQ(Selected().size(), 1u);
  }
  EXPECT_EQ(Steps(), 0);
  EXPECT_TRUE(View().Has(kLayerTransformHandles));
}

TEST_F(TransformDrag, ARestingPointerLetsTheSelectionSnapToOtherObjects) {
  TBox* a = Box({0, 0, 10, 10});
  Box({30, 0, 40, 10});
  Select({a});
  TGenericEditMode& mode = Start(kModeObject);
  // Half a unit (one pixel) short of the other box's left edge.
  Drag(mode, {5, 5}, {24.5f, 5});
  EXPECT_FLOAT_EQ(LastStep<TznUndo_Move>()->DX, 19.5f);

  TMouseData press = Mouse(5, 5, meMouseDown, kMouseLeft);
  press.Time = 1000;
  mode.MouseDown(press);
  TMouseData move = Mouse(24.5f, 5, meMouseMove, kMouseLeft);
  move.Time = 1500;
  mode.HandleMouse(move);
  EXPECT_TRUE(mode.DragPaused());
  EXPECT_EQ(mode.GetSnapData()->XTargetEdge, seLeft);
  move.Time = 1510;
  move.Event = meMouseUp;
  mode.HandleMouse(move);
  EXPECT_FLOAT_EQ(LastStep<TznUndo_Move>()->DX, 20);
  EXPECT_FLOAT_EQ(LastStep<TznUndo_Move>()->DY, 0);
}

}  // namespace
}  // namespace zn::edit_test
