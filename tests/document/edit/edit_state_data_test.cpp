/*
 * Runs TEditStateData through short drags with made-up mouse positions, times and scales, and
 * reads its public fields back. The fake mode hands out one fake window that serves as view and
 * snap manager at once, so a test sets a field on the window and sees the effect in the state.
 * BeginDrag comes first in each test, because it takes these services from the mode and sets the
 * point that later UpdateDrag calls measure from.
 */
#include "document/edit/edit_state_data.h"

#include <gtest/gtest.h>

#include "document/edit/edit_fakes.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

class EditState : public ::testing::Test {
 protected:
  TRef<TFakeWindow> window = MakeRef<TFakeWindow>();
  TRef<TFakeMode> mode = MakeRef<TFakeMode>(window.get());
  TEditStateData state;
};

TEST_F(EditState, BeginTakesTheModesServices) {
  state.BeginDrag(mode.get(), Mouse(10, 20, 1000), false);
  EXPECT_EQ(state.ModeID, 4);
  EXPECT_EQ(state.Tolerance, 1.5f);
  EXPECT_FLOAT_EQ(state.SnapRadius, 1 / 1.5f);
  EXPECT_EQ(state.ViewLayer.get(), static_cast<IViewLayer*>(window.get()));
  EXPECT_EQ(state.SnapData, &window->Data);
  EXPECT_EQ(state.StartMouse.X, 10);
  EXPECT_FALSE(state.DragStarted);

  TEditStateData zero;
  // A scale of 0 must give a large finite radius, 2 to the power 31, and not the infinity of a
  // plain 1 / 0.
  zero.BeginDrag(mode.get(), Mouse(0, 0, 0, 0), false);
  EXPECT_EQ(zero.SnapRadius, 2147483648.0f);
}

TEST_F(EditState, DragStartsBeyondTwiceTheTolerance) {
  // With a tolerance of 1.5 the limit is 3, and it is strict: a move of exactly 3.0 starts
  // nothing, while 3.01 does in either direction.
  struct Case {
    float dx;
    bool started;
  } cases[] = {{3.0f, false}, {3.01f, true}, {-3.01f, true}, {0, false}};
  for (const Case& c : cases) {
    TEditStateData s;
    s.BeginDrag(mode.get(), Mouse(10, 20, 1000), false);
    s.UpdateDrag(Mouse(10 + c.dx, 20, 1010), false);
    EXPECT_EQ(s.DragStarted, c.started) << c.dx;
    EXPECT_EQ(s.JustStarted, c.started) << c.dx;
    EXPECT_FLOAT_EQ(s.OffsetX, c.dx);
    s.UpdateDrag(Mouse(10, 20, 1020), false);
    EXPECT_EQ(s.DragStarted, c.started) << "never goes back";
    EXPECT_FALSE(s.JustStarted);
  }
}

TEST_F(EditState, PauseOfThreeHundredMillisecondsSticks) {
  state.BeginDrag(mode.get(), Mouse(0, 0, 1000), false);
  // The gaps between the mouse times are 299, 300 and 1 ms; the last one shows that a short gap
  // doesn't clear Paused again.
  state.UpdateDrag(Mouse(1, 0, 1299), false);
  EXPECT_FALSE(state.Paused);
  state.UpdateDrag(Mouse(2, 0, 1599), false);
  EXPECT_TRUE(state.Paused);
  state.UpdateDrag(Mouse(3, 0, 1600), false);
  EXPECT_TRUE(state.Paused);
}

TEST_F(EditState, SnapShiftMovesTheOffsetEvenWithoutASnap) {
  state.BeginDrag(mode.get(), Mouse(0, 0, 0), false);
  window->Shift = {0.5f, -0.25f};
  state.UpdateDrag(Mouse(10, 10, 5), true);
  EXPECT_FLOAT_EQ(state.OffsetX, 10.5f);
  EXPECT_FLOAT_EQ(state.OffsetY, 9.75f);
  EXPECT_FLOAT_EQ(window->Radius, 1 / 1.5f);
  EXPECT_FALSE(state.SnapRect({0, 0, 1, 1}, TSnapEdges{seLeft}));
  window->Snaps = true;
  EXPECT_TRUE(state.SnapPoint({0, 0}));

  // The start point is moved by the snap shift; the offset keeps it.
  TEditStateData snapped;
  snapped.BeginDrag(mode.get(), Mouse(4, 4, 0), true);
  EXPECT_EQ(snapped.StartMouse.X, 4.5f);
  EXPECT_EQ(snapped.StartMouse.Y, 3.75f);
}

TEST_F(EditState, FeedbackLayerFadesInUnlessPaused) {
  state.BeginDrag(mode.get(), Mouse(0, 0, 0), false);
  // A rectangle without width gets no layer at all.
  EXPECT_EQ(state.CreateRepoLayer({10, 10, 10, 20}, 404, MillimetreWorkSpace()), nullptr);
  auto layer = state.CreateRepoLayer({10, 10, 110, 60}, 404, MillimetreWorkSpace());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->LayerID, 404);
  EXPECT_EQ(layer->Level, kLayerOnScreen);
  // The bounds are the window's 400 by 300 client area grown by 8 on each side, not the rectangle
  // passed in.
  EXPECT_EQ(layer->Bounds, (TRect{-8, -8, 408, 308}));
  EXPECT_TRUE(layer->Fading);
  EXPECT_EQ(layer->FadeDelay, 300);
  state.Paused = true;
  EXPECT_FALSE(state.CreateRepoLayer({10, 10, 110, 60}, 404, MillimetreWorkSpace())->Fading);
}

}  // namespace
}  // namespace zn
