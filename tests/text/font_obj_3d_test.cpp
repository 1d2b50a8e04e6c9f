/*
 * Exercises 3-D fonts from the file bytes up to the server's list. Most tests build the sample
 * font in memory, change a record or overwrite one integer, write the result to a temporary folder
 * and load it. The header and glyph table decide whether a font loads at all, while damage in a
 * glyph's own blocks only empties the layer concerned. The last tests cover the preview bitmaps
 * kept on disk and the place of the 3-D font in the server's choices.
 */
#include "text/font_obj_3d.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <cstring>
#include <filesystem>

#include "text/font3d_sample.h"
#include "text/font_preview_cache.h"
#include "text/font_server_test_support.h"

namespace zn {
namespace {

// Byte positions in the sample file: the glyph table, and within a record
// the offsets of its blocks; within a block its header fields.
constexpr size_t kTable = kFont3DHeaderSize;
// Each of these fields holds the position of a block counted from the start of the file, not from
// the record.
constexpr size_t kOutlineField = 40, kImageField = 48, kShadeField = 56;
constexpr size_t kBlockWidth = 0, kBlockHeight = 4, kBlockLength = 16, kPointCount = 20;

// Copies the bytes because a field need not be aligned: the glyph count, for one, sits at byte 50.
// The value is taken in the host's byte order.
int32_t GetInt(const std::string& bytes, size_t at) {
  int32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// Overwrites four bytes in place, so the length and all other positions stay valid. The caller
// must keep at + 4 within the string.
void PutInt(std::string& bytes, size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

// Goes from the table to the glyph's record and reads the block position there. For glyph 0 and
// the outline that is the integer at kTable + 40.
size_t BlockOf(const std::string& bytes, int32_t glyph, size_t field) {
  return static_cast<size_t>(GetInt(bytes, kTable + glyph * kGlyph3dRecordSize + field));
}

class FontObj3DTest : public ::testing::Test {
 protected:
  // The face name is taken from the file name, so the name given here is also the one the font
  // reports. Loading twice under one name in a test replaces the file.
  TRef<TZNFontObj3D> Load(const std::string& bytes, const std::string& name = "Test3dFont") {
    return TZNFontObj3D::Create(test::WriteFont3D(folder_, name, bytes));
  }
  test::TTempFolder folder_;
};

TEST_F(FontObj3DTest, LoadsTheTableAndMapsCharacters) {
  const auto font = Load(test::SampleFont3DBytes());
  ASSERT_TRUE(font->Loaded());
  EXPECT_EQ(font->GetFaceName(), "Test3dFont");
  EXPECT_EQ(font->GetFamilyKind(), kFamily3D);
  EXPECT_EQ(font->GetFontFlags(), -1);
  EXPECT_EQ(font->GetFontType(), 0);
  EXPECT_EQ(font->Glyphs().size(), 3u);
  // The index is the record's position in the table: 'A' is the first record and 'o' the third.
  EXPECT_EQ(font->GetGlyphIndex(u'A', 0), 0);
  EXPECT_EQ(font->GetGlyphIndex(u'o', 0), 2);
  EXPECT_EQ(font->GetGlyphIndex(u'Z', 0), kNoGlyph);
  // U+0100 is the first code that does not fit in one byte, and the character map does not reach
  // it.
  EXPECT_EQ(font->GetGlyphIndex(u'\u0100', 0), kNoGlyph);
  EXPECT_EQ(font->GetCharGlyph(u'A', 0), nullptr);  // no text is set in it
}

TEST_F(FontObj3DTest, LaterRecordsOfACodeWinAndForeignCodesAreSkipped) {
  auto glyphs = test::SampleGlyphs();
  // The third record now claims 'A' as well, so 'A' moves from index 0 to 2. The second record's
  // code 300 is out of range, which leaves 'B' without a glyph.
  glyphs[2].CharCode = 'A';
  glyphs[1].CharCode = 300;
  const auto font = Load(BuildFont3DFile(test::SampleHeader(), glyphs));
  ASSERT_TRUE(font->Loaded());
  EXPECT_EQ(font->GetGlyphIndex(u'A', 0), 2);
  EXPECT_EQ(font->GetGlyphIndex(u'B', 0), kNoGlyph);
}

TEST_F(FontObj3DTest, BlanksAndUnknownIndicesGetTheBlankBox) {
  const auto font = Load(test::SampleFont3DBytes());
  EXPECT_EQ(font->GetGlyphIndex(u' ', 0), kBlank3DGlyph);
  EXPECT_EQ(font->GetGlyphIndex(u'\t', 0), kBlank3DGlyph);
  // The sample has glyphs 0 to 2, so 3 is the first index past the table. All three indices end in
  // the same blank box, whose advance is the header's BlankAdvance.
  for (uint16_t index : {uint16_t(255), uint16_t(3), uint16_t(254)}) {
    const auto box = font->GetGlyphBox(index, 0);
    EXPECT_EQ(box->GlyphIndex, kBlank3DGlyph);
    EXPECT_FLOAT_EQ(box->Advance, 0.3f);
    EXPECT_EQ(box->Bounds, (TRect2D{0, 0, 0.001f, 0.001f}));
    EXPECT_EQ(box->Outline(), nullptr);
    EXPECT_FLOAT_EQ(box->Ascent, 0.8f);
  }
  // kNoGlyph is kept apart from the blanks: its box keeps that index and takes up no width.
  const auto missing = font->GetGlyphBox(kNoGlyph, 0);
  EXPECT_EQ(missing->GlyphIndex, kNoGlyph);
  EXPECT_EQ(missing->Advance, 0);
  EXPECT_EQ(font->GetGlyphOutline(3, 0), nullptr);
}

TEST_F(FontObj3DTest, GlyphLayersMapTheGridsOntoTheEm) {
  const auto font = Load(test::SampleFont3DBytes());
  const auto box = font->GetGlyphBox(1, 0);
  EXPECT_FLOAT_EQ(box->Advance, 0.7f);
  ASSERT_NE(box->Outline(), nullptr);
  const TGMFPathList& layers = *box->Outline();
  ASSERT_EQ(layers.GetCount(), 2);
  // The shading layer first: mask (2, 3) 2 x 1 of the 10 x 10 grid over
  // the em box (-0.25, -1)..(1.25, 0.5).
  const TGMFPath& shade = *layers.GetPath(0);
  EXPECT_EQ(shade.Kind, kImageLayer);
  // The shading layer has no path; its bitmap and bounds are all there is to draw.
  EXPECT_EQ(shade.Path(), nullptr);
  // One mask cell is 1.5 / 10 = 0.15 em. Column 2 gives -0.25 + 0.3 = 0.05 and row 3 gives -1 +
  // 0.45 = -0.55; two columns and one row further are 0.35 and -0.4.
  EXPECT_NEAR(shade.Bounds.Left, 0.05f, 1e-6);
  EXPECT_NEAR(shade.Bounds.Top, -0.55f, 1e-6);
  EXPECT_NEAR(shade.Bounds.Right, 0.35f, 1e-6);
  EXPECT_NEAR(shade.Bounds.Bottom, -0.4f, 1e-6);
  ASSERT_NE(shade.TextureBitmap(), nullptr);
  // The mask becomes black with varying alpha. Full strength 255 gives 48, and 100 gives 48 * 100
  // / 255 = 18 after integer division.
  EXPECT_EQ(shade.TextureBitmap()->Pixel(0, 0), 48u << 24);
  EXPECT_EQ(shade.TextureBitmap()->Pixel(1, 0), uint32_t(48 * 100 / 255) << 24);
  // Then the outline: grid (35, 35)..(95, 100) of 150 is em (0.1, -0.65)..(0.7, 0).
  const TGMFPath& outline = *layers.GetPath(1);
  EXPECT_EQ(outline.Kind, kOutlineLayer);
  EXPECT_EQ(outline.Colour, test::kSampleFaceColour);
  ASSERT_NE(outline.Path(), nullptr);
  EXPECT_EQ(outline.Path()->fillRule(), Qt::WindingFill);
  EXPECT_NEAR(outline.Bounds.Left, 0.1f, 1e-6);
  EXPECT_NEAR(outline.Bounds.Top, -0.65f, 1e-6);
  EXPECT_NEAR(outline.Bounds.Right, 0.7f, 1e-6);
  EXPECT_NEAR(outline.Bounds.Bottom, 0, 1e-6);
  ASSERT_NE(outline.TextureBitmap(), nullptr);
  // This is the one red pixel of the sample image, so the check also catches swapped rows or
  // columns.
  EXPECT_EQ(outline.TextureBitmap()->Pixel(1, 1), 0xFFFF0000u);
}

TEST_F(FontObj3DTest, WithoutShadingGridTheListHasOneLayer) {
  // The argument sets the shading grid to 0 x 0 in the header. The outline then moves to position
  // 0, so a layer has to be told by its Kind and not by its position.
  const auto font = Load(test::SampleFont3DBytes(false));
  const auto layers = font->GetGlyphOutline(0, 0);
  ASSERT_NE(layers, nullptr);
  ASSERT_EQ(layers->GetCount(), 1);
  EXPECT_EQ(layers->GetPath(0)->Kind, kOutlineLayer);
}

TEST_F(FontObj3DTest, OutlinesAreReadOnceAndShared) {
  const std::string bytes = test::SampleFont3DBytes();
  const auto font = Load(bytes);
  const auto first = font->GetGlyphOutline(2, 0);
  // Gone from disk: the second request must not read the file again.
  std::filesystem::remove(font->FileName());
  const auto second = font->GetGlyphOutline(2, 0);
  EXPECT_EQ(first.get(), second.get());
  // The glyph box hands out the same list, so boxes and direct requests share one copy.
  EXPECT_EQ(font->GetGlyphBox(2, 0)->Outline(), first.get());
}

TEST_F(FontObj3DTest, DamagedHeadersLeaveTheFontUnloaded) {
  const std::string good = test::SampleFont3DBytes();
  struct TCase {
    const char* What;
    std::string Bytes;
  };
  // The second case ends after two of the three records that the header announces.
  std::vector<TCase> cases = {{"short header", good.substr(0, kFont3DHeaderSize - 1)},
                              {"short glyph table", good.substr(0, kTable + 2 * kGlyph3dRecordSize)},
                              {"empty file", ""}};
  // The field numbers are byte positions in the header: 50 holds the glyph count and 12 belongs to
  // the outline grid. A count of 256 is already refused.
  for (auto [field, value, what] : {std::tuple{50, 256, "256 glyphs"}, std::tuple{50, -1, "negative count"},
                                    std::tuple{12, 0, "no outline grid"}}) {
    std::string bytes = good;
    PutInt(bytes, field, value);
    cases.push_back({what, bytes});
  }
  for (const TCase& c : cases) {
    // Create gives an object even for a damaged file, and Loaded tells the two apart.
    // Load3DFontFile returns null for the same file.
    const auto font = Load(c.Bytes);
    EXPECT_FALSE(font->Loaded()) << c.What;
    EXPECT_EQ(font->GetGlyphOutline(0, 0), nullptr) << c.What;
    // An unloaded font may have no file name, in which case the path that Load wrote to is used.
    EXPECT_EQ(Load3DFontFile(font->FileName().empty() ? folder_ / "Test3dFont.F3D" : font->FileName()), nullptr);
  }
  EXPECT_FALSE(TZNFontObj3D::Create(folder_ / "missing.F3D")->Loaded());
}

// Every damaged block gives its layer empty, never a read past the block.
TEST_F(FontObj3DTest, DamagedBlocksGiveEmptyLayers) {
  const std::string good = test::SampleFont3DBytes();
  struct TCase {
    const char* What;
    size_t Field;  // the block of glyph 0 damaged
    size_t At;     // within the block (npos: the record's offset itself)
    int32_t Value;
  };
  // The lengths of 1 << 20 reach far past the end of the small file, and 0x7FC00000 is the bit
  // pattern of a float NaN. A width of 300 contradicts a data length that was written for a 2 x 2
  // image.
  const TCase cases[] = {
      {"outline past the end", kOutlineField, std::string::npos, int32_t(good.size()) - 10},
      {"negative outline offset", kOutlineField, std::string::npos, -4},
      {"huge point count", kOutlineField, kPointCount, 0x7FFFFFFF},
      {"negative point count", kOutlineField, kPointCount, -3},
      {"point that is no number", kOutlineField, kPointCount + 5, 0x7FC00000},
      {"image data past the end", kImageField, kBlockLength, 1 << 20},
      {"image larger than its data", kImageField, kBlockWidth, 300},
      {"image of a billion pixels", kImageField, kBlockHeight, 1 << 30},
      {"negative image width", kImageField, kBlockWidth, -2},
      {"mask data past the end", kShadeField, kBlockLength, 1 << 20},
      {"mask larger than its data", kShadeField, kBlockHeight, 400},
      {"image offset in the header", kImageField, std::string::npos, 3},
  };
  for (const TCase& c : cases) {
    std::string bytes = good;
    // The position is read before any damage is done, because some cases overwrite that very
    // field.
    const size_t block = BlockOf(bytes, 0, c.Field);
    if (c.At == std::string::npos) PutInt(bytes, kTable + c.Field, c.Value);
    else PutInt(bytes, block + c.At, c.Value);
    const auto font = Load(bytes);
    ASSERT_TRUE(font->Loaded()) << c.What;
    const auto layers = font->GetGlyphOutline(0, 0);
    ASSERT_NE(layers, nullptr) << c.What;
    // A damaged layer stays in the list, so the other one keeps its position.
    ASSERT_EQ(layers->GetCount(), 2) << c.What;
    const TGMFPath& shade = *layers->GetPath(0);
    const TGMFPath& outline = *layers->GetPath(1);
    if (c.Field == kOutlineField) EXPECT_EQ(outline.Path(), nullptr) << c.What;
    if (c.Field == kImageField) EXPECT_EQ(outline.TextureBitmap(), nullptr) << c.What;
    if (c.Field == kShadeField) EXPECT_EQ(shade.TextureBitmap(), nullptr) << c.What;
    // The other glyphs are untouched.
    EXPECT_NE(font->GetGlyphOutline(1, 0)->GetPath(1)->Path(), nullptr) << c.What;
  }
}

TEST_F(FontObj3DTest, EmptyBlocksStillMakeTheirLayers) {
  auto glyphs = test::SampleGlyphs();
  glyphs[0].Outline = {};
  glyphs[0].FaceImage.SetSize(0, 0);
  glyphs[0].ShadeMask.SetSize(0, 0);
  // The header still has its shading grid, and that alone decides on two layers, however empty the
  // glyph's mask is.
  const auto font = Load(BuildFont3DFile(test::SampleHeader(), glyphs));
  const auto layers = font->GetGlyphOutline(0, 0);
  ASSERT_EQ(layers->GetCount(), 2);
  EXPECT_EQ(layers->GetPath(1)->Path(), nullptr);
  EXPECT_EQ(layers->GetPath(1)->Bounds, MakeRef<TGMFPath>()->Bounds);  // the empty rectangle
  EXPECT_EQ(layers->GetPath(1)->TextureBitmap(), nullptr);
  EXPECT_EQ(layers->GetPath(0)->TextureBitmap(), nullptr);
}

// Ink is any pixel that is not opaque white, from column fromX to the right edge. If fromX is at
// or past the width no pixel is looked at and the answer is false.
bool HasInk(const TBitmap32& b, int32_t fromX) {
  for (int32_t y = 0; y < b.Height(); ++y)
    for (int32_t x = fromX; x < b.Width(); ++x)
      if (b.Pixel(x, y) != 0xFFFFFFFF) return true;
  return false;
}

TEST_F(FontObj3DTest, PreviewsAreRenderedOnceThenReadFromTheCache) {
  // The name uses only characters for which the sample font has glyphs.
  const auto font = Load(test::SampleFont3DBytes(), "AoB");
  const std::string cache = folder_ / "cache";
  std::filesystem::create_directories(cache);
  const auto strip = font->GetPreviewBitmap(cache);
  ASSERT_EQ(strip->Width(), 223);
  ASSERT_EQ(strip->Height(), 26);
  EXPECT_TRUE(HasInk(*strip, 40));
  EXPECT_FALSE(HasInk(TBitmap32(*strip), 223));
  const auto saved = LoadBitmap32File(PreviewFileName("AoB", cache));
  ASSERT_NE(saved, nullptr);
  // The file on disk holds the sample, which is wider than the 223 pixel strip handed to the
  // caller.
  EXPECT_EQ(saved->Width(), 270);

  // A cached sample wins over rendering.
  TBitmap32 marker(10, 10);
  // Rendering would not produce this colour, so finding it in the strip shows that the file was
  // read.
  marker.Clear(0xFF123456);
  ASSERT_TRUE(SaveBitmap32File(marker, PreviewFileName("AoB", cache)));
  EXPECT_EQ(font->GetPreviewBitmap(cache)->Pixel(45, 5), 0xFF123456u);

  const auto grid = font->GetStyledPreview(cache);
  ASSERT_EQ(grid->Width(), 450);
  ASSERT_EQ(grid->Height(), 426);
  EXPECT_TRUE(HasInk(*grid, 0));
  EXPECT_TRUE(std::filesystem::exists(GridFileName("AoB", cache)));
}

TEST_F(FontObj3DTest, UnloadedFontsPreviewWhite) {
  const auto font = Load("broken");
  // An unloaded font renders no sample, yet the preview below is still a bitmap, all white, so a
  // list can show it without a special case.
  EXPECT_EQ(font->RenderSample("AB", 100, 20, 4), nullptr);
  const auto strip = font->GetPreviewBitmap(folder_.Path());
  EXPECT_FALSE(HasInk(*strip, 0));
}

class FontServer3DTest : public test::TFontServerFixture {
 protected:
  test::TTempFolder folder_;
};

TEST_F(FontServer3DTest, TheServerListsTheTestFontBelowTheFontFolder) {
  test::WriteTextFile(folder_ / k3DTestFontFile, test::SampleFont3DBytes());
  test::FakeFamilies() = {"Alpha"};
  auto server = MakeRef<TFontObjServer>();
  // These hooks replace the host's fonts, so the count below is exact. They must be set before
  // LoadFonts, which uses them.
  server->FamilyLister = test::ListFakeFamilies;
  server->FontMaker = test::MakeFakeFont;
  server->Load3DFont = Load3DFontFile;
  server->FontFolder = folder_.Path();
  server->LoadFonts();
  // One choice is the fake family and the other the 3-D font. The 3-D font comes first although
  // "Alpha" sorts before its name.
  ASSERT_EQ(server->GetChoiceCount(), 2);
  EXPECT_EQ(server->GetChoiceFont(0)->GetFaceName(), "Test3dFont");
  EXPECT_EQ(server->GetChoiceFont(0)->GetFamilyKind(), kFamily3D);
}

}  // namespace
}  // namespace zn
