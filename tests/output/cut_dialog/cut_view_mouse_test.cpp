/*
 * Feeds press, move and release events to the mouse handler of the cut view and checks what
 * becomes of the selection, the tile, the tool mode and the view matrix. A press picks the drag
 * mode from the tool, the place hit and the current selection, and the release completes the
 * action. Most gestures are given in world coordinates and turned into events by the fixture,
 * while those tied to the screen, such as the ruler band, start from pixels. Zoom steps, scroll
 * bars and edge snapping are also called directly.
 */
#include <gtest/gtest.h>

#include "cut_dialog_fixture.h"
#include "geometry/curve/compound_geo.h"
#include "output/cut_dialog/cut_view_navigation.h"
#include "output/cutting/bounding_box.h"

namespace zn {
namespace {

using test::CutDialogTest;

class CutViewMouseTest : public CutDialogTest {
 protected:
  void SetUp() override {
    CutDialogTest::SetUp();
    M = std::make_unique<TCutViewMouse>(*Model);
  }
  // Press and release fall on the same point with no move between them, so the handler sees a
  // click and not a drag.
  void Click(TPoint2D p, uint32_t shift = csLeft) {
    M->Press(At(*M, cmPress, p, shift));
    M->Release(At(*M, cmRelease, p, shift));
  }
  void Drag(TPoint2D from, TPoint2D to, uint32_t shift = csLeft) {
    M->Press(At(*M, cmPress, from, shift));
    M->Move(At(*M, cmMove, to, shift));
    M->Release(At(*M, cmRelease, to, shift));
  }
  // Curves lie in world space but the media edges are at zero in job space, so snapping has to be
  // judged on bounds mapped through the job matrix.
  TRect2D JobBounds(const TRect2D& r) { return MapRectBounds(Model->Viewer()->JobMatrix, r); }

  std::unique_ptr<TCutViewMouse> M;
};

TEST_F(CutViewMouseTest, ClickSelectsShiftTogglesCtrlAdds) {
  Arrange();
  const std::vector<int32_t> a = CurvesOf(0);
  Click(Centre(a[0]));
  const std::vector<int32_t> first = Selected();
  ASSERT_FALSE(first.empty());
  Click(Centre(a[2]), csLeft | csCtrl);
  EXPECT_GT(Selected().size(), first.size());
  // Shift on a curve that is already selected takes it out again, which brings back exactly the
  // first selection. The plain click after it replaces the selection, so a[0] must be gone.
  Click(Centre(a[2]), csLeft | csShift);
  EXPECT_EQ(Selected(), first);
  Click(Centre(a[2]));
  const std::vector<int32_t> last = Selected();
  EXPECT_TRUE(std::find(last.begin(), last.end(), a[0]) == last.end());
}

TEST_F(CutViewMouseTest, PressOnASelectedCurveKeepsTheSelectionAndStartsAMove) {
  Arrange();
  const std::vector<int32_t> a = CurvesOf(0);
  // Selects the whole group first, since a press on an unselected curve would change the selection
  // instead of keeping it.
  Model->SelectInRect({}, csAll);
  M->Press(At(*M, cmPress, Centre(a[0])));
  EXPECT_EQ(Selected(), a);
  EXPECT_EQ(M->DragMode(), cdMove);
}

TEST_F(CutViewMouseTest, AClickNeverMovesAndAShortDragIsNoDrag) {
  Arrange();
  const int32_t a = CurvesOf(0).front();
  Model->SelectCurves(a, csSet, true);
  const TRect2D before = Curve(a).GetBounds();
  const TPoint2D p = Centre(a);
  // Scale converts pixels to world units here, so the drag is three pixels long at whatever zoom
  // the view has. That is too short to count: the bounds stay exactly equal and no undo step
  // appears.
  const float scale = At(*M, cmPress, p).Scale;
  Drag(p, {p.X + 3 * scale, p.Y});
  EXPECT_TRUE(SameRect(Curve(a).GetBounds(), before, 0));
  EXPECT_FALSE(Model->GetData(kCutPropUndo));
}

TEST_F(CutViewMouseTest, AMoveEndingNearTheMediaEdgeSnapsToIt) {
  Arrange();
  const int32_t a = CurvesOf(0).front();
  Model->SelectCurves(a, csSet, true);
  // Move so that the selection's left edge ends 3 pixels right of x = 0 in
  // job space, then 8 pixels (no snap).
  for (float pixels : {3.0f, 8.0f}) {
    // The first round moves the curve, so it is selected afresh and the bounds, press point and
    // distance are worked out again for the second.
    Model->SelectCurves(a, csSet, true);
    const TCutMouseEvent press = At(*M, cmPress, Centre(a));
    const TRect2D job = JobBounds(Model->SelectionBounds);
    const float ppu = PixelsPerUnit(Model->Viewer()->ViewMatrix);
    // The shift that brings the left edge to the wanted pixel distance from zero. With a left edge
    // at 20, 3 pixels and 2 pixels per unit it is 1.5 - 20 = -18.5.
    const float dxJob = pixels / ppu - job.Left;
    // Forty pixels along the other axis keep the gesture well above the short-drag limit, even
    // when the horizontal shift is tiny.
    const float dyJob = 40 / ppu;
    const TAffineMatrix& J = Model->Viewer()->JobMatrix;
    const TPoint2D start = AffineTransformPt(J, press.World);
    // The distance is added in job space and mapped back, because the drag helper expects world
    // points and the job matrix may turn or shift the axes.
    const TPoint2D end = AffineTransformPt(AffineInvert(J), {start.X + dxJob, start.Y + dyJob});
    Drag(press.World, end);
    const TRect2D after = JobBounds(Model->SelectionBounds);
    if (pixels < 5)
      EXPECT_NEAR(after.Left, 0, 1e-3);
    else
      EXPECT_NEAR(after.Left, pixels / ppu, 1e-2);
  }
}

TEST_F(CutViewMouseTest, RightClicksTurnTheTileByQuarters) {
  TGeoCutTile* tile = Model->CurrentTile();
  ASSERT_NE(tile, nullptr);
  const int32_t start = tile->Rotation;
  for (int32_t i = 1; i <= 4; ++i) {
    // The centre is read again for every click, because a quarter turn can change the tile's
    // rectangle. The fourth click must wrap back to the starting rotation.
    Click(Rect2DCenter(Model->CurrentTile()->TileRect), csRight);
    EXPECT_EQ(Model->CurrentTile()->Rotation, (start + i) % 4);
  }
}

TEST_F(CutViewMouseTest, DraggingTheTileMovesItsPosition) {
  const TRect2D r = Model->CurrentTile()->TileRect;
  const TPoint2D c = Rect2DCenter(r);
  Drag(c, {c.X + 100, c.Y + 50});
  EXPECT_NEAR(Model->CurrentTile()->PositionX, r.Left + 100, 1e-2);
  EXPECT_NEAR(Model->CurrentTile()->PositionY, r.Top + 50, 1e-2);
}

TEST_F(CutViewMouseTest, TheRulerBandStartsASplitLineOnlyWithASelection) {
  // Stands in for the real tools and records the last split, so that the test can count calls and
  // read the position.
  struct TSplit : IArrangePointTools {
    void PlaceAlignMark(TPoint2D) override {}
    bool ToggleWeedLineAt(TPoint2D, float) override { return false; }
    void SplitSelection(bool vertical, float position) override {
      Vertical = vertical;
      Position = position;
      ++Calls;
    }
    bool Vertical = false;
    float Position = 0;
    int32_t Calls = 0;
  } split;
  Model->PointTools = &split;
  Arrange();
  const TCutMouseEvent band = M->EventAt(cmPress, {10, 300}, csLeft);
  // The same press at x = 10 starts a marquee while nothing is selected and a vertical split once
  // a curve is.
  M->Press(band);
  EXPECT_EQ(M->DragMode(), cdMarquee);
  M->Release(band);
  Model->SelectCurves(CurvesOf(0).front(), csSet, true);
  M->Press(band);
  EXPECT_EQ(M->DragMode(), cdVertSplit);
  const TCutMouseEvent to = M->EventAt(cmRelease, {400, 300}, csLeft);
  M->Move(to);
  M->Release(to);
  ASSERT_EQ(split.Calls, 1);
  EXPECT_TRUE(split.Vertical);
  // The split position is reported in job space, so the release point is mapped before its X is
  // compared.
  EXPECT_NEAR(split.Position, AffineTransformPt(Model->Viewer()->JobMatrix, to.World).X, 1e-3);
  // Released outside the view: nothing.
  M->Press(band);
  M->Release(M->EventAt(cmRelease, {-5, 300}, csLeft));
  EXPECT_EQ(split.Calls, 1);
  // The recorder is a local variable, so the model must let go of it before the test ends.
  Model->PointTools = nullptr;
}

TEST_F(CutViewMouseTest, ZoomMarqueeZoomsAndReturnsToThePicker) {
  Arrange();
  Model->ToolMode = ctZoom;
  const TRect2D before = VisibleWorldRect(*Model);
  const TCutMouseEvent from = M->EventAt(cmPress, {300, 200}, csLeft);
  M->Press(from);
  const TCutMouseEvent to = M->EventAt(cmRelease, {400, 300}, csLeft);
  M->Move(to);
  M->Release(to);
  EXPECT_EQ(Model->ToolMode, ctPicker);
  // Zooming is a one-shot tool: after the marquee the mode falls back to the picker. The 100 pixel
  // square now fills the view, so less than half the earlier width is visible.
  EXPECT_LT(RectWidth(VisibleWorldRect(*Model)), RectWidth(before) / 2);
}

TEST_F(CutViewMouseTest, ZoomInThenOutAndScrollingAreReversible) {
  for (bool side : {false, true}) {
    Model->SetSideView(side);
    const TRect2D before = VisibleWorldRect(*Model);
    ZoomStep(*Model, 1 / kCutZoomStep);
    EXPECT_LT(RectWidth(VisibleWorldRect(*Model)), RectWidth(before));
    // The two factors multiply to 1, so the visible rectangle must return, apart from rounding.
    ZoomStep(*Model, kCutZoomStep);
    EXPECT_TRUE(SameRect(VisibleWorldRect(*Model), before, 1e-2f)) << side;

    const TCutScrollBars bars = ComputeScrollBars(*Model);
    EXPECT_GT(bars.Horz.Total, bars.Horz.Page);
    ScrollTo(*Model, bars.Horz.Position + 10, bars.Vert.Position);
    const TCutScrollBars moved = ComputeScrollBars(*Model);
    EXPECT_NEAR(moved.Horz.Position, bars.Horz.Position + 10, 1e-2) << side;
    EXPECT_NEAR(moved.Vert.Position, bars.Vert.Position, 1e-2) << side;
  }
}

TEST_F(CutViewMouseTest, PanMovesTheViewByTheDrag) {
  Model->ToolMode = ctPan;
  const TAffineMatrix before = Model->Viewer()->ViewMatrix;
  // There is no move event in between, so the release alone has to apply the full distance of (30,
  // -10) pixels.
  M->Press(M->EventAt(cmPress, {100, 100}, csLeft));
  M->Release(M->EventAt(cmRelease, {130, 90}, csLeft));
  EXPECT_NEAR(Model->Viewer()->ViewMatrix.DX, before.DX + 30, 1e-3);
  EXPECT_NEAR(Model->Viewer()->ViewMatrix.DY, before.DY - 10, 1e-3);
}

TEST(CutSnapTest, EdgesWithinFivePixelsSnap) {
  struct TCase {
    TRect2D r;
    float ppu;
    TPoint2D offset;
  };
  // The distance to zero is measured in pixels. An edge at 1 with 3 pixels per unit is 3 pixels
  // away and snaps by -1, an edge at 2 is 6 away and stays, and an edge at -1 with 4 per unit
  // snaps by +1.
  for (const TCase& c : {TCase{{1, 1, 5, 5}, 3, {-1, -1}}, TCase{{2, 1, 5, 5}, 3, {0, -1}},
                         TCase{{-1, 9, 5, 15}, 4, {1, 0}}, TCase{{0, 0, 1, 1}, 100, {0, 0}}}) {
    const TPoint2D o = SnapToMediaEdges(c.r, c.ppu);
    EXPECT_FLOAT_EQ(o.X, c.offset.X);
    EXPECT_FLOAT_EQ(o.Y, c.offset.Y);
  }
}

}  // namespace
}  // namespace zn
