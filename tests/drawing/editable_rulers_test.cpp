/*
 * Drives a pair of on-screen rulers with mouse records and checks what they leave behind: the
 * ruler positions, the origin, the layers in a fake view and the captures noted by a fake host. A
 * drag starts with MouseDown on a grip or on the corner, goes on through HandleMouse and ends with
 * a release or another press. The tests look up layers by ID and paint some of them on white to
 * count coloured pixels. Focus information, hints and pointer marks are asked for with records
 * that carry no button.
 */
#include "drawing/mouse_clients/editable_rulers.h"

#include <gtest/gtest.h>

#include "foundation/assertion.h"
#include "layer_test_support.h"
#include "mouse_client_test_support.h"

namespace zn {
namespace {

using TRulerFakeView = mouse_test::TFakeView;
using mouse_test::TSnappingHost;

constexpr TShiftState kLeft = ShiftBit(ssLeft);
// Leaves alpha out of the comparisons, so only the colour of a painted pixel counts.
constexpr uint32_t kRGB = 0x00FFFFFF;

TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// The layer painted over a white view of W x H.
TBitmap32 PaintOnWhite(TLayerObject& layer, int32_t w, int32_t h) {
  // Blending onto opaque white gives pixels the layer leaves alone a known colour, which none of
  // the counted colours equals.
  TBitmap32 bitmap(w, h);
  bitmap.Clear(0xFFFFFFFF);
  layer.PaintTo(bitmap, bitmap.BoundsRect());
  return bitmap;
}

// Counts from fromY up to but not including toY.
int32_t CountInColumn(const TBitmap32& b, int32_t x, int32_t fromY, int32_t toY, TColor32 rgb) {
  int32_t n = 0;
  for (int32_t y = fromY; y < toY; ++y) n += (b.Pixel(x, y) & kRGB) == (rgb & kRGB);
  return n;
}

int32_t CountInRow(const TBitmap32& b, int32_t y, int32_t fromX, int32_t toX, TColor32 rgb) {
  int32_t n = 0;
  for (int32_t x = fromX; x < toX; ++x) n += (b.Pixel(x, y) & kRGB) == (rgb & kRGB);
  return n;
}

// Rulers over a 400 x 300 view showing the document rectangle (0, 0, 200,
// 150): two pixels per millimetre.
class EditableRulers : public testing::Test {
 protected:
  void SetUp() override {
    rulers.Host = host;
    rulers.View = view;
    rulers.Visible = true;
    rulers.SetPixelRect({0, 0, 400, 300});
    rulers.SetWorldRect({0, 0, 200, 150});
  }

  // The record of pixel (X, Y).
  static TMouseData At(TMouseDataEvent event, TPoint p, TShiftState shift = kLeft, int32_t zone = 0) {
    // The position is divided by 2 because the view shows two pixels per millimetre, and the scale
    // 0.5 says the same: pixel (204, 140) becomes (102, 70). The time is left at 0.
    return {event, zone, 0.5f, shift, 0, p.X / 2.0f, p.Y / 2.0f};
  }
  TPoint TopGrip() {
    // Grip rectangles are relative to their ruler, so they are shifted by the ruler's place in the
    // view to give a pixel for the mouse.
    const TRect grip = rulers.HorzRuler().GetGripRect();
    const TRect ruler = rulers.GetHorzRulerRect();
    return Centre(OffsetIntRect(grip, ruler.Left, ruler.Top));
  }
  TPoint LeftGrip() {
    const TRect grip = rulers.VertRuler().GetGripRect();
    const TRect ruler = rulers.GetVertRulerRect();
    return Centre(OffsetIntRect(grip, ruler.Left, ruler.Top));
  }
  TPoint Corner() { return Centre(rulers.GetCornerRect()); }

  // The work space and the clock are declared before the rulers, which take them in the
  // constructor; members are built in this order and destroyed in reverse.
  TWorkSpace workSpace;
  layer_test::TManualClock clock;
  TRef<TSnappingHost> host = MakeRef<TSnappingHost>();
  TRef<TRulerFakeView> view = MakeRef<TRulerFakeView>(TMatrixObj::CreateScaleOffset(2, 2, 0, 0), TRect{0, 0, 400, 300});
  TEditableRulers rulers{workSpace, clock};
};

TEST_F(EditableRulers, TheTopRulerFollowsItsGripOnceThePointerMovedThreePixels) {
  const TPoint grip = TopGrip();
  ASSERT_TRUE(rulers.MouseDown(At(meMouseDown, grip)));
  EXPECT_EQ(rulers.DragMode(), kRulerDragHorz);

  // Two pixels are still under the threshold, so the ruler must not move yet.
  rulers.HandleMouse(At(meMouseMove, {grip.X, grip.Y + 2}));
  EXPECT_EQ(rulers.RulerPos().Y, 0.0f);

  const TPoint to{grip.X, grip.Y + 60};
  // The third pixel gets the drag going; the next record carries the ruler to its new place.
  rulers.HandleMouse(At(meMouseMove, {grip.X, grip.Y + 3}));
  rulers.HandleMouse(At(meMouseMove, to));
  // The position is a fraction of the view, so it is the pointer's pixel row divided by the view
  // height of 300.
  EXPECT_FLOAT_EQ(rulers.RulerPos().Y, to.Y / 300.0f);
  ASSERT_NE(view->Layer(kHorzRulerLayerID), nullptr);
  EXPECT_EQ(view->Layer(kHorzRulerLayerID)->Bounds, rulers.GetHorzRulerRect());
  EXPECT_GT(rulers.GetHorzRulerRect().Top, 50);
  EXPECT_NE(view->Layer(kVertRulerLayerID), nullptr);
  // The cross belongs to dragging the origin and must not appear when a ruler is moved.
  EXPECT_EQ(view->Layer(kOriginCrossLayerID), nullptr);
  EXPECT_EQ(view->Cursor, crHandPoint);
  EXPECT_TRUE(host->Captures.empty());

  rulers.HandleMouse(At(meMouseUp, to));
  EXPECT_EQ(rulers.DragMode(), kRulerDragNone);
  // The release gives the capture back by setting a null client, and the host sees that exactly
  // once.
  EXPECT_EQ(host->Captures, std::vector<IMouseClient*>{nullptr});
}

TEST_F(EditableRulers, RulerLayersAreFixedToTheWindowAtTheRulersPlaces) {
  rulers.ShowRulers(true);
  auto* horz = dynamic_cast<TAlphaLayer*>(view->Layer(kHorzRulerLayerID));
  auto* vert = dynamic_cast<TAlphaLayer*>(view->Layer(kVertRulerLayerID));
  // Stops the test here if a layer is missing or of another type, since the lines below
  // dereference both.
  ASSERT_TRUE(horz && vert);
  EXPECT_EQ(rulers.HorzRuler().UnitText, " millimeters ");
  for (TAlphaLayer* layer : {horz, vert}) {
    EXPECT_EQ(layer->Level, kLayerComposed);
    EXPECT_FALSE(layer->Scrolls);
    EXPECT_EQ(layer->Bitmap->GetBitmap()->DrawMode(), dmBlend);
  }
  EXPECT_EQ(horz->Bounds, rulers.GetHorzRulerRect());
  EXPECT_EQ(vert->Bounds, rulers.GetVertRulerRect());
}

TEST_F(EditableRulers, ShownRulersAreDrawnAgainInANewUnit) {
  rulers.ShowRulers(true);
  // No further ShowRulers call is made: the change of unit alone has to update the text and keep
  // the layers.
  workSpace.SetUnitType(kUnitInches);
  EXPECT_EQ(rulers.HorzRuler().UnitText, " inches ");
  EXPECT_NE(view->Layer(kHorzRulerLayerID), nullptr);

  rulers.Visible = false;
  workSpace.SetUnitType(kUnitCentimeters);
  EXPECT_EQ(view->Layer(kHorzRulerLayerID), nullptr) << "hidden rulers stay hidden";
}

TEST_F(EditableRulers, ShowRulersNeedsAHostAndRoomForTheRulersAndAlwaysDropsThePointerMarks) {
  const int32_t thickness = rulers.GetThickness();
  struct TCase {
    bool Attached;
    bool Show;
    TRect Pixels;
    bool Shown;
    bool MarksDropped;
  } const cases[] = {
      {true, true, {0, 0, 400, 300}, true, true},
      {true, true, {0, 0, thickness, thickness}, true, true},
      {true, true, {0, 0, thickness - 1, 300}, false, true},
      {true, true, {0, 0, 400, thickness - 1}, false, true},
      {true, false, {0, 0, 400, 300}, false, true},
      {false, true, {0, 0, 400, 300}, false, false},
  };
  for (const TCase& c : cases) {
    // The view is shared by all rows, so layers of the previous row have to go and the marks be
    // put back before each call.
    view->Layers.clear();
    view->SetLayer(kPointerMarksLayerID, std::make_unique<TVectorLayer>(kPointerMarksLayerID, kLayerOnScreen));
    rulers.Host = c.Attached ? TRef<IMouseEditWindow>(host) : nullptr;
    rulers.SetPixelRect(c.Pixels);
    rulers.ShowRulers(c.Show);
    EXPECT_EQ(view->Layer(kHorzRulerLayerID) != nullptr, c.Shown) << c.Pixels.Right << " " << c.Show;
    EXPECT_EQ(view->Layer(kVertRulerLayerID) != nullptr, c.Shown) << c.Pixels.Right << " " << c.Show;
    EXPECT_EQ(view->Layer(kPointerMarksLayerID) == nullptr, c.MarksDropped) << c.Pixels.Right << " " << c.Show;
  }
}

// The origin dragged to 4 pixels right of a target's left edge, far from
// its horizontal edges.
TEST_F(EditableRulers, TheOriginSnapsLikeAnObjectAndTheCrossTurnsRedOnTheSnappedAxis) {
  struct TCase {
    bool Snapping;
    float OriginX;
    TColor32 Vertical;
  } const cases[] = {{true, 100, clRed}, {false, 102, clBlue}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Snapping);
    host->Targets.clear();
    if (c.Snapping) host->Targets.push_back({100, 50, 160, 120});
    // The rulers live through both rows, so the origin of the first must not carry over.
    rulers.Origin = {};
    ASSERT_TRUE(rulers.MouseDown(At(meMouseDown, Corner())));
    EXPECT_EQ(rulers.DragMode(), kRulerDragOrigin);
    rulers.HandleMouse(At(meMouseMove, {204, 140}));

    EXPECT_FLOAT_EQ(rulers.Origin.X, c.OriginX);
    EXPECT_FLOAT_EQ(rulers.Origin.Y, 70);
    TLayerObject* cross = view->Layer(kOriginCrossLayerID);
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->Level, kLayerOnScreen);
    // Back to pixels at two per millimetre: column 200 when snapped and 204 when not.
    const int32_t x = static_cast<int32_t>(c.OriginX * 2);
    const TBitmap32 shown = PaintOnWhite(*cross, 400, 300);
    // Stops at row 130, short of the horizontal line at 140, so only the vertical line is counted.
    // A lower bound is enough, as the test does not fix how much of the line is painted.
    EXPECT_GT(CountInColumn(shown, x, 0, 130, c.Vertical), 20);
    EXPECT_EQ(CountInColumn(shown, x, 0, 130, c.Vertical == clRed ? clBlue : clRed), 0);
    // The horizontal line stays blue in both rows because the height never snaps; counting ends
    // left of the vertical line.
    EXPECT_GT(CountInRow(shown, 140, 0, x - 1, clBlue), 20);
    EXPECT_EQ(CountInRow(shown, 140, 0, x - 1, clRed), 0);

    rulers.HandleMouse(At(meMouseUp, {204, 140}));
    EXPECT_EQ(view->Layer(kOriginCrossLayerID), nullptr);
    // The release removes the cross but keeps the origin where the last move put it.
    EXPECT_FLOAT_EQ(rulers.Origin.X, c.OriginX);
  }
}

TEST_F(EditableRulers, DraggingTheOriginAlongTheTopRulerMovesOnlyItsXAndCrossesOnlyThatAxis) {
  ASSERT_TRUE(rulers.MouseDown(At(meMouseDown, Corner())));
  // Keeps the pointer at the corner's height, so it runs along the top ruler. X becomes 200 / 2 =
  // 100 and Y stays 0.
  rulers.HandleMouse(At(meMouseMove, {200, Corner().Y}));
  EXPECT_FLOAT_EQ(rulers.Origin.X, 100);
  EXPECT_EQ(rulers.Origin.Y, 0);
  const TBitmap32 shown = PaintOnWhite(*view->Layer(kOriginCrossLayerID), 400, 300);
  EXPECT_GT(CountInColumn(shown, 200, 0, 300, clBlue), 50);
  // Ends at column 190 to stay clear of the vertical line at 200; no horizontal line may be found.
  EXPECT_EQ(CountInRow(shown, 150, 0, 190, clBlue), 0);
}

TEST_F(EditableRulers, APressDuringTheDragEndsItWhereItIsAndIsIgnored) {
  // Both a right press and a double click of the left button must end the drag.
  for (const TShiftState press : {ShiftBit(ssRight), TShiftState(kLeft | ShiftBit(ssDouble))}) {
    SCOPED_TRACE(int(press));
    host->Captures.clear();
    rulers.Origin = {};
    ASSERT_TRUE(rulers.MouseDown(At(meMouseDown, Corner())));
    rulers.HandleMouse(At(meMouseMove, {100, 80}));
    ASSERT_NE(view->Layer(kOriginCrossLayerID), nullptr);

    // The press comes at (300, 200), but the origin must stay at (50, 40), which is where the move
    // to (100, 80) put it.
    EXPECT_NO_THROW(rulers.HandleMouse(At(meMouseDown, {300, 200}, press)));
    EXPECT_EQ(rulers.DragMode(), kRulerDragNone);
    EXPECT_EQ(host->Captures, std::vector<IMouseClient*>{nullptr});
    EXPECT_EQ(view->Layer(kOriginCrossLayerID), nullptr);
    EXPECT_NE(view->Layer(kHorzRulerLayerID), nullptr);
    EXPECT_NE(view->Layer(kVertRulerLayerID), nullptr);
    EXPECT_FLOAT_EQ(rulers.Origin.X, 50);
    EXPECT_FLOAT_EQ(rulers.Origin.Y, 40);
    // Kept to show that a late move or release can't change the origin once the drag is over.
    const TPoint2D ended = rulers.Origin;

    // Late events of the ended drag move nothing.
    rulers.HandleMouse(At(meMouseMove, {300, 200}));
    rulers.HandleMouse(At(meMouseUp, {300, 200}));
    EXPECT_EQ(rulers.Origin, ended);
  }
  // A press without a drag is ignored as well.
  host->Captures.clear();
  rulers.HandleMouse(At(meMouseDown, {300, 200}));
  EXPECT_TRUE(host->Captures.empty());
}

TEST_F(EditableRulers, ADragRecordWithoutScaleIsAnAssertionFailure) {
  ASSERT_TRUE(rulers.MouseDown(At(meMouseDown, Corner())));
  TMouseData move = At(meMouseMove, {100, 80});
  // Everything else in the record is valid, so the zero scale alone causes the failure.
  move.Scale = 0;
  // Caught by hand because the message is checked too; FAIL leaves the test if nothing is thrown.
  try {
    rulers.HandleMouse(move);
    FAIL() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Assertion failure");
  }
  // The failure comes before the origin is changed.
  EXPECT_EQ(rulers.Origin, (TPoint2D{0, 0}));
}

TEST_F(EditableRulers, PressesStartDragsOnlyOnGripsOrTheCornerUnderTheLeftButtonOutsideZones) {
  struct TCase {
    const char* Name;
    bool Visible;
    bool Attached;
    TShiftState Shift;
    int32_t Zone;
    bool OnGrip;
    bool Taken;
  } const cases[] = {
      {"grip", true, true, kLeft, 0, true, true},
      {"page", true, true, kLeft, 0, false, false},
      {"hidden", false, true, kLeft, 0, true, false},
      {"no host", true, false, kLeft, 0, true, false},
      {"right button", true, true, ShiftBit(ssRight), 0, true, false},
      {"in a zone", true, true, kLeft, 3, true, false},
  };
  for (const TCase& c : cases) {
    rulers.Visible = c.Visible;
    rulers.Host = c.Attached ? TRef<IMouseEditWindow>(host) : nullptr;
    const TPoint p = c.OnGrip ? TopGrip() : TPoint{200, 150};
    EXPECT_EQ(rulers.MouseDown(At(meMouseDown, p, c.Shift, c.Zone)), c.Taken) << c.Name;
    // Ends the drag that was started, so that the next row begins without one.
    if (c.Taken) rulers.HandleMouse(At(meMouseUp, p));
  }
}

TEST_F(EditableRulers, FocusInformationAndHintsNameTheGripOrCornerUnderThePointer) {
  struct TCase {
    TPoint At;
    int16_t Cursor;
    const char* Caption;
    const char* HintTitle;
  } const cases[] = {
      {TopGrip(), int16_t(0xFFF1), "Reposition Top Ruler", "Reposition Top Ruler: |"},
      {LeftGrip(), int16_t(0xFFF2), "Reposition Left Ruler", "Reposition Left Ruler: |"},
      {Corner(), int16_t(0xFFEB), "Move Ruler Origin...", "Reposition Ruler Origin: |"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Caption);
    // The record has no button pressed, as when the pointer only passes over the ruler.
    const auto info = rulers.GetFocusInfo(At(meMouseMove, c.At, 0));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Cursor, c.Cursor);
    EXPECT_EQ(info->Hint, c.Caption);
    EXPECT_EQ(info->Kind, 4);
    EXPECT_EQ(info->Layer, nullptr);
    const auto hint = rulers.GetHintLayer(At(meMouseMove, c.At, 0));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->LayerID, kRulerHintLayerID);
    EXPECT_FALSE(hint->Scrolls);
    // HitTest takes the position as a fraction of the view. Searching backwards from position 0
    // can only match at the start, so this is a test for the title as a prefix.
    EXPECT_EQ(RulerHintText(rulers.HitTest({c.At.X / 400.0f, c.At.Y / 300.0f})).rfind(c.HintTitle, 0), 0u);
  }
}

TEST_F(EditableRulers, HintTextsOfTheGripsAndTheOrigin) {
  EXPECT_EQ(RulerHintText(kRulerDragHorz),
            "Reposition Top Ruler: |You can move this ruler left and right to any position you like.\r"
            "This can be usefull when you wish to measure parts of the design, especially when you use it with "
            "the rulers relocatable origin feature.");
  // The first 20 characters are "Reposition Top Ruler"; the rest of the text is the same for both
  // rulers.
  EXPECT_EQ(RulerHintText(kRulerDragVert), "Reposition Left Ruler" + RulerHintText(kRulerDragHorz).substr(20));
  EXPECT_EQ(RulerHintText(kRulerDragOrigin),
            "Reposition Ruler Origin: |You can move this origin point of the ruler to any position on the job.");
  EXPECT_EQ(RulerHintText(kRulerDragNone), "");
  EXPECT_EQ(rulers.HorzRuler().TooLargeText, "Maximum Size Exceeded...");
  EXPECT_EQ(rulers.VertRuler().TooSmallText, "Minimum Size Exceeded...");
}

TEST_F(EditableRulers, NoFocusOrHintOffTheGripsWhileHiddenInZonesOrDuringADrag) {
  EXPECT_EQ(rulers.GetFocusInfo(At(meMouseMove, {200, 150}, 0)), nullptr);
  EXPECT_EQ(rulers.GetHintLayer(At(meMouseMove, {200, 150}, 0)), nullptr);
  EXPECT_EQ(rulers.GetFocusInfo(At(meMouseMove, TopGrip(), 0, 2)), nullptr);
  EXPECT_EQ(rulers.GetHintLayer(At(meMouseMove, TopGrip(), 0, 2)), nullptr);
  rulers.Visible = false;
  EXPECT_EQ(rulers.GetFocusInfo(At(meMouseMove, TopGrip(), 0)), nullptr);
  EXPECT_EQ(rulers.GetHintLayer(At(meMouseMove, TopGrip(), 0)), nullptr);
  rulers.Visible = true;
  ASSERT_TRUE(rulers.MouseDown(At(meMouseDown, TopGrip())));
  // During a drag the focus information is still given, so the cursor can stay, but the hint is
  // held back.
  EXPECT_NE(rulers.GetFocusInfo(At(meMouseMove, TopGrip(), 0)), nullptr);
  EXPECT_EQ(rulers.GetHintLayer(At(meMouseMove, TopGrip(), 0)), nullptr);
}

TEST_F(EditableRulers, ThePointerIsMarkedOnBothRulersWhileItIsOverThePage) {
  rulers.TrackPosition(At(meMouseMove, {150, 120}, 0));
  TLayerObject* marks = view->Layer(kPointerMarksLayerID);
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(marks->Level, kLayerOnScreen);
  EXPECT_EQ(marks->Bounds, (TRect{0, 0, 400, 300}));
  const TRect horz = rulers.GetHorzRulerRect();
  const TRect vert = rulers.GetVertRulerRect();
  const TBitmap32 shown = PaintOnWhite(*marks, 400, 300);
  // The mark leaves out two pixels at the ruler's near edge and one at the far edge, hence
  // thickness minus 3. Counting the whole column first and then only the ruler's part gives the
  // same number, so nothing is drawn outside the ruler.
  EXPECT_EQ(CountInColumn(shown, 150, 0, 300, clNavy), horz.Bottom - horz.Top - 3);
  EXPECT_EQ(CountInColumn(shown, 150, horz.Top + 2, horz.Bottom - 1, clNavy), horz.Bottom - horz.Top - 3);
  EXPECT_EQ(CountInRow(shown, 120, vert.Left + 2, vert.Right - 1, clNavy), vert.Right - vert.Left - 3);

  // Over a ruler, in a zone or hidden: the marks go.
  for (const TMouseData& m : {At(meMouseMove, TopGrip(), 0), At(meMouseMove, {150, 120}, 0, 4)}) {
    // Puts the marks back before each case, so that the next call has something to remove.
    rulers.TrackPosition(At(meMouseMove, {150, 120}, 0));
    rulers.TrackPosition(m);
    EXPECT_EQ(view->Layer(kPointerMarksLayerID), nullptr);
  }
  rulers.TrackPosition(At(meMouseMove, {150, 120}, 0));
  rulers.Visible = false;
  EXPECT_EQ(rulers.MakePointerMarks(At(meMouseMove, {150, 120}, 0)), nullptr);
}

TEST_F(EditableRulers, RulerSpaceIsTheFractionOfTheWorldRectangle) {
  rulers.SetWorldRect({-50, 10, 150, 110});
  // The world is 200 wide and 100 high, so X is (0 + 50) / 200 = 0.25, Y is (60 - 10) / 100 = 0.5
  // and the scale is 0.5 / 200 = 0.0025. Event and time pass through unchanged.
  const TMouseData r = rulers.ToRulerSpace({meMouseMove, 0, 0.5f, kLeft, 7, 0, 60});
  EXPECT_FLOAT_EQ(r.X, 0.25f);
  EXPECT_FLOAT_EQ(r.Y, 0.5f);
  EXPECT_FLOAT_EQ(r.Scale, 0.0025f);
  EXPECT_EQ(r.Event, meMouseMove);
  EXPECT_EQ(r.Time, 7u);
  EXPECT_EQ(rulers.GetClientKey(), 100);
}

}  // namespace
}  // namespace zn
