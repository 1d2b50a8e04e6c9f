// The eraser's stroke and the smooth-line editor driven through their mouse
// entries without a view: one document unit per pixel, integer points.
#include <gtest/gtest.h>

#include "app/api/edit_ids.h"
#include "editing/erase/vector_eraser.h"
#include "editing/smooth/smooth_liner.h"

namespace zn {
namespace {

TMouseData At(float x, float y, uint8_t shift = kMouseLeft) {
  TMouseData m;
  m.Scale = 1;
  m.X = x;
  m.Y = y;
  m.Shift = shift;
  return m;
}

// Presses at the first point, moves through the others one unit at a time
// and releases; the release's status.
uint8_t Stroke(TVectorEraser& eraser, std::initializer_list<TPoint2D> corners, uint8_t shift = kMouseLeft) {
  // The list must hold at least one point, as the first is read unchecked. EndStroke takes no
  // position, so the last move fixes where the stroke ends.
  const TPoint2D* prev = corners.begin();
  eraser.BeginStroke(At(prev->X, prev->Y, shift));
  for (const TPoint2D* next = prev + 1; next != corners.end(); prev = next++) {
    const float dx = next->X - prev->X, dy = next->Y - prev->Y;
    // The longer axis sets the number of moves, so no move advances more than about one unit on
    // either axis: (0, 0) to (20, 0) gives 20. A leg shorter than one unit truncates to zero steps
    // and sends no move, which also avoids the division by zero.
    const int steps = static_cast<int>(std::max(std::fabs(dx), std::fabs(dy)));
    for (int i = 1; i <= steps; ++i) eraser.MouseMove(At(prev->X + dx * i / steps, prev->Y + dy * i / steps, shift));
  }
  return eraser.EndStroke();
}

// Compares the outer box alone; it says nothing about the shape inside, such as rounded or square
// ends.
void ExpectBounds(const TGeoCurve& area, const TRect2D& r, float tol) {
  const TRect2D b = area.GetBounds();
  EXPECT_NEAR(b.Left, r.Left, tol);
  EXPECT_NEAR(b.Top, r.Top, tol);
  EXPECT_NEAR(b.Right, r.Right, tol);
  EXPECT_NEAR(b.Bottom, r.Bottom, tol);
}

TEST(VectorEraser, StrokeBecomesTheBrushAreaAlongIt) {
  const TRef<TVectorEraser> counted = MakeRef<TVectorEraser>();
  TVectorEraser& eraser = *counted;
  eraser.Radius = 2;
  ASSERT_EQ(Stroke(eraser, {{0, 0}, {20, 0}}), kEraserAreaReady);
  ASSERT_TRUE(eraser.EraseArea());
  EXPECT_EQ(eraser.EraseArea()->GetContourCount(), 1);
  // The brush reaches its radius beyond the path on every side: X from 0 - 2 to 20 + 2 and Y from
  // -2 to 2. The round brush gets a looser tolerance than the square one below.
  ExpectBounds(*eraser.EraseArea(), {-2, -2, 22, 2}, 0.1f);
  EXPECT_FALSE(eraser.PaintMode());
  EXPECT_EQ(eraser.Mode(), TVectorEraser::emIdle);

  eraser.RoundBrush = false;
  ASSERT_EQ(Stroke(eraser, {{0, 0}, {20, 0}}, kMouseRight), kEraserAreaReady);
  ExpectBounds(*eraser.EraseArea(), {-2, -2, 22, 2}, 1e-3f);
  // The right button makes the stroke a painting one, and the flag can still be read after the
  // release.
  EXPECT_TRUE(eraser.PaintMode());
}

TEST(VectorEraser, SharpTurnEndsARunBeforeTheRelease) {
  const TRef<TVectorEraser> counted = MakeRef<TVectorEraser>();
  TVectorEraser& eraser = *counted;
  eraser.Radius = 2;
  // The stroke is driven by hand rather than through the helper because the splines have to be
  // looked at before the release.
  eraser.BeginStroke(At(0, 0));
  for (int x = 1; x <= 20; ++x) eraser.MouseMove(At(static_cast<float>(x), 0));
  // A straight run stays pending however long it gets; nothing is turned into splines until the
  // direction breaks or the stroke ends.
  EXPECT_TRUE(eraser.Splines().empty());
  for (int y = 1; y <= 20; ++y) eraser.MouseMove(At(20, static_cast<float>(y)));
  // The right-angle turn flushed the first run as straight splines.
  ASSERT_FALSE(eraser.Splines().empty());
  EXPECT_NEAR(eraser.Splines().front().StartPt.X, 0, 1e-3);
  // The flushed run stops on the horizontal leg, at Y = 0, so the downward points are not part of
  // it. The final bounds reach 22 both ways, which shows that the release adds the second leg.
  EXPECT_NEAR(eraser.Splines().back().EndPt.Y, 0, 1e-3);
  ASSERT_EQ(eraser.EndStroke(), kEraserAreaReady);
  ExpectBounds(*eraser.EraseArea(), {-2, -2, 22, 22}, 0.1f);
}

TEST(VectorEraser, ClickTogglesTheBrushAndShiftDragSizesIt) {
  const TRef<TVectorEraser> counted = MakeRef<TVectorEraser>();
  TVectorEraser& eraser = *counted;
  eraser.BeginStroke(At(5, 5));
  // One unit of travel still counts as a click: the release reports 0, leaves no area and switches
  // the brush from round to square.
  eraser.MouseMove(At(6, 5));
  EXPECT_EQ(eraser.EndStroke(), 0);
  EXPECT_EQ(eraser.EraseArea(), nullptr);
  EXPECT_FALSE(eraser.RoundBrush);

  eraser.BeginStroke(At(5, 5, kMouseLeft | kMouseShift));
  EXPECT_EQ(eraser.Mode(), TVectorEraser::emResize);
  eraser.MouseMove(At(8, 9, kMouseLeft | kMouseShift));
  // The radius follows the distance from the press point: (3, 4) away gives 5. One unit away gives
  // 2 instead of 1, so short distances are not taken as they are.
  EXPECT_FLOAT_EQ(eraser.Radius, 5);
  eraser.MouseMove(At(6, 5, kMouseLeft | kMouseShift));
  EXPECT_FLOAT_EQ(eraser.Radius, 2);
  EXPECT_EQ(eraser.EndStroke(), 0);
  // Ending a resize must not count as a click, or the brush would have turned round again.
  EXPECT_FALSE(eraser.RoundBrush);
}

TEST(SmoothLiner, ClicksPlaceNodesAndTheLineFollows) {
  const TRef<TSmoothLiner> counted = MakeRef<TSmoothLiner>();
  TSmoothLiner& liner = *counted;
  EXPECT_EQ(liner.Curve(), nullptr);
  // Each press and release on an empty spot appends a node, and a release status of 0 keeps the
  // editor running.
  for (TPoint2D p : {TPoint2D{0, 0}, TPoint2D{40, 0}, TPoint2D{80, 40}}) {
    EXPECT_TRUE(liner.MouseDown(At(p.X, p.Y)));
    EXPECT_EQ(liner.MouseUp(At(p.X, p.Y)), 0);
  }
  ASSERT_TRUE(liner.Curve());
  EXPECT_FALSE(liner.Curve()->Closed);
  EXPECT_EQ(liner.Curve()->Color, 0xE0000000u);
  EXPECT_NEAR(liner.Curve()->GetBounds().Right, 80, 1e-3);

  // Dragging a node moves it; dragging a span moves nothing.
  liner.MouseDown(At(80, 40));
  liner.MouseMove(At(80, 60));
  liner.MouseUp(At(80, 60));
  EXPECT_EQ(liner.Segment().Tail->Pt, (TPoint2D{80, 60}));
  const TRect2D before = liner.Curve()->GetBounds();
  // The press height is read from the bounds because the smoothed line need not run at Y = 0
  // between its nodes. Had the drag to -30 moved anything, the bounds compared below would have
  // changed.
  liner.MouseDown(At(20, liner.Curve()->GetBounds().Top));
  liner.MouseMove(At(20, -30));
  liner.MouseUp(At(20, -30));
  EXPECT_EQ(liner.Curve()->GetBounds(), before);
}

TEST(SmoothLiner, RightClicksCornerAndFinishDoubleClicksInsertAndDelete) {
  const TRef<TSmoothLiner> counted = MakeRef<TSmoothLiner>();
  TSmoothLiner& liner = *counted;
  for (TPoint2D p : {TPoint2D{0, 0}, TPoint2D{40, 0}, TPoint2D{80, 0}}) {
    liner.MouseDown(At(p.X, p.Y));
    liner.MouseUp(At(p.X, p.Y));
  }
  // This pointer is kept through the insertion and deletion below, so neither may replace the
  // existing middle node.
  TBSNode* middle = liner.Segment().Head->Next;
  // One unit off the node still hits it. A right press on a node flips its corner flag, so the
  // second press restores the smooth state.
  EXPECT_FALSE(liner.MouseDown(At(41, 1, kMouseRight)));
  EXPECT_TRUE(middle->Corner);
  liner.MouseDown(At(40, 0, kMouseRight));
  EXPECT_FALSE(middle->Corner);

  // The same double click does two things depending on what lies under it: on the span it inserts
  // a node at that point and returns true, and on the node just made it deletes it and returns
  // false. The middle node is then next to the head again.
  EXPECT_TRUE(liner.MouseDown(At(20, 0, kMouseLeft | kMouseDouble)));
  EXPECT_EQ(liner.Segment().Head->Next->Pt, (TPoint2D{20, 0}));
  EXPECT_FALSE(liner.MouseDown(At(20, 0, kMouseLeft | kMouseDouble)));
  EXPECT_EQ(liner.Segment().Head->Next, middle);

  // A right press far from the line touches no node. The press itself returns true, and it is the
  // release that reports the end of editing.
  EXPECT_TRUE(liner.MouseDown(At(40, 100, kMouseRight)));
  EXPECT_EQ(liner.MouseUp(At(40, 100, kMouseRight)), kMouseUpEndEditor);
}

}  // namespace
}  // namespace zn
