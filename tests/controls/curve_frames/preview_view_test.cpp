/*
 * Checks how page coordinates are mapped to view pixels, first on the bare view and then through a
 * frame's commands. The view fits its content until a zoom marks it as manual; from then on
 * rendering leaves the mapping alone and dragging may pan it. Zoom All clears that mark and brings
 * the automatic fit back. The last test follows the view mode and the closing result from the
 * frame to its host.
 */
#include "controls/curve_frames/preview_view.h"

#include <gtest/gtest.h>

#include "controls/curve_frames/outline_contour_frame.h"
#include "controls/curve_frames/curve_frame_fixture.h"
#include "foundation/data/data_values.h"

namespace zn::test {
namespace {

TPoint2D Map(const TPreviewView& v, float x, float y) { return AffineTransformPt(v.ViewAffine, {x, y}); }

TEST(PreviewView, FitCentresTheContentWithAFortyPixelMargin) {
  TPreviewView view;
  view.ContentBounds = {100, 50, 300, 150};  // 200 x 100 mm
  // Forty pixels on each side leave 400 by 200 for 200 by 100 mm, so the scale is 2 and both
  // directions fill their space.
  view.FitView(480, 280);
  const TPoint2D topLeft = Map(view, 100, 50), bottomRight = Map(view, 300, 150);
  EXPECT_FLOAT_EQ(topLeft.X, 40);
  EXPECT_FLOAT_EQ(topLeft.Y, 40);
  EXPECT_FLOAT_EQ(bottomRight.X, 440);
  EXPECT_FLOAT_EQ(bottomRight.Y, 240);
  // The narrower side is centred.
  view.FitView(480, 480);
  // Width still limits the scale to 2, so the content is 200 pixels high and starts at (480 - 200)
  // / 2 = 140.
  EXPECT_FLOAT_EQ(Map(view, 100, 50).Y, 140);
}

TEST(PreviewView, FitLeavesTheViewWhenItCannotFit) {
  // The views have no width, exactly none left after the margins (80 - 80), or less than none (60
  // - 80). The contents are empty in one direction or have their edges reversed.
  struct TCase {
    TRect2D Content;
    int32_t W, H;
  } cases[] = {{{0, 0, 10, 10}, 0, 100},  {{0, 0, 10, 10}, 80, 200}, {{0, 0, 10, 10}, 200, 60},
               {{0, 0, 0, 10}, 200, 200}, {{5, 5, 0, 0}, 200, 200},   {{0, 0, 10, 0}, 200, 200}};
  for (const TCase& c : cases) {
    TPreviewView view;
    // An offset and scale that a fit would not produce by chance, so overwriting them would show.
    view.ViewAffine = {3, 4, 2, 0, 0, 2};
    const TAffineMatrix before = view.ViewAffine;
    view.ContentBounds = c.Content;
    view.FitView(c.W, c.H);
    EXPECT_EQ(view.ViewAffine, before) << c.W << " x " << c.H;
  }
}

TEST(PreviewView, ZoomScalesAboutTheTopLeftCornerAndZoomingBackRestores) {
  TPreviewView view;
  view.ViewAffine = {40, 40, 2, 0, 0, 2};
  view.Zoom(1.1f);
  // The offset is scaled along with the content: 10 maps to 40 + 20 = 60, then to 66. Only the
  // view's corner at 0, 0 stays put.
  EXPECT_NEAR(Map(view, 10, 0).X, (40 + 20) * 1.1f, 1e-4f);
  view.Zoom(1.1f);
  // 0.9090909 is 1 / 1.1, so two steps out undo two steps in, offset included.
  view.Zoom(0.9090909f);
  view.Zoom(0.9090909f);
  EXPECT_NEAR(view.ViewAffine.M11, 2, 1e-5f);
  EXPECT_NEAR(view.ViewAffine.DX, 40, 1e-4f);
}

class PreviewFrameCommands : public CurveFrameFixture {};

TEST_F(PreviewFrameCommands, ZoomStopsTheAutomaticFitUntilZoomAll) {
  AddRects({{0, 0, 200, 100}});
  Select({page->GetChildObj(0)});
  auto* frame = MakeFrame<TOutlineContourFrame>();
  frame->HandleCommand(EditorCommand(kEditorZoomAll));
  const TAffineMatrix fitted = frame->View().ViewAffine;
  EXPECT_FALSE(frame->View().ManualView);
  EXPECT_FLOAT_EQ(AffineTransformPt(fitted, {0, 0}).X, 40);
  for (int32_t id : {kEditorZoomIn, kEditorZoomIn, kEditorZoomOut, kEditorZoomOut})
    frame->HandleCommand(EditorCommand(id));
  // Two steps in and two out restore the scale, but the view stays manual: the mark depends on
  // having zoomed, not on the result.
  EXPECT_TRUE(frame->View().ManualView);
  EXPECT_NEAR(frame->View().ViewAffine.M11, fitted.M11, 1e-5f);
  // A resized view no longer refits.
  TBitmap32 bigger(960, 560);
  frame->RenderView(bigger, kAfterView);
  EXPECT_NEAR(frame->View().ViewAffine.M11, fitted.M11, 1e-5f);
  frame->HandleCommand(EditorCommand(kEditorZoomAll));
  EXPECT_FALSE(frame->View().ManualView);
  frame->RenderView(bigger, kAfterView);
  // The larger view leaves 880 pixels for a width of 200, which allows a scale of 4.4.
  EXPECT_GT(frame->View().ViewAffine.M11, fitted.M11 * 1.9f);
}

TEST_F(PreviewFrameCommands, DraggingPansOnlyAfterAZoom) {
  AddRects({{0, 0, 200, 100}});
  Select({page->GetChildObj(0)});
  auto* frame = MakeFrame<TOutlineContourFrame>();
  frame->HandleCommand(EditorCommand(kEditorZoomAll));
  auto mouse = [&](TEditorMouseKind kind, float x, float y) {
    TEditorCommand command = EditorCommand(kEditorMouse);
    command.Mouse = kind;
    command.Pos = {x, y};
    frame->HandleCommand(command);
  };
  // The view is still fitted here, so the drag only reports its position in the status text, and
  // the release clears that text.
  const TAffineMatrix before = frame->View().ViewAffine;
  mouse(TEditorMouseKind::Press, 10, 10);
  mouse(TEditorMouseKind::Move, 30.4f, 15);
  EXPECT_EQ(host.Status, "(MD) Mouse Moving : 30 , 15");
  EXPECT_EQ(frame->View().ViewAffine, before);
  mouse(TEditorMouseKind::Release, 30, 15);
  EXPECT_EQ(host.Status, "");

  frame->HandleCommand(EditorCommand(kEditorZoomIn));
  const TAffineMatrix zoomed = frame->View().ViewAffine;
  mouse(TEditorMouseKind::Press, 10, 10);
  mouse(TEditorMouseKind::Move, 30.4f, 14.6f);
  // The pointer is rounded to whole pixels before the pan is measured: 30.4 counts as 30 and 14.6
  // as 15, giving 20 and 5 from the press at 10, 10.
  EXPECT_FLOAT_EQ(frame->View().ViewAffine.DX, zoomed.DX + 20);
  EXPECT_FLOAT_EQ(frame->View().ViewAffine.DY, zoomed.DY + 5);
  // Moves without a pressed button do nothing.
  mouse(TEditorMouseKind::Release, 30, 15);
  mouse(TEditorMouseKind::Move, 90, 90);
  EXPECT_FLOAT_EQ(frame->View().ViewAffine.DX, zoomed.DX + 20);
}

TEST_F(PreviewFrameCommands, ViewModeAndAcceptGoThroughTheHost) {
  AddRects({{0, 0, 20, 20}});
  Select({page->GetChildObj(0)});
  auto* frame = MakeFrame<TOutlineContourFrame>();
  // Before an outline exists this id yields null, which is also the state in which Accept closes
  // with 2.
  EXPECT_EQ(frame->GetData(kFrameIdHasResult), nullptr);
  frame->HandleCommand(EditorCommand(kEditorViewMode, 1));
  EXPECT_EQ(host.ViewMode, 1);
  int32_t mode = -1;
  ASSERT_TRUE(frame->GetData(kFrameIdViewMode)->GetInt(mode));
  EXPECT_EQ(mode, 1);
  // Accept before any outline was built closes as Cancel.
  frame->HandleCommand(EditorCommand(kEditorAccept));
  EXPECT_EQ(host.Closed, 2);
  ASSERT_TRUE(frame->SetData(TDataFloat(kOutlineAbsolute, 1.0f)));
  ASSERT_NE(frame->GetData(kFrameIdHasResult), nullptr);
  frame->HandleCommand(EditorCommand(kEditorAccept));
  // The host only records the result, so the same frame can go on to be accepted and cancelled: 1
  // means accepted with an outline, 2 means cancelled.
  EXPECT_EQ(host.Closed, 1);
  frame->HandleCommand(EditorCommand(kEditorCancel));
  EXPECT_EQ(host.Closed, 2);
}

}  // namespace
}  // namespace zn::test
