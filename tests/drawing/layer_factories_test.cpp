/*
 * Checks what the layer factories hand back and how the hint balloon and the button render the
 * bitmaps that two of them wrap. A factory settles a layer's bounds, level, ID, scrolling and
 * fading, and a wrapped bitmap is complete on return, so the tests read it at once. Fading
 * advances through Animate against a clock moved by hand, and the outline test paints onto a plain
 * bitmap. Pixels are judged by exact colour, by colour without alpha, or by alpha alone.
 */
#include "drawing/overlay/layer_factories.h"

#include <gtest/gtest.h>

#include "drawing/overlay/alpha_button.h"
#include "drawing/overlay/hint_balloon.h"
#include "foundation/assertion.h"
#include "layer_test_support.h"
#include "print_records.h"

namespace zn {
namespace {

using layer_test::TManualClock;

constexpr TColor32 kWhite = 0xFFFFFFFF;
constexpr TColor32 kLayerBlue = 0xFF0000FF;

uint8_t Alpha(TColor32 c) { return static_cast<uint8_t>(c >> 24); }

int32_t CountPixels(const TBitmap32& b, TColor32 color) {
  int32_t n = 0;
  for (int32_t y = 0; y < b.Height(); ++y)
    for (int32_t x = 0; x < b.Width(); ++x) n += b.Pixel(x, y) == color;
  return n;
}

// Ignores how opaque a pixel is but leaves out fully transparent ones, whose colour bits are not
// seen; a colour left over at partial alpha is still found.
int32_t CountColors(const TBitmap32& b, TColor32 rgb) {
  int32_t n = 0;
  for (int32_t y = 0; y < b.Height(); ++y)
    for (int32_t x = 0; x < b.Width(); ++x) n += (b.Pixel(x, y) & 0xFFFFFF) == rgb && Alpha(b.Pixel(x, y)) != 0;
  return n;
}

TEST(RectLayer, BoundsAreTheMappedRectangleOnePixelWiderAndHigher) {
  const TRef<TMatrixObj> zoom2 = TMatrixObj::CreateScaleOffset(2, 2, 5, 7);
  const auto base = CreateRectLayer(60, {0, 0, 10, 10}, *zoom2, kLayerBlue);
  const auto screen = CreateScreenRectLayer(100, {0, 0, 10, 10}, *zoom2, kLayerBlue);
  // Scale 2 with offset 5, 7 maps 10 to 25 and 27; the extra pixel makes the exclusive edges 26
  // and 28.
  EXPECT_EQ(base->Bounds, (TRect{5, 7, 26, 28}));
  EXPECT_EQ(screen->Bounds, base->Bounds);
  EXPECT_EQ(base->Level, kLayerInBase);
  EXPECT_EQ(screen->Level, kLayerOnScreen);
  EXPECT_EQ(base->LayerID, 60);
  EXPECT_EQ(screen->LayerID, 100);
}

TEST(RectLayer, TheDottedOutlineIsSelfInverse) {
  const TRef<TMatrixObj> zoom2 = TMatrixObj::CreateScaleOffset(2, 2, 5, 7);
  const auto layer = CreateRectLayer(60, {0, 0, 10, 10}, *zoom2, kLayerBlue);
  TBitmap32 view(40, 40);
  view.Clear(kWhite);
  layer->PaintTo(view, view.BoundsRect());
  // Not-xor of blue on white is blue; dotted, so only part of the outline.
  const int32_t dots = CountPixels(view, kLayerBlue);
  // The box is 21 pixels wide and high, so a solid outline would have 4 x 20 = 80 pixels.
  EXPECT_GT(dots, 10);
  EXPECT_LT(dots, 80);
  EXPECT_EQ(view.Pixel(15, 15), kWhite);  // the inside is left alone
  // The second pass gives not (blue xor blue), which is white again, so painting the layer twice
  // removes it.
  layer->PaintTo(view, view.BoundsRect());
  EXPECT_EQ(CountPixels(view, kWhite), 40 * 40);
}

TEST(BitmapLayer, WrapsTheBitmapForBlendingAndFadesInAfterASecond) {
  TManualClock clock;
  auto bitmap = std::make_unique<TBitmap32>(8, 6);
  // Kept from before the move to show that the layer wraps these very pixels rather than a copy.
  const TBitmap32* pixels = bitmap.get();
  const auto layer = CreateBitmapLayer(5, std::move(bitmap), {10, 20, 18, 26}, true, clock);
  EXPECT_EQ(layer->Level, kLayerComposed);
  EXPECT_EQ(layer->Bounds, (TRect{10, 20, 18, 26}));
  EXPECT_TRUE(layer->Scrolls);
  ASSERT_TRUE(layer->Bitmap);
  EXPECT_EQ(layer->Bitmap->GetBitmap(), pixels);
  EXPECT_EQ(pixels->DrawMode(), dmBlend);
  EXPECT_FALSE(layer->Animate());
  // 999 ms are still inside the delay; the next millisecond completes 1000 and Animate reports the
  // first step, 15.
  clock.Advance(999);
  EXPECT_FALSE(layer->Animate());
  EXPECT_EQ(layer->FadeValue, 0);
  clock.Advance(1);
  EXPECT_TRUE(layer->Animate());
  EXPECT_EQ(layer->FadeValue, 15);

  const auto plain = CreateBitmapLayer(6, std::make_unique<TBitmap32>(2, 2), {0, 0, 2, 2}, false, clock);
  EXPECT_FALSE(plain->Fading);
}

TEST(HintBalloonLayer, AnEmptyTextGivesNoLayer) {
  // The factory answers with null, so a caller has to test for it; RenderHint itself asserts on an
  // empty text.
  EXPECT_EQ(CreateHintBalloonLayer(1064, {50, 50}, {0, 0, 400, 300}, 1, ""), nullptr);
}

TEST(HintBalloonLayer, FadesInFromTheFirstTickAndStaysWithTheWindow) {
  TManualClock clock;
  const auto layer = CreateHintBalloonLayer(1064, {50, 50}, {0, 0, 400, 300}, kHintPreferRight,
                                            "Reposition Top Ruler: |You can move this ruler.", clock);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->LayerID, 1064);
  EXPECT_EQ(layer->Level, kLayerComposed);
  EXPECT_FALSE(layer->Scrolls);
  EXPECT_EQ(layer->FadeValue, 0);
  // The clock has not moved: unlike the bitmap layer, the balloon has no delay, and its first tick
  // already reaches 15.
  EXPECT_TRUE(layer->Animate());
  EXPECT_EQ(layer->FadeValue, 15);
  // The balloon's bitmap, its stem's tip at the point.
  const TBitmap32& b = *layer->Bitmap->GetBitmap();
  EXPECT_EQ(b.Width(), layer->Bounds.Right - layer->Bounds.Left);
  EXPECT_EQ(b.Height(), layer->Bounds.Bottom - layer->Bounds.Top);
  EXPECT_EQ(b.DrawMode(), dmBlend);
  EXPECT_NE(Alpha(b.Pixel(50 - layer->Bounds.Left, 50 - layer->Bounds.Top)), 0);
}

TEST(HintBalloon, OpensTowardsThePreferredSideAndBelowWhereItFits) {
  const TRect area{0, 0, 800, 600};
  struct TCase {
    const char* Name;
    TPoint P;
    bool PreferRight;
    bool OpensRight, OpensBelow;
  };
  const TCase cases[] = {
      {"room everywhere, right preferred", {300, 200}, true, true, true},
      {"room everywhere, left preferred", {300, 200}, false, false, true},
      {"no room on the right", {790, 200}, true, false, true},
      {"no room on the left", {20, 200}, false, true, true},
      {"no room below", {300, 590}, true, true, false},
  };
  for (const TCase& c : cases) {
    THintBalloon balloon;
    balloon.RenderHint("Title|Some body text", c.P, c.PreferRight, area);
    const TRect& r = balloon.Bounds;
    const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
    // Opening right, the left edge lies kHintStemInset before the point; opening left, the right
    // edge lies as far beyond it, since Left + w = P.X + kHintStemInset.
    EXPECT_EQ(r.Left, c.OpensRight ? c.P.X - kHintStemInset : c.P.X + kHintStemInset - w) << c.Name;
    // When the balloon opens upwards its exclusive bottom is P.Y, so the tip's row h - 1 is the
    // one just above the point.
    EXPECT_EQ(r.Top, c.OpensBelow ? c.P.Y : c.P.Y - h) << c.Name;
    ASSERT_EQ(balloon.Bitmap->Width(), w) << c.Name;
    ASSERT_EQ(balloon.Bitmap->Height(), h) << c.Name;
    // The stem's tip is drawn where the point is; the far corner is empty.
    const int32_t tipY = c.OpensBelow ? 0 : h - 1;
    EXPECT_NE(Alpha(balloon.Bitmap->Pixel(std::min(c.P.X - r.Left, w - 1), tipY)), 0) << c.Name;
    EXPECT_EQ(Alpha(balloon.Bitmap->Pixel(c.OpensRight ? w - 1 : 0, tipY)), 0) << c.Name;
  }
}

TEST(HintBalloon, IsAtLeast100WideAndWideEnoughForItsBoldTitle) {
  THintBalloon small, wide;
  small.RenderHint("a", {300, 200}, true, {0, 0, 800, 600});
  wide.RenderHint("A title much longer than one hundred pixels of text|x", {300, 200}, true, {0, 0, 800, 600});
  // A one-letter title without a body falls back to the minimum width; a long title widens the
  // balloon past it.
  EXPECT_EQ(small.Bounds.Right - small.Bounds.Left, kHintMinWidth);
  EXPECT_GT(wide.Bounds.Right - wide.Bounds.Left, 200);
}

TEST(HintBalloon, AnEmptyTextIsAnAssertionFailure) {
  THintBalloon balloon;
  EXPECT_EQ(balloon.Bitmap->Width(), 1);
  try {
    balloon.RenderHint("", {0, 0}, true, {0, 0, 100, 100});
    FAIL() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Assertion failure");
  }
}

TEST(ButtonLayer, IsTheRenderedButtonAtTheOriginFixedToTheWindow) {
  // Not rendered: the constructor alone measures the caption and sets Bounds, which the layer must
  // match.
  const TAlphaButton measured("Apply", 0);
  const auto layer = CreateButtonLayer(12, "Apply", 0);
  EXPECT_EQ(layer->Bounds, measured.Bounds);
  EXPECT_EQ(layer->Bounds.Left, 0);
  EXPECT_EQ(layer->Bounds.Top, 0);
  EXPECT_EQ(layer->Bounds.Bottom, kButtonHeight);
  EXPECT_GT(layer->Bounds.Right, kButtonExtraWidth);
  EXPECT_FALSE(layer->Scrolls);
  EXPECT_FALSE(layer->Fading);
  EXPECT_EQ(layer->Bitmap->GetBitmap()->Width(), layer->Bounds.Right);
}

TEST(AlphaButton, TheCaptionMarkerBecomesBlackOrGreyOnAnOpaqueFace) {
  struct TCase {
    int32_t Flags;
    TColor32 Caption, Other;
  };
  for (const TCase& c :
       {TCase{0, kCaptionColor, kDisabledCaptionColor}, TCase{kButtonDisabled, kDisabledCaptionColor, kCaptionColor}}) {
    TAlphaButton button("Apply", c.Flags);
    button.Render();
    const TBitmap32& b = *button.Bitmap;
    ASSERT_EQ(b.Width(), button.Bounds.Right);
    ASSERT_EQ(b.Height(), kButtonHeight);
    // More than 10 exact pixels show that the marker was swapped for the final colour, and none of
    // the other state's colour may appear.
    EXPECT_GT(CountPixels(b, c.Caption), 10) << c.Flags;
    EXPECT_EQ(CountPixels(b, c.Other), 0) << c.Flags;
    // Compared without alpha, because smoothed glyph edges could keep the marker colour at partial
    // opacity.
    EXPECT_EQ(CountColors(b, kCaptionMarker), 0) << c.Flags;
    EXPECT_EQ(CountColors(b, kDisabledCaptionMarker), 0) << c.Flags;
    // The face is opaque.
    EXPECT_EQ(Alpha(b.Pixel(3, kButtonHeight / 2)), 255) << c.Flags;
    EXPECT_EQ(Alpha(b.Pixel(b.Width() - 4, 3)), 255) << c.Flags;
  }
}

}  // namespace
}  // namespace zn
