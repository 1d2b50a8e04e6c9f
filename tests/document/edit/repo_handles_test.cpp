/*
 * Checks the handle images, the pixel positions of the handles and the overlay layers that show
 * them. The strip from MakeRepoDots is cut up and examined pixel by pixel, while the frame tests
 * pass a scale and offset matrix as the view and compare device coordinates. ShowLayers gives its
 * layers to a view that stores them by id, where they can be read until HideLayers withdraws them.
 */
#include <gtest/gtest.h>

#include <climits>

#include "document/edit/repo_dots.h"
#include "document/edit/repo_layer.h"
#include "drawing/mouse_client_test_support.h"

namespace zn {
namespace {

// A view that only keeps the layers handed to it.
TRef<mouse_test::TFakeView> LayerSink() { return MakeRef<mouse_test::TFakeView>(nullptr, TRect{}); }

TEST(RepoDots, NineWhiteShapesOnBlack) {
  const QImage strip = MakeRepoDots();
  EXPECT_EQ(strip.size(), QSize(288, 32));
  const auto images = CutRepoDots(strip);
  for (size_t i = 0; i < images.size(); ++i) {
    int white = 0;
    for (int y = 0; y < kRepoDotSize; ++y)
      for (int x = 0; x < kRepoDotSize; ++x) {
        const QRgb c = images[i].pixel(x, y);
        EXPECT_EQ(qAlpha(c), 255);
        white += qRed(c) > 127;
      }
    EXPECT_GT(white, 10) << i;
    EXPECT_EQ(images[i].pixel(0, 0), 0xFF000000u) << i;
    // Comparing with the earlier images only still covers each pair once.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(images[i], images[j]) << i << " " << j;
  }
}

TEST(RepoHandles, PixelsFollowTheViewAndInactiveFramesHaveNone) {
  const auto view = TMatrixObj::CreateScaleOffset(2, 2, 10, 0);
  TRepoLayer frame;
  EXPECT_EQ(frame.GetHandlePixel(*view, kHandleTopLeft), (TPoint{INT_MAX, INT_MAX}));
  frame.SetBounds({0, 0, 100, 50});
  // The view maps the corner (0, 0) to (10, 0), and the handle's distance of 11 is taken off
  // afterwards in pixels, unscaled. In the same way the top right corner lands on (210, 0) and the
  // rotate handle 24 pixels further out.
  EXPECT_EQ(frame.GetHandlePixel(*view, kHandleTopLeft), (TPoint{-1, -11}));
  EXPECT_EQ(frame.GetHandlePixel(*view, kHandleRotate), (TPoint{234, -24}));
}

TEST(RepoHandles, LayersOfEachModeAreShownAndWithdrawn) {
  const auto view = TMatrixObj::CreateScaleOffset(1, 1, 0, 0);
  auto sink = LayerSink();
  TRepoLayer frame;
  frame.SetBounds({0, 0, 100, 50});

  frame.ShowLayers(*view, true, *sink);
  EXPECT_TRUE(frame.LayersShown);
  ASSERT_EQ(sink->Layers.size(), 1u);
  const TLayerObject* handles = sink->Layers[kRepoHandleLayerID].get();
  EXPECT_EQ(handles->Level, kLayerInBase);
  EXPECT_EQ(handles->Bounds, (TRect{-58, -58, 158, 108}));
  EXPECT_TRUE(handles->Fading);
  EXPECT_EQ(handles->FadeDelay, kRepoFadeDelay);
  frame.HideLayers(*sink);
  EXPECT_FALSE(frame.LayersShown);
  EXPECT_TRUE(sink->Layers.empty());

  frame.SetMode(1);
  frame.ShowLayers(*view, false, *sink);
  ASSERT_EQ(sink->Layers.size(), 2u);
  // The margin around the frame is 28 here against 58 in mode 0. The origin layer uses the same 28
  // around the origin (50, 25).
  EXPECT_EQ(sink->Layers[kRepoHandleLayerID]->Bounds, (TRect{-28, -28, 128, 78}));
  EXPECT_FALSE(sink->Layers[kRepoHandleLayerID]->Fading);
  EXPECT_EQ(sink->Layers[kRepoOriginLayerID]->Bounds, (TRect{22, -3, 78, 53}));
  frame.HideLayers(*sink);
  EXPECT_TRUE(sink->Layers.empty());
}

}  // namespace
}  // namespace zn
