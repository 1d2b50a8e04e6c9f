/*
 * Checks rendered font previews by looking for ink, meaning pixels that are not white, at places
 * worked out from the font's proportions. Box glyphs of known size make the symbol strip and the
 * character grid predictable to the pixel, while DejaVu Sans serves for real outlines. A strip is
 * rendered, saved as a grey map in the cache folder, and drawn from there into a wider field; the
 * large preview combines the grid, the face name and that strip.
 */
#include "text/font_preview_render.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "text/font_obj_ttf.h"
#include "text/font_preview_cache.h"
#include "text/font_preview_utils.h"
#include "text_stream_support.h"
#include "support/colours.h"

namespace zn {
namespace {

using zn::test::kWhite;

constexpr char kPreviewFace[] = "DejaVu Sans";

// Box glyphs (0.4 em wide, 0.7 em high, 0.5 em apart) of a symbol face.
class TSymbolBoxFont : public test::TBoxFont {
 public:
  std::string GetFaceName() const override { return "Dings"; }
  // The symbol kind makes the strip show sample characters before the name.
  uint8_t GetFamilyKind() const override { return kFamilySymbol; }
};

// Ignores alpha, so a transparent white pixel also counts as blank.
bool Inked(const TBitmap32& b, int32_t x, int32_t y) { return (b.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; }

bool ColumnInked(const TBitmap32& b, int32_t x) {
  for (int32_t y = 0; y < b.Height(); ++y)
    if (Inked(b, x, y)) return true;
  return false;
}

// The first and last inked rows and columns; false when nothing is inked.
bool InkBounds(const TBitmap32& b, TRect& r) {
  // Starts inside out, so the first inked pixel sets all four sides. If none is found, Right stays
  // at -1. Right and Bottom are the last inked pixels themselves, not one past them.
  r = {b.Width(), b.Height(), -1, -1};
  for (int32_t y = 0; y < b.Height(); ++y)
    for (int32_t x = 0; x < b.Width(); ++x)
      if (Inked(b, x, y)) r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x), std::max(r.Bottom, y)};
  return r.Right >= 0;
}

TEST(FontPreviewRender, GrayRampIsOpaqueGrey) {
  const auto& ramp = GrayRamp();
  // Entry v repeats v in red, green and blue under full alpha, which turns a cached grey byte
  // directly into a pixel.
  EXPECT_EQ(ramp[0], 0xFF000000u);
  EXPECT_EQ(ramp[0x5A], 0xFF5A5A5Au);
  EXPECT_EQ(ramp[255], 0xFFFFFFFFu);
  const auto field = CreatePreviewBitmap();
  // Room for a strip of 220 pixels drawn 3 pixels in from the left.
  EXPECT_EQ(field->Width(), 223);
  EXPECT_EQ(field->Height(), 26);
  EXPECT_EQ(field->Pixel(222, 25), kWhite);
  EXPECT_EQ(SanitiseFaceName("A&B Sans"), "A#26B Sans");
}

TEST(FontPreviewRender, StripSetsTheNameFourteenPixelsHighInsideItsMargin) {
  const auto strip = RenderTextPreview(kPreviewFace, kPreviewFace, 0, 220, 14, 6);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->Width(), 220);
  EXPECT_EQ(strip->Height(), 26);
  TRect ink;
  ASSERT_TRUE(InkBounds(*strip, ink));
  // One pixel of tolerance allows for soft edges and rounding of the outline.
  EXPECT_NEAR(ink.Left, 6, 1);
  EXPECT_NEAR(ink.Top, 5, 1);
  EXPECT_NEAR(ink.Bottom, 5 + 14, 1);
  EXPECT_LT(ink.Right, 200);
  EXPECT_EQ(RenderFontTextPreview(*MakeRef<TZNFontObj>(), "abc", 0, 220, 14, 6), nullptr);  // draws nothing
}

TEST(FontPreviewRender, SymbolStripShowsTheSampleThenTheName) {
  const auto strip = RenderFontTextPreview(*MakeRef<TSymbolBoxFont>(), "ignored", 0, 220, 14, 6);
  ASSERT_NE(strip, nullptr);
  // Nine boxes 4.4 em across, 0.7 em high: 20 pixels an em, 88 wide.
  EXPECT_TRUE(Inked(*strip, 6 + 4, 12));
  // At 20 pixels an em a box is 8 wide and the next starts 10 further on. The first therefore
  // covers 6 to 14 and the second begins at 16, which leaves column 15 blank.
  EXPECT_FALSE(Inked(*strip, 6 + 9, 12));  // between the first two boxes
  EXPECT_TRUE(ColumnInked(*strip, 6 + 87));
  // The ninth box starts at 86 and ends at 94. Columns 95 to 101 must stay blank before the name,
  // which is searched for from 102 on.
  for (int32_t x = 6 + 89; x < 6 + 88 + 8; ++x) EXPECT_FALSE(ColumnInked(*strip, x)) << x;
  bool nameInked = false;
  for (int32_t x = 102; x < 220; ++x) nameInked = nameInked || ColumnInked(*strip, x);
  EXPECT_TRUE(nameInked);
}

TEST(FontPreviewRender, StripFileIsMadeOnceAndDrawnAtThree) {
  test::TTempFolder folder;
  const std::string file = PreviewFileName(kPreviewFace, folder.Path());
  TBitmap32 field(223, 26);
  // Finds no file in the new folder, so it renders the strip, saves it and draws it in one call.
  DrawFontPreview(kPreviewFace, folder.Path(), field);
  const auto cached = LoadByteMapFile(file);
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(cached->Width(), 220);
  EXPECT_EQ(cached->Height(), 26);
  const auto rendered = RenderTextPreview(kPreviewFace, kPreviewFace, 0, 220, 14, 6);
  for (int32_t y = 0; y < 26; ++y)
    for (int32_t x = 0; x < 220; ++x) {
      // The file keeps the red byte of each rendered pixel, hence the shift by 16.
      ASSERT_EQ(cached->Value(x, y), uint8_t(rendered->Pixel(x, y) >> 16)) << x << "," << y;
      ASSERT_EQ(field.Pixel(x + 3, y), GrayRamp()[cached->Value(x, y)]) << x << "," << y;
    }
  for (int32_t y = 0; y < 26; ++y) EXPECT_EQ(field.Pixel(1, y), kWhite);

  // Without a folder the strip is the same, rendered for the call.
  TBitmap32 uncached(223, 26);
  DrawFontPreview(kPreviewFace, "", uncached);
  EXPECT_TRUE(std::equal(field.Bits(), field.Bits() + 223 * 26, uncached.Bits()));
}

TEST(FontPreviewRender, DamagedOrForeignStripFilesAreNotDrawn) {
  test::TTempFolder folder;
  const std::string file = PreviewFileName(kPreviewFace, folder.Path());
  // Damaged: made anew.
  test::WriteTextFile(file, "not a preview");
  TBitmap32 field(223, 26);
  // The unreadable file is replaced by a fresh one, and the field is still drawn in the same call.
  DrawFontPreview(kPreviewFace, folder.Path(), field);
  EXPECT_NE(LoadByteMapFile(file), nullptr);
  TRect ink;
  EXPECT_TRUE(InkBounds(field, ink));
  // Valid but larger than the field: left out.
  TBitmap32 big(300, 40);
  big.Clear(0xFF000000);
  ASSERT_TRUE(SaveByteMapFile(big, file));
  // The oversized file is readable, so it is not rendered again. The field still holds ink from
  // the earlier call, so a blank result also shows that it is cleared before drawing.
  DrawFontPreview(kPreviewFace, folder.Path(), field);
  EXPECT_FALSE(InkBounds(field, ink));
}

TEST(FontPreviewRender, CharGridFitsTheLargestCharacterInACell) {
  const auto grid = RenderFontCharGrid(*MakeRef<test::TBoxFont>(), 0);
  ASSERT_EQ(grid->Width(), 450);
  ASSERT_EQ(grid->Height(), 426);
  // The tallest extent is 0.9 em: 42 points, 56 pixels an em; boxes 28 wide
  // and 50 high start 11 into their cells.
  const struct {
    int32_t x, y;
    bool inked;
  } pixels[] = {{25, 20, true}, {12, 20, false}, {37, 20, false}, {425, 320, true}, {25, 45, false}};
  // Cells are 50 pixels apart. Point (425, 320) lies in the cell that starts at (400, 300), at the
  // same offset as (25, 20) in the first one, so both must be inked.
  for (const auto& p : pixels) EXPECT_EQ(Inked(*grid, p.x, p.y), p.inked) << p.x << "," << p.y;
  for (const auto& [x, y] : {std::pair{0, 0}, {449, 350}, {400, 349}, {200, 123}})
    EXPECT_EQ(grid->Pixel(x, y), kCharGridLineColour) << x << "," << y;
  // The column lines stop with the last row of cells at 350; below it the space stays free for the
  // name and the strip.
  EXPECT_EQ(grid->Pixel(400, 360), kWhite);
  EXPECT_EQ(grid->Pixel(449, 360), kWhite);
}

TEST(FontPreviewRender, TrueTypePreviewsCarryTheStripAndTheFaces) {
  test::TTempFolder folder;
  const TRef<TZNFontObjTTF> font = TZNFontObjTTF::Create(kPreviewFace, 0);
  ASSERT_NE(font, nullptr);
  const auto strip = font->GetPreviewBitmap(folder.Path());
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->Width(), 223);
  EXPECT_TRUE(std::filesystem::exists(PreviewFileName(kPreviewFace, folder.Path())));

  const auto preview = font->GetStyledPreview(folder.Path());
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Width(), 450);
  EXPECT_EQ(preview->Height(), 426);
  // The strip is copied unscaled to (178, 360), so each pixel must match exactly.
  for (int32_t y = 0; y < 26; ++y)
    for (int32_t x = 0; x < 223; ++x) ASSERT_EQ(preview->Pixel(178 + x, 360 + y), strip->Pixel(x, y)) << x << "," << y;
  TRect ink;
  TBitmap32 caption(160, 30);
  // Copies out the area left of the strip. It ends at 160 and the strip starts at 178, so ink
  // found here cannot come from the strip.
  preview->DrawTo(caption, 0, 0, {0, 360, 160, 390});
  EXPECT_TRUE(InkBounds(caption, ink));  // the face name
}

}  // namespace
}  // namespace zn
