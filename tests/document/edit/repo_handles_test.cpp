#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "document/edit/repo_dots.h"
#include "document/edit/repo_layer.h"
#include "drawing/view/view_layer.h"

namespace zn {
namespace {

// A view that only keeps the layers handed to it.
class TLayerSink final : public TInterfacedObj, public IViewLayer {
 public:
  void SetCursor(int16_t) override {}
  void ZoomToDocRect(const TRect2D&) override {}
  void SetStatusText(const std::string&, int32_t) override {}
  TRef<IMatrix> GetMatrix() override { return nullptr; }
  TRect2D GetVisibleRect() override { return {}; }
  TRect GetClientRect() override { return {}; }
  void FlushPainting() override {}
  void ScrollIntoView(const TRect2D&) override {}
  void InvalidateDocRect(const TRect2D&, TDrawQualitys) override {}
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void SetLayer(int32_t id, std::unique_ptr<TLayerObject> layer) override {
    if (layer)
      Layers[id] = std::move(layer);
    else
      Layers.erase(id);
  }
  void MergeLayer(int32_t, bool, bool) override {}
  TCanvas* BeginDirectPaint() override { return nullptr; }
  void EndDirectPaint(bool) override {}
  void SetDirectPaintRect(const TRect&) override {}
  std::map<int32_t, std::unique_ptr<TLayerObject>> Layers;
};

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
    for (size_t j = 0; j < i; ++j) EXPECT_NE(images[i], images[j]) << i << " " << j;
  }
}

TEST(RepoHandles, PixelsFollowTheViewAndInactiveFramesHaveNone) {
  const auto view = TMatrixObj::CreateScaleOffset(2, 2, 10, 0);
  TRepoLayer frame;
  EXPECT_EQ(frame.GetHandlePixel(*view, kHandleTopLeft), (TPoint{INT_MAX, INT_MAX}));
  frame.SetBounds({0, 0, 100, 50});
  EXPECT_EQ(frame.GetHandlePixel(*view, kHandleTopLeft), (TPoint{-1, -11}));
  EXPECT_EQ(frame.GetHandlePixel(*view, kHandleRotate), (TPoint{234, -24}));
}

TEST(RepoHandles, LayersOfEachModeAreShownAndWithdrawn) {
  const auto view = TMatrixObj::CreateScaleOffset(1, 1, 0, 0);
  auto sink = MakeRef<TLayerSink>();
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
  EXPECT_EQ(sink->Layers[kRepoHandleLayerID]->Bounds, (TRect{-28, -28, 128, 78}));
  EXPECT_FALSE(sink->Layers[kRepoHandleLayerID]->Fading);
  EXPECT_EQ(sink->Layers[kRepoOriginLayerID]->Bounds, (TRect{22, -3, 78, 53}));
  frame.HideLayers(*sink);
  EXPECT_TRUE(sink->Layers.empty());
}

}  // namespace
}  // namespace zn
