/*
 * Checks the state behind the cut preview: undo and redo, the current colour and tile, the layout,
 * and the matrices that bring the job onto the screen. A change is bracketed by a begin and an end
 * call, which keep a snapshot for undo, and the end call can also refit the view. The layout is
 * computed on demand and marked invalid when the selection changes. The last test attaches a real
 * widget, which passes its size to the viewer and paints from it.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "cut_job_fixtures.h"
#include "output/cutting/cut_group_view.h"
#include "output/cutting/cut_group_viewer.h"

namespace zn {
namespace {

using test::MakeJob;

struct TChangeCounter {
  int32_t Count = 0;
  void Changed(TCutGroupViewer*) { ++Count; }
};

class CutGroupViewerTest : public testing::Test {
 protected:
  // A 1200 wide rectangle on 585 wide media gives three tiles, so tile indexes 0 to 2 are usable.
  // The view size is chosen so that fitting leaves a round 200 x 100 for the picture.
  void SetUp() override {
    Viewer.SetManager(MakeJob({{{0, 0, 1200, 300}}}, 1));
    Viewer.SetColorIndex(0);
    Viewer.ViewWidth = 356;
    Viewer.ViewHeight = 256;
  }
  void ChangeCopies(int32_t N) {
    Viewer.BeginChange();
    Viewer.CurrentGroup()->SetCopies(N);
    Viewer.EndChange(false);
  }
  int32_t Copies() { return Viewer.CurrentGroup()->Copies; }

  TCutGroupViewer Viewer;
};

TEST_F(CutGroupViewerTest, KeepsThreeUndoStepsAndRedoesInOrder) {
  TChangeCounter Counter;
  Viewer.OnChange = TCutViewerEvent::Bind<&TChangeCounter::Changed>(&Counter);
  // Four changes take the copies to 5, but only three steps are kept, so the step back to the
  // first state is dropped. Three undos therefore end at 2, not at the starting value.
  for (int32_t N = 2; N <= 5; ++N) ChangeCopies(N);
  EXPECT_EQ(Viewer.UndoList.size(), 3u);
  EXPECT_EQ(Counter.Count, 4);
  for (int32_t I = 0; I < 3; ++I) EXPECT_TRUE(Viewer.Undo());
  EXPECT_EQ(Copies(), 2);
  EXPECT_FALSE(Viewer.Undo());
  EXPECT_TRUE(Viewer.Redo());
  EXPECT_EQ(Copies(), 3);
  EXPECT_EQ(Viewer.RedoList.size(), 2u);
  // Four changes, three undos and one redo make 8. The undo that returned false did not raise the
  // event.
  EXPECT_EQ(Counter.Count, 8);
}

TEST_F(CutGroupViewerTest, AChangeAfterUndoEmptiesRedo) {
  ChangeCopies(2);
  ChangeCopies(3);
  ASSERT_TRUE(Viewer.Undo());
  ASSERT_EQ(Viewer.RedoList.size(), 1u);
  // A new change starts a new line of history, so the step that was waiting in the redo list must
  // go.
  ChangeCopies(7);
  EXPECT_TRUE(Viewer.RedoList.empty());
  EXPECT_FALSE(Viewer.Redo());
  EXPECT_EQ(Copies(), 7);
}

TEST_F(CutGroupViewerTest, CancelledChangeLeavesNoUndoStep) {
  Viewer.BeginChange();
  Viewer.CurrentGroup()->SetCopies(9);
  // Cancelling discards the snapshot, so the end call that follows has nothing to put on the undo
  // list.
  Viewer.CancelChange();
  Viewer.EndChange(false);
  EXPECT_TRUE(Viewer.UndoList.empty());
}

TEST_F(CutGroupViewerTest, UndoRestoresTheSelectionOfItsState) {
  Viewer.SetTileIndex(2);
  ChangeCopies(2);
  // Undo returns to tile 2, which was current when the change began. Redo returns to tile 1, which
  // was current when undo was called, so both lists carry the selection with the state.
  Viewer.SetTileIndex(1);
  ASSERT_TRUE(Viewer.Undo());
  EXPECT_EQ(Viewer.TileIndex, 2);
  ASSERT_TRUE(Viewer.Redo());
  EXPECT_EQ(Viewer.TileIndex, 1);
}

TEST_F(CutGroupViewerTest, RefitAfterAChangeFitsTheViewBounds) {
  Viewer.BeginChange();
  Viewer.EndChange(true);
  const TRect2D R = Viewer.GetViewBounds();
  // The half turn swaps the corners on screen, so the left edge has the larger X and the
  // differences below are taken as A minus B.
  const TPoint2D A = AffineTransformPt(Viewer.ViewMatrix, {R.Left, R.Top});
  const TPoint2D B = AffineTransformPt(Viewer.ViewMatrix, {R.Right, R.Bottom});
  // Turned by the half turn, the picture fills the width left by the rulers.
  EXPECT_NEAR(A.X - B.X, 356 - 156, 1e-2);
  EXPECT_LE(A.Y - B.Y, 256 - 156 + 1e-2);
}

TEST(CutGroupViewer, WithoutManagerNothingChanges) {
  TCutGroupViewer Viewer;
  // Without a manager there is nothing to copy, so no snapshot is made and the end call must cope
  // with its absence.
  Viewer.BeginChange();
  EXPECT_EQ(Viewer.Snapshot, nullptr);
  Viewer.EndChange(true);
  EXPECT_FALSE(Viewer.Undo());
  EXPECT_FALSE(Viewer.Redo());
  EXPECT_EQ(Viewer.CurrentGroup(), nullptr);
  EXPECT_FALSE(Viewer.UpdateLayout());
}

TEST_F(CutGroupViewerTest, TileIndexBeyondTheGroupShowsTileZero) {
  Viewer.SetTileIndex(99);
  EXPECT_EQ(Viewer.LayoutValid, 0);
  // Asking for the tile is what corrects the index: 99 falls back to tile 0 and TileIndex is
  // rewritten. A colour index beyond the groups is not replaced by another group and gives null.
  EXPECT_EQ(Viewer.CurrentTile(), Viewer.CurrentGroup()->GetTile(0));
  EXPECT_EQ(Viewer.TileIndex, 0);
  EXPECT_TRUE(Viewer.UpdateLayout());
  EXPECT_EQ(Viewer.TileRect, Viewer.CurrentGroup()->GetTile(0)->TileRect);
  Viewer.SetColorIndex(4);
  EXPECT_EQ(Viewer.CurrentTile(), nullptr);
  EXPECT_FALSE(Viewer.UpdateLayout());
}

TEST_F(CutGroupViewerTest, LayoutOfTileViewAndArrangeMode) {
  ASSERT_TRUE(Viewer.UpdateLayout());
  EXPECT_EQ(Viewer.MediaWidth, 585);
  EXPECT_EQ(Viewer.TileRect, (TRect2D{0, 0, 585, 300}));
  EXPECT_EQ(Viewer.MediaLength, 300);
  EXPECT_EQ(Viewer.ClipRect, (TRect2D{0, 0, 585, 300}));
  // The bounds add margins in proportion to E = 615 around the tile: 123 on the left, 79.95 on the
  // right and 76.875 at the bottom.
  const float E = 585 + 30;
  EXPECT_EQ(Viewer.GetViewBounds(), (TRect2D{-0.2f * E, 0, 585 + 0.13f * E, 300 + 0.125f * E}));
  Viewer.SetArrangeMode(true);
  ASSERT_TRUE(Viewer.UpdateLayout());
  EXPECT_EQ(Viewer.TileRect, (TRect2D{0, 0, 1200, 300}));
  // In arrange mode the media is as wide as the three overlapping cells together: 10 + 3 * 575 =
  // 1735, while the tile rectangle is the whole uncut job.
  EXPECT_EQ(Viewer.MediaWidth, 10 + 3 * 575);
  EXPECT_EQ(Viewer.MediaLength, 300);
  EXPECT_EQ(Viewer.GetViewBounds(), (TRect2D{0, 0, 1735, 300}));
}

TEST_F(CutGroupViewerTest, ZoomPlacesThePictureAndEndsWithTheHalfTurn) {
  struct Case {
    TRect2D R;
    bool Fit, Arrange;
    TPoint2D TopLeftOnScreen;
  };
  // 356 x 256 view: fitting leaves 200 x 100 for a 100 x 50 rectangle
  // (scale 2, picture at 74 + 20 in arrange mode), the plain zoom 336 x 236
  // (scale 3.36, picture at 10 + 10 and 44 + 10); the half turn then maps
  // (x, y) to (356 - x, 256 - y).
  const Case Cases[] = {
      {{0, 0, 100, 50}, true, false, {356 - 74, 256 - 74}},
      {{0, 0, 100, 50}, true, true, {356 - 94, 256 - 74}},
      {{0, 0, 100, 50}, false, false, {356 - 20, 256 - 54}},
      {{0, 0, 0, 50}, true, false, {356, 256}},
  };
  // The last case has no width to derive a scale from. The matrix is then the half turn alone,
  // which sends (0, 0) to (356, 256).
  for (const Case& C : Cases) {
    Viewer.SetArrangeMode(C.Arrange);
    Viewer.ZoomToRect(C.R, C.Fit);
    const TPoint2D P = AffineTransformPt(Viewer.ViewMatrix, {C.R.Left, C.R.Top});
    EXPECT_NEAR(P.X, C.TopLeftOnScreen.X, 1e-3) << C.R.Right << " fit " << C.Fit;
    EXPECT_NEAR(P.Y, C.TopLeftOnScreen.Y, 1e-3) << C.R.Right << " fit " << C.Fit;
  }
}

TEST_F(CutGroupViewerTest, ViewRotationTurnsAboutTheViewCentre) {
  // The rotation is added to the matrix already there, so the tests start from identity to see the
  // turn by itself.
  Viewer.ViewMatrix = {};
  Viewer.ApplyViewRotation();
  EXPECT_EQ(AffineTransformPt(Viewer.ViewMatrix, {0, 0}), (TPoint2D{356, 256}));
  EXPECT_EQ(AffineTransformPt(Viewer.ViewMatrix, {356, 0}), (TPoint2D{0, 256}));
  Viewer.SideView = 1;
  Viewer.ViewMatrix = {};
  Viewer.ApplyViewRotation();
  // A further quarter turn about (178, 128).
  EXPECT_EQ(AffineTransformPt(Viewer.ViewMatrix, {0, 0}), (TPoint2D{178 - 128, 128 + 178}));
  EXPECT_EQ(AffineTransformPt(Viewer.ViewMatrix, {178, 128}), (TPoint2D{178, 128}));
}

TEST_F(CutGroupViewerTest, ScreenMatrixFollowsJobTileAndView) {
  Viewer.SetTileIndex(1);
  ASSERT_TRUE(Viewer.UpdateLayout());
  Viewer.ZoomToRect(Viewer.GetViewBounds(), true);
  // A point inside the second cell, which covers 575 to 1160. The screen matrix must equal the
  // job, tile and view matrices applied in that order.
  const TPoint2D PageJob{700, 100};
  const TPoint2D Tile = AffineTransformPt(Viewer.CurrentTile()->TileMatrix, AffineTransformPt(Viewer.JobMatrix, PageJob));
  const TPoint2D Want = AffineTransformPt(Viewer.ViewMatrix, Tile);
  const TPoint2D Got = AffineTransformPt(Viewer.ScreenMatrix, PageJob);
  EXPECT_NEAR(Got.X, Want.X, 1e-3);
  EXPECT_NEAR(Got.Y, Want.Y, 1e-3);
}

template <class Pred>
int32_t CountPixels(const QImage& Image, Pred Test) {
  int32_t Count = 0;
  for (int32_t Y = 0; Y < Image.height(); ++Y)
    for (int32_t X = 0; X < Image.width(); ++X) Count += Test(Image.pixel(X, Y));
  return Count;
}
bool IsWhite(QRgb C) { return C == qRgb(255, 255, 255); }
bool IsDark(QRgb C) { return qGray(C) < 128; }

TEST_F(CutGroupViewerTest, ViewPaintsMediaAndCutLinesAndFollowsItsSize) {
  TCutGroupView View;
  View.resize(400, 300);
  View.show();
  // Attaching the viewer hands it the widget's size and brings its layout up to date at once,
  // before anything is painted.
  View.SetViewer(&Viewer);
  EXPECT_EQ(Viewer.ViewWidth, 400);
  EXPECT_EQ(Viewer.ViewHeight, 300);
  EXPECT_EQ(Viewer.LayoutValid, 1);
  const QImage Tile = View.grab().toImage();
  EXPECT_GT(CountPixels(Tile, IsWhite), 1000);
  EXPECT_GT(CountPixels(Tile, IsDark), 50);

  Viewer.SetArrangeMode(true);
  View.resize(500, 300);
  EXPECT_EQ(Viewer.ViewWidth, 500);
  EXPECT_NE(View.grab().toImage(), Tile);

  // Detaching clears the viewer's change event, so that the viewer no longer calls into a widget
  // that has let it go. The widget then paints no media at all.
  View.SetViewer(nullptr);
  EXPECT_FALSE(Viewer.OnChange);
  EXPECT_EQ(CountPixels(View.grab().toImage(), IsWhite), 0);
}

}  // namespace
}  // namespace zn
