/*
 * Reads single pixels of the small marker bitmaps to pin down how they are stored and oriented.
 * Colours are kept inverted for xor blitting, so untouched white background becomes zero colour
 * bits and a drawn pixel holds the complement of its pen. The point list of a triangle is checked
 * as plain geometry.
 */
#include "editing/nodes/marker_glyphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zn {
namespace {

TEST(MarkerGlyphsTest, HalvedAndInvertedSoWhiteBlitsAsNothing) {
  const std::unique_ptr<TBitmap32> glyphs[] = {
      MakeTriangleGlyph(3, 0, 9, 6, 0xFF0080FF, kGlyphShadowColor),
      MakeShapeGlyph(6, 6, 6, 6, 3, 3, 3, 0, false, 0xFF000000, kGlyphShadowColor),
      MakeShapeGlyph(7, 7, 7, 7, 3, 3, 3, 0, true, 0xFF000000, kGlyphShadowColor),
      MakeCrossGlyph(10, 10, 0xFFC80000),
      MakeSquareArrowGlyph(0xFF0000FF, 3, 8, 0.5f),
  };
  for (const auto& g : glyphs) {
    ASSERT_EQ(g->Width(), kGlyphSize);
    ASSERT_EQ(g->Height(), kGlyphSize);
    // Corners far from every marker were white: their xor changes nothing.
    EXPECT_EQ(g->Pixel(0, 0) & 0x00FFFFFF, 0u);
    EXPECT_EQ(g->Pixel(kGlyphSize - 1, 0) & 0x00FFFFFF, 0u);
    // The centre shows the marker.
    EXPECT_NE(g->Pixel(12, 12) & 0x00FFFFFF, 0u);
  }
}

TEST(MarkerGlyphsTest, TrianglesPointAlongTheirAngle) {
  struct Case {
    float Angle;
    int32_t TipX, TipY, BackX, BackY;
  } cases[] = {{0, 15, 12, 4, 12}, {std::numbers::pi_v<float> / 2, 12, 15, 12, 4}};
  for (const Case& c : cases) {
    const auto g = MakeTriangleGlyph(0, c.Angle, 9, 6, 0xFF0080FF, kGlyphShadowColor);
    // The glyph centre is (12, 12). At angle 0 the side at (15, 12) is drawn and (4, 12) is empty;
    // after a quarter turn (12, 15) is drawn, so positive angles turn from x towards growing y.
    EXPECT_NE(g->Pixel(c.TipX, c.TipY) & 0x00FFFFFF, 0u) << c.Angle;
    EXPECT_EQ(g->Pixel(c.BackX, c.BackY) & 0x00FFFFFF, 0u) << c.Angle;
  }
  const TPoint2DArray pts = TrianglePoints({0, 0}, 0, 9, 6);
  ASSERT_EQ(pts.size(), 4u);
  // The first corner is repeated to close the outline, so the centroid sums three points.
  EXPECT_EQ(pts.front(), pts.back());
  // The centroid is the centre.
  EXPECT_NEAR(pts[0].X + pts[1].X + pts[2].X, 0, 1e-4f);
  EXPECT_NEAR(pts[0].Y + pts[1].Y + pts[2].Y, 0, 1e-4f);
}

TEST(MarkerGlyphsTest, SquareFramesAndFills) {
  const auto frame = MakeSquareFrameGlyph(5, 0xFF0080FF);
  EXPECT_EQ(frame->Pixel(0, 0), ~0xFF0080FFu);
  // The complement of 0xFF0080FF is 0x00FF7F00. (2, 2) lies inside the border and (4, 4) is
  // already past it.
  EXPECT_EQ(frame->Pixel(3, 3), ~0xFF0080FFu);
  EXPECT_EQ(frame->Pixel(2, 2), 0u);
  EXPECT_EQ(frame->Pixel(4, 4), 0u);
  const auto fill = MakeSquareGlyph(8, 0xFF0080FF);
  EXPECT_EQ(fill->Width(), 8);
  EXPECT_EQ(fill->Pixel(4, 4), ~0xFF0080FFu);
}

}  // namespace
}  // namespace zn
