// Gaussian blur of chosen colour channels.
#include <gtest/gtest.h>

#include "images/filters/channel_blur.h"

namespace zn {
namespace {

// The bright pixel sits in the middle of a black picture, so whatever its neighbours hold after
// the blur has spread from it. Alpha is 90 and not 255, which lets the last loop tell a kept alpha
// from one reset to opaque.
TEST(ChannelBlur, ChosenChannelsSpreadOthersAndAlphaStay) {
  TBitmap32 source(16, 16);
  source.FillRect(source.BoundsRect(), Color32(0, 0, 0, 90));
  source.SetPixel(8, 8, Color32(255, 255, 255, 90));

  const auto copy = BlurBitmapChannels(source, 0.01f, {});
  EXPECT_TRUE(std::equal(source.Bits(), source.Bits() + 256, copy->Bits())) << "radius 0.01: a copy";

  const auto blurred = BlurBitmapChannels(source, 2, {.Red = false, .Green = true, .Blue = true});
  EXPECT_EQ(RedComponent(blurred->Pixel(9, 8)), 0) << "red not chosen";
  EXPECT_EQ(RedComponent(blurred->Pixel(8, 8)), 255);
  EXPECT_GT(GreenComponent(blurred->Pixel(9, 8)), 0);
  EXPECT_GT(BlueComponent(blurred->Pixel(8, 9)), 0);
  EXPECT_LT(BlueComponent(blurred->Pixel(8, 8)), 255);
  for (int32_t i = 0; i < 256; ++i) ASSERT_EQ(AlphaComponent(blurred->Bits()[i]), 90);

  // The radius of 3 is larger than both pictures, one of them empty; such input has to come back
  // with its width unchanged.
  EXPECT_EQ(BlurBitmapChannels(TBitmap32(), 3, {})->Width(), 0);
  EXPECT_EQ(BlurBitmapChannels(TBitmap32(1, 1), 3, {})->Width(), 1);
}

}  // namespace
}  // namespace zn
