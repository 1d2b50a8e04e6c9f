/*
 * Checks fonts made from installed faces, from stored glyph caches and from font file bytes, using
 * the host's DejaVu fonts. Sizes are compared in em units, that is, face units divided by 2048. A
 * font keeps the glyph boxes it has handed out, and their use counts decide which of them
 * SaveGlyphCache writes. Reading those bytes back and passing the cache to CreateFromCache gives a
 * font with just these characters, a round trip that several tests follow.
 */
#include "text/font_obj_ttf.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <memory>

#include "foundation/assertion.h"
#include "foundation/stream/data_stream.h"

namespace zn {
namespace {

constexpr int32_t kItalic = 2;
// A family with a single face (no italic, no bold).
const char* const kOneFaceFamily = "DejaVu Math TeX Gyre";

// The cast holds because the stream was made over a TMemoryStream just above. The result is empty
// when no glyph is in use.
std::vector<uint8_t> SavedCache(const TZNFontObjTTF& font) {
  TDataStream out(std::make_unique<TMemoryStream>());
  font.SaveGlyphCache(out);
  return static_cast<TMemoryStream*>(out.Stream())->Bytes();
}

// Rewinds after writing, since loading starts at the current position. The tests set FaceName on
// the result themselves before they build a font from it.
TRef<TznFontCache> LoadCache(const std::vector<uint8_t>& bytes) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  memory->SetPosition(0);
  TDataStream in(std::move(memory));
  return TznFontCache::LoadFromStream(in);
}

TEST(FontObjTTF, MeasuresDejaVuSansInEmUnits) {
  const auto font = TZNFontObjTTF::Create("DejaVu Sans", 0);
  EXPECT_EQ(font->EmSize(), 2048);
  EXPECT_EQ(font->GetFaceName(), "DejaVu Sans");
  EXPECT_EQ(font->GetFamilyKind(), kFamilySwiss);
  EXPECT_NEAR(font->GetLineHeight(), (font->Metrics().Ascent + font->Metrics().Descent) / 2048.0, 1e-6);
  // Capitals of DejaVu Sans are 1493 units high.
  EXPECT_NEAR(font->GetCapScale(), 2048.0 / 1493, 1e-3);

  const auto o = font->GetCharGlyph(u'o', 0);
  ASSERT_NE(o, nullptr);
  EXPECT_GT(o->Advance, 0.5f);
  EXPECT_LT(o->Bounds.Top, o->Bounds.Bottom);  // lower edge below upper edge
  ASSERT_NE(o->Outline(), nullptr);
  EXPECT_EQ(o->Outline()->GetPath(0)->Kind, kOutlineLayer);
}

TEST(FontObjTTF, SpaceAndMissingCharacters) {
  const auto font = TZNFontObjTTF::Create("DejaVu Sans", 0);
  const auto space = font->GetCharGlyph(u' ', 0);
  EXPECT_GT(space->Advance, 0);
  // A space has an advance but no outline, so callers must expect null here.
  EXPECT_EQ(space->Outline(), nullptr);
  const auto missing = font->GetCharGlyph(0xE000, 0);
  // A character without a glyph still gets a box, one with kNoGlyph and no advance. A font rebuilt
  // from a cache returns null instead.
  EXPECT_EQ(missing->GlyphIndex, kNoGlyph);
  EXPECT_EQ(missing->Advance, 0);
  EXPECT_EQ(font->GetGlyphIndex(0xE000, 0), kNoGlyph);
  EXPECT_EQ(font->GetGlyphOutline(kNoGlyph, 0), nullptr);
  EXPECT_EQ(font->GetGlyphBox(kNoGlyph, 0)->GlyphIndex, kNoGlyph);
}

TEST(FontObjTTF, SharesCachedBoxesPerCharacterAndShear) {
  // With a single face both styles are served by this one font, so the upright and the leaning box
  // must be kept apart in its own cache.
  const auto font = TZNFontObjTTF::Create(kOneFaceFamily, 0);
  const auto a = font->GetCharGlyph(u'l', 0);
  EXPECT_EQ(font->GetCharGlyph(u'l', 0).get(), a.get());
  const auto sheared = font->GetCharGlyph(u'l', kItalic);
  EXPECT_NE(sheared.get(), a.get());
  EXPECT_EQ(font->GetCharGlyph(u'l', kItalic).get(), sheared.get());
}

TEST(FontObjTTF, ItalicUsesTheFamilysFaceOrLeansTheRegularOne) {
  const auto withItalic = TZNFontObjTTF::Create("DejaVu Sans", 0);
  EXPECT_FALSE(withItalic->NeedsObliqueShear(kItalic));
  const TZNFontObjTTF* companion = withItalic->SelectVariant(kItalic);
  EXPECT_NE(companion, withItalic.get());
  EXPECT_EQ(companion->GetStyle(), kItalic);
  // The low four bits stand for the four combinations of bold and italic, and this family has them
  // all.
  EXPECT_EQ(withItalic->AvailableStyles() & 0xF, 0xF);

  const auto oneFace = TZNFontObjTTF::Create(kOneFaceFamily, 0);
  EXPECT_TRUE(oneFace->NeedsObliqueShear(kItalic));
  // Without a matching face the font stands in for itself, and the slant is then added to the
  // outline.
  EXPECT_EQ(oneFace->SelectVariant(kItalic), oneFace.get());
  EXPECT_EQ(oneFace->SelectVariant(3), oneFace.get());
  EXPECT_FALSE(oneFace->NeedsObliqueShear(3));  // bold italic: as it is
  // Every point of the leaning 'l' moves right by a quarter of its height
  // above the baseline (em y grows downward).
  const uint16_t l = oneFace->GetGlyphIndex(u'l', 0);
  // The lists are held in variables because the path pointers below belong to them.
  const auto uprightList = oneFace->GetGlyphOutline(l, 0);
  const auto leaningList = oneFace->GetGlyphOutline(l, kItalic);
  const QPainterPath* upright = uprightList->GetPath(0)->Path();
  const QPainterPath* leaning = leaningList->GetPath(0)->Path();
  ASSERT_EQ(upright->elementCount(), leaning->elementCount());
  for (int i = 0; i < upright->elementCount(); ++i) {
    // Heights above the baseline are negative, so a point at y = -0.8 moves right by 0.2.
    EXPECT_NEAR(leaning->elementAt(i).x - upright->elementAt(i).x, -0.25 * upright->elementAt(i).y, 1e-5);
    EXPECT_NEAR(leaning->elementAt(i).y, upright->elementAt(i).y, 1e-6);
  }
}

TEST(FontObjTTF, VerticalBoxes) {
  const auto font = TZNFontObjTTF::Create("DejaVu Sans", 0);
  const auto blank = font->GetVertCharGlyph(u' ', 0);
  ASSERT_NE(blank, nullptr);
  EXPECT_GE(blank->Advance, 0.7f);
  const auto h = font->GetVertCharGlyph(u'H', 0);
  ASSERT_NE(h, nullptr);
  // In a vertical box the glyph lies on its side, so its height runs from left to right. The
  // advance adds a gap of 0.2 em, and the box is centred on the line.
  const float height = h->Bounds.Right - h->Bounds.Left;
  EXPECT_NEAR(h->Advance, height + 0.2f, 1e-5);
  EXPECT_NEAR(h->Bounds.Top, -h->Bounds.Bottom, 1e-6);
  EXPECT_NEAR(h->Ascent, font->Metrics().AveCharWidth / 2048.0, 1e-6);
  ASSERT_NE(h->Outline(), nullptr);
  EXPECT_NEAR(h->Outline()->GetPath(0)->Bounds.Left, 0, 1e-5);
  EXPECT_EQ(font->GetVertCharGlyph(0xE000, 0)->Advance, 0);
}

TEST(FontObjTTF, PairKerningInEmFromTheLegacyTable) {
  const auto font = TZNFontObjTTF::Create("DejaVu Sans", 0);
  const float av = font->GetKerning(font->GetGlyphIndex(u'A', 0), font->GetGlyphIndex(u'V', 0), 0);
  EXPECT_LT(av, 0);
  // The lower bound catches a value left in face units, which would be far below -0.2.
  EXPECT_GT(av, -0.2f);
  EXPECT_EQ(font->GetKerning(font->GetGlyphIndex(u'o', 0), font->GetGlyphIndex(u'o', 0), 0), 0);
  const auto mono = TZNFontObjTTF::Create("DejaVu Sans Mono", 0);
  EXPECT_EQ(mono->GetKerning(mono->GetGlyphIndex(u'A', 0), mono->GetGlyphIndex(u'V', 0), 0), 0);
}

TEST(FontObjTTF, StoredCacheRebuildsAFontOfItsCharactersOnly) {
  const auto font = TZNFontObjTTF::Create("DejaVu Sans", 0);
  // The space is marked too, so the cache must also carry a glyph that has no outline.
  for (char16_t c : {u'Z', u'a', u' '}) font->GetCharGlyph(c, 0)->AddUse(1);
  font->GetCharGlyph(u'q', 0);  // cached, not in use
  const auto bytes = SavedCache(*font);
  ASSERT_FALSE(bytes.empty());

  auto cache = LoadCache(bytes);
  ASSERT_NE(cache, nullptr);
  cache->FaceName = "DejaVu Sans";
  const auto rebuilt = TZNFontObjTTF::CreateFromCache(cache);
  EXPECT_TRUE(rebuilt->CacheOnly());
  EXPECT_EQ(rebuilt->GetCharGlyph(u'q', 0), nullptr);
  const auto z = rebuilt->GetCharGlyph(u'Z', 0);
  ASSERT_NE(z, nullptr);
  // Exact equality is meant: the advance is stored with the glyph and comes back unchanged.
  EXPECT_EQ(z->Advance, font->GetCharGlyph(u'Z', 0)->Advance);
  EXPECT_EQ(rebuilt->GetLineHeight(), font->GetLineHeight());

  // The rebuilt font counts its own uses, so the same three characters are marked again before its
  // cache can match byte for byte.
  for (char16_t c : {u'Z', u'a', u' '}) rebuilt->GetCharGlyph(c, 0)->AddUse(1);
  EXPECT_EQ(SavedCache(*rebuilt), bytes);

  // Clearing the marks leaves the boxes without uses, and so nothing to save.
  font->ClearGlyphMarks();
  EXPECT_TRUE(SavedCache(*font).empty());
}

TEST(FontObjTTF, CacheOfAMissingFamilyStillDrawsItsGlyphs) {
  const auto font = TZNFontObjTTF::Create("DejaVu Sans", 0);
  font->GetCharGlyph(u'o', 0)->AddUse(1);
  auto cache = LoadCache(SavedCache(*font));
  ASSERT_NE(cache, nullptr);
  cache->FaceName = "No Such Family Anywhere";
  // An em size of 0 counts as not given, and 2048 takes its place.
  cache->EmSize = 0;
  const auto rebuilt = TZNFontObjTTF::CreateFromCache(cache);
  EXPECT_EQ(rebuilt->EmSize(), 2048);
  const auto o = rebuilt->GetCharGlyph(u'o', 0);
  ASSERT_NE(o, nullptr);
  EXPECT_NE(o->Outline(), nullptr);
  // With no installed face to ask, the index comes from the stored glyph. Kerning has no such
  // source and is 0.
  EXPECT_EQ(rebuilt->GetGlyphIndex(u'o', 0), o->GlyphIndex);
  EXPECT_EQ(rebuilt->GetKerning(1, 2, 0), 0);
  EXPECT_THROW(TZNFontObjTTF::CreateFromCache(nullptr), EAssertionFailed);
}

TEST(FontObjTTF, FontBytesFromADocumentOpenForThisProcess) {
  std::string bytes;
  ASSERT_TRUE(TFontFace::OpenInstalled(kOneFaceFamily, 0)->FileBytes(bytes));
  // No family named "Embedded" needs to be installed, since the outline comes from the bytes.
  const auto font = TZNFontObjTTF::CreateFromMemory("Embedded", 0, bytes);
  EXPECT_NE(font->GetCharGlyph(u'x', 0)->Outline(), nullptr);
  // Damaged bytes fall back to the installed family of that name.
  const auto fallback = TZNFontObjTTF::CreateFromMemory("DejaVu Sans", 0, bytes.substr(0, 100));
  EXPECT_EQ(fallback->EmSize(), 2048);
  EXPECT_NE(fallback->GetCharGlyph(u'x', 0)->Outline(), nullptr);
}

// Pixels of the large preview's name line that are clearly red.
int32_t RedNamePixels(const TBitmap32& preview) {
  int32_t red = 0;
  // The rows and columns frame the name line of the preview, so they have to follow any change to
  // its layout.
  for (int32_t y = 362; y < 388; ++y)
    for (int32_t x = 40; x < 175; ++x) {
      const TColor32 c = preview.Pixel(x, y);
      // The limits count strong red only, leaving out grey text and the pale edges of smoothed
      // letters.
      red += ((c >> 16) & 255) > 200 && ((c >> 8) & 255) < 100 && (c & 255) < 100 ? 1 : 0;
    }
  return red;
}

TEST(FontObjTTF, LargePreviewNamesAStoredCacheFontInRed) {
  const auto font = TZNFontObjTTF::Create("DejaVu Sans", 0);
  font->GetCharGlyph(u'a', 0)->AddUse(1);
  auto cache = LoadCache(SavedCache(*font));
  ASSERT_NE(cache, nullptr);
  // Both fonts carry the same name, so the colour of the name line can differ only because one of
  // them is built from a cache.
  cache->FaceName = "DejaVu Sans";
  const auto rebuilt = TZNFontObjTTF::CreateFromCache(cache);
  const auto installedPreview = font->GetStyledPreview("");
  const auto cachedPreview = rebuilt->GetStyledPreview("");
  ASSERT_NE(installedPreview, nullptr);
  ASSERT_NE(cachedPreview, nullptr);
  EXPECT_EQ(RedNamePixels(*installedPreview), 0);
  EXPECT_GT(RedNamePixels(*cachedPreview), 10);
}

}  // namespace
}  // namespace zn
