/*
 * Checks how overlay layers fade, move and paint, along with the small objects around them. No
 * fade test sleeps: a TManualClock handed to the layer is advanced by hand, and Animate then
 * reports whether FadeValue changed. The paint tests pass PaintTo a clip in view coordinates whose
 * top left corner becomes pixel (0, 0) of the target, so an expected position is the layer's place
 * minus the clip's origin.
 */
#include "drawing/overlay/layer_object.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include "drawing/overlay/canvas_ex.h"
#include "drawing/overlay/focus_info.h"
#include "drawing/overlay/screen_zone.h"
#include "layer_test_support.h"

namespace zn {
namespace {

using layer_test::TManualClock;

// Runs animation ticks 50 ms apart for Ms milliseconds; the values after
// each tick that changed something.
std::vector<int32_t> Ticks(TLayerObject& layer, TManualClock& clock, int32_t ms) {
  // The clock moves before Animate is asked, so 200 ms gives four samples, the first at 50 ms. A
  // tick without a change leaves no entry.
  std::vector<int32_t> values;
  for (int32_t t = 0; t < ms; t += 50) {
    clock.Advance(50);
    if (layer.Animate()) values.push_back(layer.FadeValue);
  }
  return values;
}

// 950 ms is 19 ticks, one short of the full second, so the empty result pins the delay. 17 * 15 is
// exactly 255, so the last step needs no clamping.
TEST(LayerFade, FadeInWaitsASecondThenRisesIn17StepsOf15) {
  TManualClock clock;
  TAlphaLayer layer(7, 2, clock);
  EXPECT_FALSE(layer.Animate());  // not fading
  layer.FadeIn();
  EXPECT_EQ(layer.FadeValue, 0);
  EXPECT_TRUE(Ticks(layer, clock, 950).empty());  // nothing before one second
  const std::vector<int32_t> values = Ticks(layer, clock, 2000);
  ASSERT_EQ(values.size(), 17u);
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], int32_t(15 * (i + 1)));
  EXPECT_FALSE(layer.Animate());  // stays at 255
}

// From 100 in steps of -40 the third value would be -20 and is held at 0. Four ticks give three
// values because a finished fade reports no further change.
TEST(LayerFade, StepsClampAtTheTargetInEitherDirection) {
  TManualClock clock;
  TVectorLayer layer(1, 2, clock);
  layer.StartFade(0, 100, 0, -40, false);
  EXPECT_EQ(Ticks(layer, clock, 200), (std::vector<int32_t>{60, 20, 0}));
  layer.StartFade(0, 0, 100, 40, false);
  EXPECT_EQ(Ticks(layer, clock, 200), (std::vector<int32_t>{40, 80, 100}));
}

// A flip can only be seen on a 50 ms tick, so each gap must be 700 ms, the one multiple of 50 from
// 666 up to 716. Five such gaps take 3500 ms, which fits in the four seconds.
TEST(LayerFade, CaretBlinkAlternatesAbout666msAtEachEnd) {
  TManualClock clock;
  TVectorLayer caret(1, 4, clock);
  caret.StartFade(666, 1, 0, 1, true);
  EXPECT_EQ(caret.FadeValue, 1);
  // Record when the value flips, over four seconds of 50 ms ticks.
  std::vector<int64_t> flips;
  for (int32_t t = 0; t < 4000; t += 50) {
    clock.Advance(50);
    if (caret.Animate()) flips.push_back(clock.now);
  }
  ASSERT_GE(flips.size(), 5u);
  for (std::size_t i = 1; i < flips.size(); ++i) {
    EXPECT_GE(flips[i] - flips[i - 1], 666);
    EXPECT_LT(flips[i] - flips[i - 1], 666 + 50);
  }
  EXPECT_EQ(caret.FadeValue, flips.size() % 2 == 0 ? 1 : 0);
}

TEST(LayerFade, CycleRestsAtBothEndsAndSurvivesTheClockWrapping) {
  TManualClock clock;
  // The start lies 256 ms below 2^32, so the sixth tick crosses the wrap. Half a cycle takes three
  // ticks and makes two changes, so twelve ticks give eight values.
  clock.now = 0xFFFFFF00LL;  // the 32-bit millisecond count wraps during the fade
  TAlphaLayer layer(1, 2, clock);
  layer.StartFade(100, 0, 30, 15, true);
  // Each end waits 100 ms (two ticks) before the next step.
  EXPECT_EQ(Ticks(layer, clock, 600), (std::vector<int32_t>{15, 30, 15, 0, 15, 30, 15, 0}));
}

TEST(LayerObject, IntersectsCountsTouchingEdges) {
  TLayerObject layer(1, 2);
  layer.Bounds = {10, 10, 20, 20};
  EXPECT_TRUE(layer.Intersects({20, 20, 30, 30}));
  EXPECT_TRUE(layer.Intersects({0, 0, 10, 10}));
  EXPECT_FALSE(layer.Intersects({21, 0, 30, 30}));
  EXPECT_FALSE(layer.Intersects({0, 0, 30, 9}));
  layer.MoveBy(5, -2);
  EXPECT_EQ(layer.Bounds, (TRect{15, 8, 25, 18}));
  EXPECT_EQ(layer.OffsetX, 5);
  EXPECT_EQ(layer.GetRegion(1, 1), QRegion(16, 9, 10, 10));
}

// The line leaves out its end point and covers x 10 to 13. Moving adds 2 and the clip takes off 5,
// giving 7 to 10; the loop also checks the white pixel on either side.
TEST(VectorLayer, PlaysItsRecordingAtTheOffsetRelativeToTheClip) {
  TVectorLayer layer(3, 1);
  TCanvasEx& ex = layer.BeginPaintEx({10, 10, 20, 20});
  ex.Canvas().Pen.Color = clBlue;
  ex.Line(10, 10, 14, 10);
  layer.EndPaintEx();
  ASSERT_NE(layer.Metafile(), nullptr);
  layer.MoveBy(2, 3);

  TBitmap32 bitmap(30, 30);
  bitmap.Clear(0xFFFFFFFF);
  layer.PaintTo(bitmap, {5, 5, 35, 35});  // view (12, 13) is bitmap (7, 8)
  for (int32_t x = 6; x <= 11; ++x)
    EXPECT_EQ(bitmap.Pixel(x, 8), x >= 7 && x <= 10 ? clBlue : 0xFFFFFFFFu) << x;

  bitmap.Clear(0xFFFFFFFF);
  layer.PaintTo(bitmap, {40, 40, 50, 50});  // missed
  layer.FadeValue = 0;
  layer.Fading = true;  // faded out
  layer.PaintTo(bitmap, {5, 5, 35, 35});
  EXPECT_EQ(bitmap.Pixel(7, 8), 0xFFFFFFFFu);
  // FadeValue is still 0, but it hides the layer only while Fading is set, so the canvas paint
  // below shows the line.
  layer.Fading = false;

  QImage screen(40, 40, QImage::Format_ARGB32);
  screen.fill(0xFFFFFFFF);
  {
    QPainter painter(&screen);
    TCanvas canvas(painter, {0, 0, 40, 40});
    layer.PaintToCanvas(canvas, {0, 0, 40, 40});
  }
  EXPECT_EQ(screen.pixel(12, 13), clBlue);
  EXPECT_EQ(screen.pixel(16, 13), 0xFFFFFFFFu);
}

TEST(VectorLayer, EmptyLayerPaintsNothing) {
  TVectorLayer layer(3, 2);
  TBitmap32 bitmap(4, 4);
  layer.PaintTo(bitmap, {0, 0, 4, 4});
  TBitmap32 empty;
  layer.BeginPaint({0, 0, 4, 4}).Rectangle(0, 0, 4, 4);
  layer.EndPaint();
  layer.PaintTo(empty, {0, 0, 4, 4});
  EXPECT_EQ(bitmap.Pixel(0, 0), 0u);
}

// Members are built in declaration order, so clock must stand before layer, whose initialiser
// takes it.
struct AlphaLayerFixture : ::testing::Test {
  AlphaLayerFixture() {
    auto pixels = std::make_unique<TBitmap32>(4, 2);
    pixels->Clear(0x80FF0000);
    shared = MakeRef<TSharedBM32>(std::move(pixels));
    layer.SetBitmap(shared, {10, 10, 14, 12});
    target.Clear(0xFF0000FF);
  }
  TManualClock clock;
  TAlphaLayer layer{5, 2, clock};
  TRef<ISharedBM32> shared;
  TBitmap32 target{20, 20};
};

// The inverted paint XORs the colour but keeps the target's alpha: 0xFF0000FF becomes 0xFFFF00FF,
// and a second paint restores it. Pixel (5, 3) is the bitmap's last one.
TEST_F(AlphaLayerFixture, BlendsXorsOrFadesTheSharedBitmap) {
  layer.PaintTo(target, {8, 8, 28, 28});  // at (2, 2) of the target
  EXPECT_EQ(target.Pixel(2, 2), Blend(0x80FF0000, 0xFF0000FF));
  EXPECT_EQ(target.Pixel(1, 2), 0xFF0000FFu);

  target.Clear(0xFF0000FF);
  layer.Invert = true;
  layer.PaintTo(target, {8, 8, 28, 28});
  EXPECT_EQ(target.Pixel(5, 3), 0xFFFF00FFu);
  layer.PaintTo(target, {8, 8, 28, 28});
  EXPECT_EQ(target.Pixel(5, 3), 0xFF0000FFu);

  layer.Invert = false;
  layer.StartFade(0, 0, 255, 51, false);
  layer.PaintTo(target, {8, 8, 28, 28});  // value 0: nothing
  EXPECT_EQ(target.Pixel(2, 2), 0xFF0000FFu);
  clock.Advance(1);
  ASSERT_TRUE(layer.Animate());
  layer.PaintTo(target, {8, 8, 28, 28});
  EXPECT_EQ(target.Pixel(2, 2), Blend(0x80FF0000, 0xFF0000FF, 51));
}

// The white goes down first, at 0x40, half of the pixel's alpha of 0x80. Moving this kind of layer
// changes Bounds alone, so OffsetX stays 0.
TEST_F(AlphaLayerFixture, BackdropLaysWhiteAtHalfAlphaUnderneath) {
  layer.Backdrop = true;
  layer.PaintTo(target, {10, 10, 30, 30});
  EXPECT_EQ(target.Pixel(0, 0), Blend(0x80FF0000, Blend(0x40FFFFFF, 0xFF0000FF)));
  layer.MoveBy(3, 0);
  EXPECT_EQ(layer.Bounds.Left, 13);
  EXPECT_EQ(layer.OffsetX, 0);
}

TEST_F(AlphaLayerFixture, NothingWithoutBitmapOrOutsideTheClip) {
  layer.PaintTo(target, {30, 30, 40, 40});
  TAlphaLayer bare(6, 2);
  bare.Bounds = {0, 0, 20, 20};
  bare.PaintTo(target, {0, 0, 20, 20});
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 20; ++x) ASSERT_EQ(target.Pixel(x, y), 0xFF0000FFu);
}

// Three pixels of four bytes make 12 bytes a line. The exchange passes ownership to old, so first
// stays valid; with nullptr stored there is nothing to wrap.
TEST(SharedBitmap, ExchangeHandsBackTheOldBitmapAndImagesShareThePixels) {
  auto shared = MakeRef<TSharedBM32>(std::make_unique<TBitmap32>(3, 2));
  TBitmap32* first = shared->GetBitmap();
  QImage image = shared->CreateGPBitmap();
  EXPECT_EQ(image.bytesPerLine(), 12);
  image.setPixel(1, 1, 0xFF123456);
  EXPECT_EQ(first->Pixel(1, 1), 0xFF123456u);
  std::unique_ptr<TBitmap32> old = shared->ExchangeBitmap(nullptr);
  EXPECT_EQ(old.get(), first);
  EXPECT_TRUE(shared->CreateGPBitmap().isNull());
}

class THandlerLog {
 public:
  void Paint(TBitmap32& bitmap, const TRect& clip) {
    calls.push_back(clip);
    bitmap.SetPixel(0, 0, 0xFF00FF00);
  }
  std::vector<TRect> calls;
};

// The handler receives the clip exactly as passed, not cut down to the layer's bounds.
TEST(GDILayer, HandlerDrawsWhenTheLayerMeetsTheClip) {
  THandlerLog log;
  TGDILayer layer(9, 3);
  layer.SetPaintHandler({5, 5, 10, 10}, TLayerPaintHandler::Bind<&THandlerLog::Paint>(&log));
  TBitmap32 target(4, 4);
  layer.PaintTo(target, {20, 20, 24, 24});
  layer.PaintTo(target, {8, 8, 12, 12});
  EXPECT_EQ(log.calls, (std::vector<TRect>{{8, 8, 12, 12}}));
  EXPECT_EQ(target.Pixel(0, 0), 0xFF00FF00u);
}

// Unlike Intersects on a layer, the far edges do not count: x runs from 10 to 29 and y from 20 to
// 24.
TEST(ScreenZone, ContainsExcludesRightAndBottomAndGivesLocalPoints) {
  TScreenZone zone(500, {10, 20, 30, 25}, {});
  EXPECT_TRUE(zone.Contains({10, 20}));
  EXPECT_TRUE(zone.Contains({29, 24}));
  EXPECT_FALSE(zone.Contains({30, 24}));
  EXPECT_FALSE(zone.Contains({29, 25}));
  EXPECT_EQ(zone.ToLocal({15, 22}), (TPoint{5, 2}));
}

TEST(FocusInfo, OwnsItsLayer) {
  TFocusInfo info;
  info.Layer = std::make_unique<TVectorLayer>(1063, 1);
  info.Hint = "Node 3";
  info.Cursor = -21;
  EXPECT_EQ(info.Layer->LayerID, 1063);
}

}  // namespace
}  // namespace zn
