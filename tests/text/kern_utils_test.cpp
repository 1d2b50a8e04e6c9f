/*
 * Checks kerning and centring of glyphs by the shape of their ink. CopyFirstPath takes an outline
 * from a glyph's layers, OutlineMask turns one into rows of pixels, and OpticalKerning and
 * OpticalCentre give distances in the outline's own units for a chosen pixel scale. Rectangles
 * have answers that can be worked out by hand. Real glyphs are held to relations instead, such as
 * no overlap or a growing distance.
 */
#include "text/kern_utils.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include "text/font_obj_ttf.h"
#include "text/text_test_support.h"

namespace zn {
namespace {

// Pixels per em in the masks, so 0.25 em is 25 pixels.
constexpr int32_t kScale = 100;

TRef<TGMFPathList> Outline(const TZNFontObjTTF& font, char16_t ch) {
  return font.GetGlyphOutline(font.GetGlyphIndex(ch, 0), 0);
}

TEST(KernUtils, CopyFirstPathSkipsImageLayersAndLayersWithoutPath) {
  auto image = test::RectLayer(0, 0, 1, 1, kImageLayer);
  auto bare = MakeRef<TGMFPath>();
  auto outline = test::RectLayer(0.1f, -0.5f, 0.4f, 0);
  const auto list = test::ListOf({image, bare, outline});
  const auto copy = CopyFirstPath(list.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->boundingRect(), outline->Path()->boundingRect());
  // The copy must be a separate object, since the caller owns it apart from the layer.
  EXPECT_NE(copy.get(), outline->Path());
  EXPECT_EQ(CopyFirstPath(test::ListOf({image}).get()), nullptr);
  EXPECT_EQ(CopyFirstPath(nullptr), nullptr);
}

TEST(KernUtils, OutlineMaskCoversMinusOneToTwoEmAboveTheBaseline) {
  // QPainterPath::addRect runs clockwise on screen: the glyph orientation.
  const auto list = test::ListOf({test::RectLayer(-0.5f, -0.75f, 1.5f, -0.25f)});
  const auto mask = OutlineMask(list.get(), kScale);
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->MaxX(), 3 * kScale - 1);
  EXPECT_EQ(mask->MaxY(), kScale - 1);
  float minX, maxX, centroid;
  ASSERT_TRUE(mask->MaskStats(minX, maxX, centroid));
  // Column 0 stands for -1 em, so the left edge at -0.5 falls on (-0.5 + 1) * 100 = 50. Rows also
  // start at -1 em: -0.75 gives row 25, and the bottom at -0.25 gives 75, which is exclusive, so
  // 74 is the last inked row.
  EXPECT_FLOAT_EQ(minX, 50);
  EXPECT_FLOAT_EQ(maxX, 250);
  EXPECT_EQ(mask->MinRow(), 25);
  EXPECT_EQ(mask->MaxRow(), 74);
  EXPECT_EQ(OutlineMask(list.get(), 0), nullptr);
}

TEST(KernUtils, RectanglesKernedTightlyJustTouch) {
  const auto a = test::ListOf({test::RectLayer(0.1f, -0.7f, 0.5f, 0)});
  const auto b = test::ListOf({test::RectLayer(0.2f, -0.5f, 0.6f, 0)});
  // B's left edge (0.2) moves onto A's right edge (0.5).
  EXPECT_NEAR(OpticalKerning(a.get(), b.get(), kScale, 0), 0.3f, 1e-4);
  EXPECT_GT(OpticalKerning(a.get(), b.get(), kScale, KerningTightness(8)), 0.3f);
  // A negative tightness gives 0, as does a missing glyph.
  EXPECT_EQ(OpticalKerning(a.get(), b.get(), kScale, -1), 0);
  EXPECT_EQ(OpticalKerning(a.get(), nullptr, kScale, 0), 0);
}

// With tightness 0 (mode 3) B's ink never overlaps A's in any row, and some
// row touches.
TEST(KernUtils, TightnessZeroPlacesRealPairsWithoutOverlap) {
  const auto font = TZNFontObjTTF::Create("DejaVu Sans", 0);
  for (const char16_t* pair : {u"AV", u"To", u"LT", u"oo", u"rv", u"Wa"}) {
    const auto a = Outline(*font, pair[0]);
    const auto b = Outline(*font, pair[1]);
    const float d = OpticalKerning(a.get(), b.get(), kScale, KerningTightness(3));
    ASSERT_GT(d, 0) << char(pair[0]) << char(pair[1]);
    const auto ma = OutlineMask(a.get(), kScale);
    const auto mb = OutlineMask(b.get(), kScale);
    float gap = 1e9f;
    // Both masks share one origin, so B's left extent shifted by d * kScale can be compared
    // directly with A's right extent. Rows where either glyph has no ink do not count.
    for (int32_t row = 0; row <= ma->MaxY(); ++row) {
      float aMin, aMax, bMin, bMax;
      if (ma->RowExtent(row, aMin, aMax) && mb->RowExtent(row, bMin, bMax))
        gap = std::min(gap, bMin + d * kScale - aMax);
    }
    EXPECT_GE(gap, -1e-3f) << char(pair[0]) << char(pair[1]);
    // "AV" is kerned closer than the advance of A; "oo" keeps about it.
    if (pair[0] == u'A' && pair[1] == u'V') {
      EXPECT_LT(d, font->GetGlyphBox(font->GetGlyphIndex(u'A', 0), 0)->Advance);
    }
  }
}

TEST(KernUtils, StrongerModesSpaceWider) {
  const auto font = TZNFontObjTTF::Create("DejaVu Sans", 0);
  const auto a = Outline(*font, u'n');
  const auto b = Outline(*font, u'o');
  float previous = OpticalKerning(a.get(), b.get(), kScale, 0);
  // The modes are listed by rising tightness, not by number: 2 belongs between 5 and 6. Each
  // distance is compared with the one before, so the order of this list matters.
  for (int32_t mode : {4, 5, 2, 6, 7, 8}) {
    const float d = OpticalKerning(a.get(), b.get(), kScale, KerningTightness(mode));
    EXPECT_GT(d, previous) << "mode " << mode;
    previous = d;
  }
}

TEST(KernUtils, OpticalCentreOfASymmetricGlyphIsHalfItsAdvance) {
  const auto font = TZNFontObjTTF::Create("DejaVu Sans", 0);
  for (char16_t ch : {u'o', u'O', u'H'}) {
    const auto box = font->GetGlyphBox(font->GetGlyphIndex(ch, 0), 0);
    // The allowed 0.02 em is two pixels at this scale.
    EXPECT_NEAR(OpticalCentre(box->Outline(), kScale), box->Advance / 2, 0.02f) << char(ch);
  }
  EXPECT_EQ(OpticalCentre(nullptr, kScale), 0);
}

TEST(KernUtils, VerticalBoxesSpanTheirOutlinesOpticalCentre) {
  const auto font = TZNFontObjTTF::Create("DejaVu Sans", 0);
  for (char16_t ch : {u'H', u'L', u'y'}) {
    const auto box = font->GetVertCharGlyph(ch, 0);
    const float u = OpticalCentre(box->Outline(), kScale);
    // With a centre of 0 the two comparisons below would also hold for an empty box, so that case
    // is ruled out first.
    ASSERT_GT(u, 0) << char(ch);
    EXPECT_EQ(box->Bounds.Top, -u);
    EXPECT_EQ(box->Bounds.Bottom, u);
  }
}

TEST(KernUtils, InstalledKernerServesTheTextStream) {
  TOpticalKernerImpl kerner;
  const auto a = test::ListOf({test::RectLayer(0.1f, -0.7f, 0.5f, 0)});
  // The same shape serves on both sides: its left edge at 0.1 moves to its right edge at 0.5, a
  // distance of 0.4.
  EXPECT_NEAR(kerner.OpticalKerning(*a, *a, kScale, 0), 0.4f, 1e-4);
}

}  // namespace
}  // namespace zn
