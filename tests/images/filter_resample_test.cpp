// Stretching bitmaps with every filter, and the sizes of the resampling page.
#include <gtest/gtest.h>

#include "images/filters/resample_sizes.h"

namespace zn {
namespace {

TEST(StretchBitmap, ConstantPicturesStayConstantAtEverySize) {
  TBitmap32 flat(7, 5);
  // The fourth component is alpha. At 140 it is partly transparent, so a filter whose weights do
  // not sum to one, or that treats alpha unlike the colours, changes the value somewhere.
  flat.FillRect(flat.BoundsRect(), Color32(13, 200, 77, 140));
  for (int32_t f = 0; f < kStretchFilterCount; ++f)
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{7, 5}, std::pair{20, 33}}) {
      const auto out = StretchBitmap(flat, w, h, TStretchFilter(f));
      ASSERT_TRUE(out) << StretchFilterCaption(TStretchFilter(f));
      ASSERT_EQ(out->Width(), w);
      ASSERT_EQ(out->Height(), h);
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
          ASSERT_EQ(out->Pixel(x, y), Color32(13, 200, 77, 140)) << StretchFilterCaption(TStretchFilter(f));
    }
}

TEST(StretchBitmap, KnownValuesAndRefusedSizes) {
  TBitmap32 two(2, 1);
  two.SetPixel(0, 0, Color32(0, 0, 0));
  two.SetPixel(1, 0, Color32(255, 255, 255));
  // Each source pixel covers two target pixels, 0 and 1 black, 2 and 3 white, so the checks sit on
  // either side of the change.
  const auto nearest = StretchBitmap(two, 4, 1, TStretchFilter::Nearest);
  EXPECT_EQ(nearest->Pixel(1, 0), Color32(0, 0, 0));
  EXPECT_EQ(nearest->Pixel(2, 0), Color32(255, 255, 255));
  // Halving two pixels by area: their mean.
  for (auto f : {TStretchFilter::Draft, TStretchFilter::Linear}) {
    const auto half = StretchBitmap(two, 1, 1, f);
    // The exact mean is 127.5. The margin of 1 accepts rounding either way.
    EXPECT_NEAR(RedComponent(half->Pixel(0, 0)), 128, 1) << StretchFilterCaption(f);
  }
  // Lanczos overshoots at a hard edge and is clamped.
  TBitmap32 edge(8, 1);
  // Right and bottom are exclusive, so the two rectangles meet at x 4 without overlapping.
  edge.FillRect({0, 0, 4, 1}, Color32(0, 0, 0));
  edge.FillRect({4, 0, 8, 1}, Color32(255, 255, 255));
  const auto up = StretchBitmap(edge, 32, 1, TStretchFilter::Lanczos);
  EXPECT_EQ(up->Pixel(0, 0), Color32(0, 0, 0));
  EXPECT_EQ(up->Pixel(31, 0), Color32(255, 255, 255));

  // A zero target size and an empty source both give an empty result.
  EXPECT_FALSE(StretchBitmap(two, 0, 3, TStretchFilter::Linear));
  EXPECT_FALSE(StretchBitmap(TBitmap32(), 3, 3, TStretchFilter::Linear));
}

TEST(ResampleSizes, LockedAndFreeChanges) {
  TResampleSizes s;
  s.Init(400, 200, 254, 127);  // 10 x 5 inches: 40 dpi
  EXPECT_FLOAT_EQ(s.ScaleX, 1);
  EXPECT_NEAR(s.DpiX, 40, 1e-3);
  // With the aspect locked the height follows: 100 / 400 = 0.25, and 200 * 0.25 = 50.
  s.SetNewWidth(100);
  EXPECT_EQ(s.NewHeight, 50) << "locked";
  EXPECT_FLOAT_EQ(s.ScaleY, 0.25f);
  // The size goes back to 400 x 200 first, so the doubled width below is 800 and not a multiple of
  // 100.
  s.ResetSize();
  s.ToggleLockAspect();
  s.SetScaleX(2);
  EXPECT_EQ(s.NewWidth, 800);
  EXPECT_EQ(s.NewHeight, 200) << "free: only the width";
  // The printed size stays and the pixels change: 5 inches * 30 dpi = 150.
  s.SetDpiY(30);
  EXPECT_EQ(s.NewHeight, 150);
  EXPECT_EQ(s.NewWidth, 800);

  // A preset sets both axes even with the lock off: 10 * 72 = 720 and 5 * 72 = 360.
  s.SetResolutionPreset(1);
  EXPECT_EQ(s.NewWidth, 720);
  EXPECT_EQ(s.NewHeight, 360);
  EXPECT_EQ(s.Resolution, 1);
  // 5 inches * 96 dpi = 480 rows. The axes now differ, so no preset fits and the index falls back
  // to 0.
  s.SetDpiY(96);
  EXPECT_EQ(s.Resolution, 0) << "72 and 96 dpi";
  s.SetResolutionPreset(0);
  EXPECT_EQ(s.NewHeight, 480) << "custom changes nothing";

  // The percentage counts from the original 400 x 200, not from the current 720 x 480, and sets
  // both axes.
  s.SetScalePercent("150 %");
  EXPECT_EQ(s.NewWidth, 600);
  EXPECT_EQ(s.NewHeight, 300);
  EXPECT_FLOAT_EQ(s.ScaleX, 1.5f);
}

TEST(ResampleSizes, LargeAndImpossibleResults) {
  TResampleSizes s;
  s.Init(100, 100, 25.4f, 25.4f);
  s.ToggleLockAspect();
  s.SetNewWidth(5000);
  s.SetNewHeight(5001);
  EXPECT_TRUE(s.IsLargeResult());
  // 5000 * 5001 = 25,005,000, and divided by 1,048,576 that is 23.847, shown with two decimals.
  EXPECT_EQ(s.SizeOnDiscText(), "23.85 Mb");
  s.SetNewHeight(5000);
  EXPECT_FALSE(s.IsLargeResult()) << "exactly 25,000,000 is not large";

  TBitmap32 source(100, 100);
  s.SetNewWidth(16001);
  EXPECT_FALSE(s.Resample(source, kDefaultStretchFilter));
  s.SetNewWidth(0);
  EXPECT_FALSE(s.Resample(source, kDefaultStretchFilter));
  // 100 pixels * 1e12 is 1e14, far beyond the range of int32_t.
  s.SetScaleX(1e12f);
  EXPECT_FALSE(s.Resample(source, kDefaultStretchFilter)) << "a huge scale is refused, not wrapped";
  // The refusals leave nothing behind: after a reset the same object resamples at 100 x 100.
  s.ResetSize();
  EXPECT_TRUE(s.Resample(source, TStretchFilter::Nearest));

  TResampleSizes none;
  // Nothing may be divided by these zeros. Scale and resolution come out as 0 rather than NaN.
  none.Init(0, 0, 0, 0);
  EXPECT_EQ(none.ScaleX, 0);
  EXPECT_EQ(none.DpiX, 0);
}

}  // namespace
}  // namespace zn
