/*
 * Pins down what the font base class answers when no real font stands behind it, and checks the
 * two character helpers next to it. The neutral answers let a caller ask any font the same
 * questions.
 */
#include <gtest/gtest.h>

#include "text/font_obj.h"

namespace zn {
namespace {

TEST(FontObj, AbstractFontGivesNeutralAnswers) {
  auto font = MakeRef<TZNFontObj>();
  const TZNFontObj& f = *font;
  for (int32_t style = 0; style < 4; ++style) {
    // A plausible index gets the same answer as kNoGlyph, since the base class has no glyphs at
    // all.
    for (uint16_t glyph : {uint16_t(0), uint16_t(36), kNoGlyph}) {
      EXPECT_EQ(f.GetGlyphOutline(glyph, style), nullptr);
      EXPECT_EQ(f.GetVertGlyphOutline(glyph, style), nullptr);
      EXPECT_EQ(f.GetGlyphBox(glyph, style), nullptr);
      EXPECT_EQ(f.GetVertGlyphBox(glyph, style), nullptr);
      EXPECT_EQ(f.GetKerning(glyph, 36, style), 0.0f);
    }
    for (char16_t ch : {u'A', u' ', char16_t(0xFFFF)}) {
      EXPECT_EQ(f.GetCharGlyph(ch, style), nullptr);
      EXPECT_EQ(f.GetVertCharGlyph(ch, style), nullptr);
      EXPECT_EQ(f.GetGlyphIndex(ch, style), kNoGlyph);
    }
  }
  // Scales of 1 leave a size unchanged when it is multiplied by them.
  EXPECT_EQ(f.GetCapScale(), 1.0f);
  EXPECT_EQ(f.GetLineHeight(), 1.0f);
  EXPECT_EQ(f.GetFontType(), 0);
  EXPECT_EQ(f.GetFontFlags(), 0);
  EXPECT_EQ(f.GetStyle(), 0);
  EXPECT_EQ(f.GetFamilyKind(), kFamilyGeneric);
  EXPECT_EQ(f.GetFaceName(), "");
  EXPECT_EQ(f.GetPreviewBitmap("/tmp"), nullptr);
  EXPECT_EQ(f.GetStyledPreview("/tmp"), nullptr);
  // These only have to return, even when given null pointers.
  font->Prepare();
  font->PrepareMatrix(nullptr, nullptr, 0, 0);
  font->PrepareMatrixEx(nullptr, nullptr, 0);
}

TEST(FontObj, FamilyKindFromPitchAndFamilyWithSymbolSetFirst) {
  const struct {
    uint8_t PitchAndFamily, CharSet, Kind;
  } cases[] = {
      {0x00, 0, kFamilyGeneric}, {0x12, 0, kFamilyRoman},      {0x22, 0, kFamilySwiss},
      {0x31, 0, kFamilyModern},  {0x40, 0, kFamilyScript},     {0x50, 0, kFamilyDecorative},
      {0x60, 0, kFamilyGeneric}, {0xF0, 0, kFamilyGeneric},    {0x12, 2, kFamilySymbol},
      {0x00, 2, kFamilySymbol},  {0x22, 1, kFamilySwiss},
  };
  for (const auto& k : cases)
    EXPECT_EQ(FamilyKindOf(k.PitchAndFamily, k.CharSet), k.Kind) << int(k.PitchAndFamily) << "/" << int(k.CharSet);
}

TEST(FontObj, UpperCaseOfOneCodeUnit) {
  // The result may leave the input's range: U+00FF becomes U+0178.
  const struct {
    char16_t In, Out;
  } cases[] = {
      {u'a', u'A'},        {u'A', u'A'},       {u'1', u'1'},   {u'\u00e9', u'\u00c9'},
      {u'\u00ff', u'\u0178'}, {u'\u00df', u'\u00df'},  // sharp s has no one-unit upper case
      {u'\u03c9', u'\u03a9'}, {char16_t(0xD801), char16_t(0xD801)},  // half a surrogate pair stays
  };
  auto fontRef = MakeRef<TZNFontObj>();
  TZNFontObj& font = *fontRef;
  for (const auto& k : cases) EXPECT_EQ(font.UpCaseChar(k.In), k.Out) << int(k.In);
}

}  // namespace
}  // namespace zn
