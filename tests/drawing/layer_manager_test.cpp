/*
 * Drives the layer manager and checks two results: the pixels of Base and Screen(), and the
 * rectangles a recording paint box was told to show. Level-1 layers are painted into Base, levels
 * 2 and 3 are composed over it into the screen image, and on-screen layers are drawn by
 * PaintScreen. Between BeginUpdate and EndUpdate, changed areas gather in Updates and are shown
 * when the outermost bracket closes. SetLayer hands a layer's ownership to the manager, which
 * frees it on replacement or removal. The highlight switch is static, so managers share it.
 */
#include "drawing/overlay/layer_manager.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "drawing/overlay/canvas_ex.h"
#include "foundation/assertion.h"
#include "layer_test_support.h"

namespace zn {
namespace {

using layer_test::TManualClock;
using layer_test::TRecordingBox;

constexpr TColor32 kManagerWhite = 0xFFFFFFFF;

// A level-2/3 layer that reports when it is freed.
class TTrackedLayer final : public TLayerObject {
 public:
  TTrackedLayer(uint8_t level, const TRect& bounds, bool* freed) : TLayerObject(0, level), freed_(freed) {
    Bounds = bounds;
  }
  ~TTrackedLayer() override { *freed_ = true; }

 private:
  bool* freed_;
};

// An alpha layer showing an opaque or half-transparent colour over Bounds.
TAlphaLayer* ColourLayer(uint8_t level, const TRect& r, TColor32 color, bool invert = false) {
  auto pixels = std::make_unique<TBitmap32>(r.Right - r.Left, r.Bottom - r.Top);
  pixels->Clear(color);
  // Returned raw because SetLayer takes it over; the pixels are already held by the layer through
  // the shared bitmap.
  auto* layer = new TAlphaLayer(0, level);
  layer->SetBitmap(MakeRef<TSharedBM32>(std::move(pixels)), r);
  // With Invert an opaque colour is xor-ed into what lies below: green on white gives magenta, and
  // the same paint again takes it out.
  layer->Invert = invert;
  return layer;
}

struct LayerManagerTest : ::testing::Test {
  // The highlight outlives a manager, so it is cleared before and after a test to keep one test
  // from lightening the next.
  LayerManagerTest() {
    TLayerManager::SetHighlight(false);
    manager.SetSize(100, 80, false);
    manager.SetPaintBox(&box);
  }
  ~LayerManagerTest() override { TLayerManager::SetHighlight(false); }

  // Empties the record while returning it, so a comparison covers just what was shown since the
  // last call.
  std::vector<TRect> TakeShown() { return std::exchange(box.shown, {}); }

  // Declared before manager, which keeps a pointer to it, so that it is destroyed after the
  // manager.
  TRecordingBox box{100, 80};
  TLayerManager manager;
};

TEST_F(LayerManagerTest, ReplacingALayerByItselfRepaintsItWithoutFreeingIt) {
  bool freed = false;
  auto* layer = new TTrackedLayer(2, {10, 10, 20, 20}, &freed);
  manager.SetLayer(5, layer, true);
  EXPECT_EQ(layer->LayerID, 5);
  EXPECT_EQ(TakeShown(), (std::vector<TRect>{{10, 10, 20, 20}}));
  // The old and the new layer are the same pointer; freeing the old one first would leave the
  // manager with a dead layer.
  manager.SetLayer(5, layer, true);
  EXPECT_FALSE(freed);
  EXPECT_EQ(manager.GetLayer(5), layer);
  EXPECT_EQ(TakeShown(), (std::vector<TRect>{{10, 10, 20, 20}}));
  manager.SetLayer(5, nullptr, true);
  EXPECT_TRUE(freed);
  EXPECT_EQ(manager.GetLayer(5), nullptr);

  // A level-1 layer in the base comes out and goes in again.
  manager.SetLayer(6, ColourLayer(1, {0, 0, 4, 4}, 0xFF00FF00, true), true);
  EXPECT_EQ(manager.Base.Pixel(1, 1), 0xFFFF00FFu);
  // Xor twice would give white, so magenta here proves that the layer was taken out of Base before
  // it was painted in again.
  manager.SetLayer(6, manager.GetLayer(6), true);
  EXPECT_EQ(manager.Base.Pixel(1, 1), 0xFFFF00FFu);
  manager.SetLayer(6, nullptr, false);
  EXPECT_EQ(manager.Base.Pixel(1, 1), kManagerWhite);
}

TEST_F(LayerManagerTest, LayerWithAnEmptyRectangleInvalidatesNothing) {
  bool freed = false;
  manager.SetLayer(6, new TTrackedLayer(2, {}, &freed), true);
  manager.SetLayer(6, nullptr, true);
  EXPECT_TRUE(freed);
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(LayerManagerTest, OnScreenLayerSetInsideABracketIsShownWhenItCloses) {
  manager.BeginUpdate();
  manager.BeginUpdate();
  auto* layer = new TVectorLayer(0, kLayerOnScreen);
  layer->Bounds = {30, 30, 40, 40};
  manager.SetLayer(7, layer, true);
  manager.EndUpdate();
  EXPECT_TRUE(box.shown.empty());
  manager.EndUpdate();
  EXPECT_EQ(TakeShown(), (std::vector<TRect>{{30, 30, 40, 40}}));
  // Outside a bracket it is shown at once, and again when it goes.
  manager.SetLayer(7, nullptr, true);
  EXPECT_EQ(TakeShown(), (std::vector<TRect>{{30, 30, 40, 40}}));
  manager.EndUpdate();  // unbalanced: the count stays at 0
  EXPECT_EQ(manager.UpdateCount, 0);
}

TEST_F(LayerManagerTest, MovedLayerRepaintsFarApartPlacesSeparatelyAndNearOnesAsTheirUnion) {
  bool freed = false;
  manager.SetLayer(8, new TTrackedLayer(3, {0, 0, 10, 10}, &freed), false);
  manager.SetLayer(8, new TTrackedLayer(3, {50, 50, 60, 60}, &freed), true);
  EXPECT_TRUE(freed);
  // One rectangle around both places would cover 60 x 60 = 3600 pixels for 200 changed ones, so
  // they stay apart. After the move by 2 below, the union is 12 x 10 = 120 pixels, less than the
  // two squares together.
  EXPECT_EQ(TakeShown(), (std::vector<TRect>{{0, 0, 10, 10}, {50, 50, 60, 60}}));
  manager.SetLayer(8, new TTrackedLayer(3, {52, 50, 62, 60}, &freed), true);
  EXPECT_EQ(TakeShown(), (std::vector<TRect>{{50, 50, 62, 60}}));
  // Rectangles reaching out of the view are cut to it.
  manager.SetLayer(8, new TTrackedLayer(2, {90, 70, 120, 90}, &freed), true);
  EXPECT_EQ(TakeShown(), (std::vector<TRect>{{52, 50, 62, 60}, {90, 70, 100, 80}}));
}

TEST_F(LayerManagerTest, NegativeIdsSwitchTheLightenedView) {
  TBitmap32 black(100, 80);
  black.Clear(0xFF000000);
  manager.UpdateBase({0, 0, 100, 80}, &black, true);
  EXPECT_EQ(manager.Screen().Pixel(5, 5), 0xFF000000u);
  TakeShown();

  // -1 switches the highlight on and -2 switches it off. The whole view has to be repainted, since
  // the switch changes the look of the entire screen image: black is lifted to 0xC0, three
  // quarters of the way to white.
  manager.SetLayer(-1, nullptr, true);
  EXPECT_TRUE(TLayerManager::Highlight());
  EXPECT_EQ(TakeShown(), (std::vector<TRect>{{0, 0, 100, 80}}));
  EXPECT_EQ(manager.Screen().Pixel(5, 5), 0xFFC0C0C0u);
  bool freed = false;
  manager.SetLayer(-2, new TTrackedLayer(2, {0, 0, 5, 5}, &freed), true);
  EXPECT_FALSE(TLayerManager::Highlight());
  EXPECT_TRUE(freed);  // a layer given with a negative ID is not kept
  EXPECT_EQ(manager.Screen().Pixel(5, 5), 0xFF000000u);
  EXPECT_EQ(manager.Layers.GetCount(), 0);
}

TEST_F(LayerManagerTest, UpdateBaseTakesTheResultWithTheBaseLayersPaintedIn) {
  manager.SetLayer(1, ColourLayer(1, {12, 12, 14, 14}, 0xFFFFFFFF, true), false);
  TBitmap32 result(10, 10);
  result.Clear(0xFF336699);
  // The result's pixel 0, 0 lands at 10, 10. It overwrites the place of the level-1 layer, which
  // is then painted in afresh: 0x336699 xor 0xFFFFFF = 0xCC9966.
  manager.UpdateBase({10, 10, 20, 20}, &result, false);
  EXPECT_EQ(manager.Base.Pixel(11, 11), 0xFF336699u);
  EXPECT_EQ(manager.Base.Pixel(12, 12), 0xFFCC9966u);  // the inverting layer, at its place
  EXPECT_TRUE(box.shown.empty());

  manager.UpdateBase({10, 10, 20, 20}, &result, true);
  EXPECT_EQ(TakeShown(), (std::vector<TRect>{{10, 10, 20, 20}}));
  // An empty bitmap is accepted and shows nothing; it does not run into the size checks below.
  TBitmap32 empty;
  manager.UpdateBase({10, 10, 20, 20}, &empty, true);
  EXPECT_TRUE(box.shown.empty());

  TBitmap32 wrong(9, 10);
  try {
    manager.UpdateBase({10, 10, 20, 20}, &wrong, true);
    FAIL();
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "BM.width <> R.width");
  }
  wrong.SetSize(10, 11);
  try {
    manager.UpdateBase({10, 10, 20, 20}, &wrong, true);
    FAIL();
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "BM.height <> R.height");
  }
}

TEST_F(LayerManagerTest, RefreshLayerPaintsAnAlphaLayerOfLevel3IntoTheBaseOnce) {
  manager.SetLayer(3, ColourLayer(3, {0, 0, 4, 4}, 0x80000000), false);
  // The layer's look becomes part of Base and the layer is dropped; if it were kept, it would be
  // blended a second time on the next repaint.
  manager.RefreshLayer(3, true, true);
  EXPECT_EQ(manager.Base.Pixel(1, 1), Blend(0x80000000, kManagerWhite));
  EXPECT_EQ(manager.GetLayer(3), nullptr);
  EXPECT_EQ(TakeShown(), (std::vector<TRect>{{0, 0, 4, 4}}));
  manager.RefreshLayer(3, true, true);  // no such layer: nothing
  EXPECT_TRUE(box.shown.empty());

  bool freed = false;
  manager.SetLayer(4, new TTrackedLayer(2, {0, 0, 4, 4}, &freed), false);
  manager.RefreshLayer(4, false, false);  // neither alpha nor level 3: kept, nothing painted
  EXPECT_FALSE(freed);
  EXPECT_EQ(manager.Base.Pixel(1, 1), Blend(0x80000000, kManagerWhite));
}

TEST_F(LayerManagerTest, RepaintComposesTheLevelsTheFlagsAskFor) {
  // The higher level gets the lower ID, so the first case can tell order by ID from order by
  // level.
  manager.SetLayer(1, ColourLayer(kLayerComposedTop, {0, 0, 10, 10}, 0xFFFF0000), false);
  manager.SetLayer(2, ColourLayer(kLayerComposed, {0, 0, 10, 10}, 0xFF00FF00), false);
  struct Case {
    uint8_t flags;
    TColor32 shown;
  } cases[] = {
      {kRepaintEverything, 0xFF00FF00},  // both levels by ID: level 2 (ID 2) on top
      {kRepaintBase | kRepaintLevel3, 0xFFFF0000},
      {kRepaintBase | kRepaintLevel2, 0xFF00FF00},
      {kRepaintBase, kManagerWhite},
  };
  for (const Case& c : cases) {
    manager.RepaintRect({-5, -5, 10, 10}, c.flags);
    EXPECT_EQ(manager.Screen().Pixel(3, 3), c.shown) << int(c.flags);
    EXPECT_EQ(TakeShown(), (std::vector<TRect>{{0, 0, 10, 10}}));
  }
  // The last case left both layers out; white remains because this flag alone does not compose
  // them again.
  manager.RepaintRect({0, 0, 10, 10}, kRepaintOnScreen);  // shown again, not recomposed
  EXPECT_EQ(manager.Screen().Pixel(3, 3), kManagerWhite);
  EXPECT_EQ(TakeShown(), (std::vector<TRect>{{0, 0, 10, 10}}));
  // An area outside the view and a manager without a paint box both have to pass quietly.
  manager.RepaintRect({200, 0, 210, 10}, kRepaintEverything);
  manager.SetPaintBox(nullptr);
  manager.RepaintRect({0, 0, 10, 10}, kRepaintEverything);
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(LayerManagerTest, RemoveAllLayersWithRepaintRemovesThemInOneBracket) {
  bool freed[3] = {};
  for (int i = 0; i < 3; ++i)
    manager.SetLayer(i + 1, new TTrackedLayer(2, {i * 10, 0, i * 10 + 10, 10}, &freed[i]), false);
  // The three touching squares, 0 to 10, 10 to 20 and 20 to 30, are shown as one strip.
  manager.RemoveAllLayers(true);
  EXPECT_TRUE(freed[0] && freed[1] && freed[2]);
  EXPECT_EQ(TakeShown(), (std::vector<TRect>{{0, 0, 30, 10}}));  // merged in the bracket
  bool quiet = false;
  manager.SetLayer(1, new TTrackedLayer(2, {0, 0, 10, 10}, &quiet), false);
  manager.RemoveAllLayers(false);
  EXPECT_TRUE(quiet);
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(LayerManagerTest, ScrollMovesScrollingLayersAndKeepsFixedOnesInPlace) {
  auto* moving = new TVectorLayer(0, 2);
  moving->Bounds = {10, 10, 20, 20};
  manager.SetLayer(1, moving, false);
  TAlphaLayer* fixed = ColourLayer(1, {0, 0, 5, 5}, 0xFFFFFFFF, true);
  fixed->Scrolls = false;
  manager.SetLayer(2, fixed, false);
  TBitmap32 content(100, 80);
  content.Clear(0xFF0000FF);
  content.FillRect({40, 40, 41, 41}, 0xFFFF0000);
  manager.UpdateBase({0, 0, 100, 80}, &content, false);

  // The open bracket keeps the uncovered bands in Updates, where pending can look for them.
  manager.BeginUpdate();
  // Moving by 3, 4 uncovers columns 0 to 2 and rows 0 to 3. The fixed layer has to leave Base
  // before the move and be painted in after it; otherwise its inverted pixels would travel along,
  // and pixel 6, 6, which comes from 3, 2, would be yellow instead of blue.
  manager.Scroll(3, 4, false);
  EXPECT_EQ(moving->Bounds, (TRect{13, 14, 23, 24}));
  EXPECT_EQ(fixed->Bounds, (TRect{0, 0, 5, 5}));
  EXPECT_TRUE(fixed->InBase);
  EXPECT_EQ(manager.Base.Pixel(43, 44), 0xFFFF0000u);  // the content moved
  EXPECT_EQ(manager.Base.Pixel(99, 2), kManagerWhite);        // uncovered
  EXPECT_EQ(manager.Base.Pixel(2, 2), 0xFF000000u);    // the fixed layer, xor-ed in place
  EXPECT_EQ(manager.Base.Pixel(6, 6), 0xFF0000FFu);    // and not where it would have moved
  // The uncovered bands wait in the update list.
  const auto pending = [&](int32_t x, int32_t y) {
    for (const TUpdateArea& a : manager.Updates.Areas)
      if (x >= a.Rect.Left && x < a.Rect.Right && y >= a.Rect.Top && y < a.Rect.Bottom) return true;
    return false;
  };
  EXPECT_TRUE(pending(99, 3) && pending(0, 0) && pending(2, 79));
  EXPECT_FALSE(pending(50, 50));
  manager.EndUpdate();
  EXPECT_EQ(manager.Screen().Pixel(99, 2), kManagerWhite);
  TakeShown();
  manager.Scroll(0, 0, true);
  EXPECT_EQ(TakeShown().back(), (TRect{0, 0, 100, 80}));
}

TEST_F(LayerManagerTest, AnimationRepaintsOnlyLayersWhoseLookChanged) {
  TManualClock clock;
  auto* fading = new TAlphaLayer(0, 2, clock);
  auto pixels = std::make_unique<TBitmap32>(10, 10);
  pixels->Clear(0xFF000000);
  fading->SetBitmap(MakeRef<TSharedBM32>(std::move(pixels)), {20, 20, 30, 30});
  fading->FadeIn();
  manager.SetLayer(1, fading, false);
  manager.AnimateTimer();
  EXPECT_TRUE(box.shown.empty());
  EXPECT_EQ(manager.Screen().Pixel(25, 25), kManagerWhite);
  clock.Advance(1000);
  // At 1000 ms the first fade step is due: black goes over white at a weight of 15, and the
  // layer's rectangle alone is shown.
  manager.AnimateTimer();
  EXPECT_EQ(TakeShown(), (std::vector<TRect>{{20, 20, 30, 30}}));
  EXPECT_EQ(manager.Screen().Pixel(25, 25), Blend(0xFF000000, kManagerWhite, 15));
  fading->Visible = false;
  manager.AnimateTimer();
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(LayerManagerTest, PaintScreenDrawsOnScreenLayersOutsideExcludedRegions) {
  auto* marks = new TVectorLayer(0, kLayerOnScreen);
  TCanvas& canvas = marks->BeginPaint({0, 0, 40, 10});
  canvas.Pen.Color = 0xFF0000FF;
  canvas.MoveTo(0, 5);
  canvas.LineTo(40, 5);
  marks->EndPaint();
  manager.SetLayer(502, marks, true);
  // The excluded layer covers columns 20 to 29 of the line, which has to go on at both sides of
  // it.
  auto* hole = new TVectorLayer(0, 2);
  hole->Bounds = {20, 0, 30, 10};
  hole->ExcludeFromClip = true;
  manager.SetLayer(500, hole, true);

  QImage shown(100, 80, QImage::Format_ARGB32);
  shown.fill(0xFF000000);
  {
    QPainter painter(&shown);
    manager.PaintScreen(painter, {0, 0, 100, 80});
  }
  EXPECT_EQ(shown.pixel(50, 50), kManagerWhite);      // the screen image
  EXPECT_EQ(shown.pixel(10, 5), 0xFF0000FFu);  // the level-4 line
  EXPECT_EQ(shown.pixel(25, 5), kManagerWhite);       // left out over the excluded layer
  EXPECT_EQ(shown.pixel(35, 5), 0xFF0000FFu);
}

TEST_F(LayerManagerTest, DirectPaintingDrawsOnTheViewUntilItIsRepainted) {
  TCanvas* canvas = manager.BeginDirectPaint();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(manager.BeginDirectPaint(), nullptr);  // already active
  canvas->Pen.Mode = pmNot;
  canvas->MoveTo(0, 1);
  canvas->LineTo(10, 1);
  manager.SetDirectRect({0, 1, 10, 2});
  // False keeps the drawn pixels in the screen image and shows the rectangle set before. Base
  // still holds white, which is how the next session can bring it back.
  manager.EndDirectPaint(false);
  EXPECT_FALSE(manager.DirectActive);
  EXPECT_EQ(manager.Screen().Pixel(3, 1), 0xFF000000u);
  EXPECT_EQ(TakeShown(), (std::vector<TRect>{{0, 1, 10, 2}}));

  ASSERT_NE(manager.BeginDirectPaint(), nullptr);
  EXPECT_TRUE(IsIntRectEmpty(manager.DirectRect));
  // Nothing is drawn this time: the rectangle covers the black line left by the first session, and
  // ending with true composes that place again from Base.
  manager.SetDirectRect({0, 1, 10, 2});
  manager.EndDirectPaint(true);  // the regular content comes back
  EXPECT_EQ(manager.Screen().Pixel(3, 1), kManagerWhite);
  manager.SetPaintBox(nullptr);
  EXPECT_EQ(manager.BeginDirectPaint(), nullptr);
}

TEST_F(LayerManagerTest, CaptureScreenTreatsTheWholeBaseAsCovered) {
  manager.Base.Clear(0xFF123456);
  EXPECT_EQ(manager.CaptureScreen(false), (std::vector<TRect>{{0, 0, 100, 80}}));
  EXPECT_EQ(manager.Base.Pixel(0, 0), 0xFF123456u);
  // True also clears Base to white, while false leaves its content; both report the whole view as
  // one rectangle.
  EXPECT_EQ(manager.CaptureScreen(true), (std::vector<TRect>{{0, 0, 100, 80}}));
  EXPECT_EQ(manager.Base.Pixel(0, 0), kManagerWhite);
  manager.SetSize(0, 0, true);
  EXPECT_TRUE(manager.CaptureScreen(true).empty());
}

TEST_F(LayerManagerTest, SetSizeClearsTheUpdatesAndOptionallyTheLayers) {
  bool freed = false;
  manager.SetLayer(1, new TTrackedLayer(2, {0, 0, 5, 5}, &freed), false);
  manager.BeginUpdate();
  manager.InvalidateRect({0, 0, 10, 10});
  // Waiting areas refer to the old size, so they are dropped even though the bracket is still
  // open; the layers stay unless the last argument is true.
  manager.SetSize(50, 40, false);
  EXPECT_EQ(manager.Updates.Count(), 0);
  EXPECT_EQ(manager.Updates.Width, 50);
  EXPECT_EQ(manager.Base.Width(), 50);
  EXPECT_EQ(manager.Screen().Pixel(49, 39), kManagerWhite);
  EXPECT_FALSE(freed);
  manager.SetSize(50, 40, true);
  EXPECT_TRUE(freed);
  manager.EndUpdate();
}

}  // namespace
}  // namespace zn
