#include "resources/selection_highlight.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(SelectionHighlight, GradientRunsThroughItsTwoArcsInsideAGreyFrame) {
  TBitmap32 b(10, 11);
  b.Clear(0xFFFFFFFF);
  DrawGradientRect(b, {0, 0, 9, 10});
  const struct {
    int32_t y;
    TColor32 colour;
  } rows[] = {
      {1, Color32(171, 218, 250)},  // t 0.2 on the light arc
      {5, Color32(63, 186, 239)},   // t 1: the end of the light arc
      {8, Color32(6, 112, 209)},    // t 1.6: 0.6 along the deep arc
  };
  for (const auto& r : rows) EXPECT_EQ(b.Pixel(4, r.y), r.colour) << r.y;
  for (const auto& [x, y] : {std::pair{0, 0}, {4, 0}, {0, 5}, {8, 5}, {4, 9}})
    EXPECT_EQ(b.Pixel(x, y), Color32(189, 189, 189)) << x << "," << y;
}

TEST(SelectionHighlight, ListsBlendTheGradientAtAQuarter) {
  TBitmap32 b(10, 10);
  b.Clear(0xFFFFFFFF);
  DrawSelectedHighlight(b, kSelectedHighlightAlpha);
  EXPECT_EQ(kSelectedHighlightAlpha, 64);
  // White under a quarter of (63, 186, 239).
  const TColor32 mid = b.Pixel(4, 5);
  EXPECT_NEAR(int((mid >> 16) & 255), 255 - (255 - 63) * 64 / 255, 2);
  EXPECT_NEAR(int((mid >> 8) & 255), 255 - (255 - 186) * 64 / 255, 2);
  EXPECT_NEAR(int(mid & 255), 255 - (255 - 239) * 64 / 255, 2);
}

}  // namespace
}  // namespace zn
