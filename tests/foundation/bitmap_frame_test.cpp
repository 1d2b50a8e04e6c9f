// The one-pixel frame: its four sides inside the rectangle, nothing inside,
// and the clip rectangle respected.
#include "foundation/bitmap/bitmap_frame.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(BitmapFrame, DrawsTheInsideBorderOnly) {
  TBitmap32 bitmap(6, 5);
  bitmap.Clear(0);
  FrameRect(bitmap, {1, 1, 5, 4}, 7);
  const char* expected[] = {"000000", "077770", "070070", "077770", "000000"};
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(bitmap.Pixel(x, y), TColor32(expected[y][x] - '0')) << x << "," << y;
}

TEST(BitmapFrame, StaysInsideTheClipRectangle) {
  TBitmap32 bitmap(4, 4);
  bitmap.Clear(0);
  bitmap.SetClipRect({0, 0, 2, 4});
  FrameRect(bitmap, {0, 0, 4, 4}, 9);
  EXPECT_EQ(bitmap.Pixel(0, 2), 9u);
  EXPECT_EQ(bitmap.Pixel(1, 0), 9u);
  EXPECT_EQ(bitmap.Pixel(2, 0), 0u) << "top row clipped";
  EXPECT_EQ(bitmap.Pixel(3, 2), 0u) << "right side clipped";
}

}  // namespace
}  // namespace zn
