/*
 * Pins down the character object itself: its empty state, its state bits, the meaning of kind and
 * code, who owns its parts and what a clone shares. Kind and character classes live in one value,
 * which is why classes are accepted only while the kind is ordinary. Count() and GetRefCount() are
 * read here as the number of owners beyond the first, so an object held by the test alone reports
 * 0. The last two tests fix the starting values of the glyph box and the measured glyph that a
 * character refers to.
 */
#include <gtest/gtest.h>

#include "text/text_char.h"
#include "text_test_support.h"

namespace zn {
namespace {

TEST(TextChar, NewCharacterIsEmpty) {
  auto cRef = MakeRef<TTextChar>();
  TTextChar& c = *cRef;
  EXPECT_EQ(c.Code, 0);
  EXPECT_EQ(c.Kind(), 0);
  EXPECT_EQ(c.StateSet(), 0);
  EXPECT_EQ(c.KerningPartner, -1);
  EXPECT_EQ(c.TextStyle(), nullptr);
  EXPECT_EQ(c.FillStyle(), nullptr);
  EXPECT_EQ(c.GlyphBox(), nullptr);
  EXPECT_EQ(c.Cell(), nullptr);
  EXPECT_EQ(c.Measured(), nullptr);
}

TEST(TextChar, OnlyTheSixteenStateBitsExist) {
  auto cRef = MakeRef<TTextChar>();
  TTextChar& c = *cRef;
  // Bits outside 0 to 15 are ignored for writing and read as false. The range has to be checked
  // before any shift, because shifting a 32-bit value by 32 or by -1 is undefined in C++.
  for (int32_t bit : {16, 31, 32, -1}) {
    c.SetState(bit, true);
    EXPECT_EQ(c.StateSet(), 0) << bit;
    EXPECT_FALSE(c.GetState(bit)) << bit;
  }
  for (int32_t bit = 0; bit <= 15; ++bit) {
    EXPECT_TRUE(c.SetState(bit, true)->GetState(bit)) << bit;
    c.SetState(bit, false);
    EXPECT_FALSE(c.GetState(bit)) << bit;
  }
  // 0x10000 is bit 16, the first one past the set, and is dropped while the two valid bits of the
  // same mask are kept.
  c.SetStateMask(0x10000 | (1u << ccSelected) | (1u << ccDeleted), true);
  EXPECT_EQ(c.StateSet(), (1u << ccSelected) | (1u << ccDeleted));
  // Passing false clears the bits named in the mask and leaves the others alone, so ccDeleted
  // survives.
  c.SetStateMask(1u << ccSelected, false);
  EXPECT_EQ(c.StateSet(), 1u << ccDeleted);
}

TEST(TextChar, KindAndCodeDecideParagraphTabAndWhiteSpace) {
  // Codes 13, 9 and 32 have their special meaning only on ordinary characters; with kinds 1 to 3
  // they lose it. A class bit such as kClassLetter does not make a character special, so the last
  // row is still a paragraph end. A paragraph end also counts as white space.
  const struct {
    char16_t Code;
    uint16_t Kind;
    bool Paragraph, Tab, White, Ordinary;
  } cases[] = {
      {13, 0, true, false, true, true},    {9, 0, false, true, true, true},
      {32, 0, false, false, true, true},   {u'a', 0, false, false, false, true},
      {13, 2, false, false, false, false}, {9, 1, false, false, false, false},
      {32, 3, false, false, false, false}, {13, kClassLetter, true, false, true, true},
  };
  for (const auto& k : cases) {
    auto cRef = MakeRef<TTextChar>();
    TTextChar& c = *cRef;
    c.Code = k.Code;
    c.SetKind(k.Kind);
    EXPECT_EQ(c.IsParagraphEnd(), k.Paragraph) << int(k.Code) << "/" << k.Kind;
    EXPECT_EQ(c.IsTab(), k.Tab) << int(k.Code) << "/" << k.Kind;
    EXPECT_EQ(c.IsWhiteSpace(), k.White) << int(k.Code) << "/" << k.Kind;
    EXPECT_EQ(c.IsOrdinary(), k.Ordinary) << int(k.Code) << "/" << k.Kind;
    EXPECT_TRUE(c.IsDrawable());
  }
}

TEST(TextChar, CharacterClassesAreKeptOnlyOnOrdinaryCharacters) {
  auto cRef = MakeRef<TTextChar>();
  TTextChar& c = *cRef;
  // 0x8000 is not a known class bit and must not reach the kind, as the exact comparison below
  // shows.
  c.SetCharClass(kClassLetter | kClassClosesWord | 0x8000);
  EXPECT_TRUE(c.IsLetter());
  EXPECT_TRUE(c.ClosesWord());
  EXPECT_FALSE(c.OpensWord());
  EXPECT_FALSE(c.HasNoClass());
  EXPECT_EQ(c.Kind(), kClassLetter | kClassClosesWord);

  auto bulletRef = MakeRef<TTextChar>();

  TTextChar& bullet = *bulletRef;
  bullet.SetKind(kBulletKind);
  // On a bullet the class bits would corrupt the kind they share a value with, so the call has no
  // effect.
  bullet.SetCharClass(kClassOpensWord | kClassLetter);
  EXPECT_TRUE(bullet.HasNoClass());
  EXPECT_EQ(bullet.Kind(), kBulletKind);
}

TEST(TextChar, SettersTakeOverAndReleaseThePreviousObject) {
  auto cRef = MakeRef<TTextChar>();
  TTextChar& c = *cRef;
  auto first = MakeRef<TTextStyle>();
  c.SetTextStyle(first);
  EXPECT_EQ(first->Count(), 1);  // ours and the character's
  c.SetTextStyle(first);         // the same style again changes nothing
  EXPECT_EQ(first->Count(), 1);
  c.SetTextStyle(MakeRef<TTextStyle>());
  // Replacing the style gave back the character's reference, and only the test's own is left.
  EXPECT_EQ(first->Count(), 0);

  auto fill = std::make_unique<TFillStyle>();
  TFillStyle* raw = fill.get();
  c.SetFillStyle(std::move(fill));
  EXPECT_EQ(c.FillStyle(), raw);
  // For a moment two unique_ptrs own the same fill. The setter has to notice this and release the
  // incoming one without deleting it, or the character would keep a dangling pointer.
  c.SetFillStyle(std::unique_ptr<TFillStyle>(raw));  // the same fill again keeps it
  EXPECT_EQ(c.FillStyle(), raw);
}

// The clone gets its own style, fill, cell and measured glyph with equal values, so changing one
// character later cannot alter the other. Only the glyph box is one object with two owners.
TEST(TextChar, CloneCopiesValuesAndSharesOnlyTheGlyphBox) {
  auto c = test::MakeChar();
  c->SetKind(kClassLetter);
  c->SetState(ccSelected, true);
  c->KerningPartner = 42;
  auto fill = std::make_unique<TFillStyle>();
  TFillStyle::SetSlotDirect(*fill, kLineWidthSlot, 1234);
  c->SetFillStyle(std::move(fill));
  // Placing the character gives it a cell and placement bits, so that the clone has both to copy.
  c->ApplyPlacement(*test::PlaceAt(3, 4));

  auto d = c->Clone();
  EXPECT_EQ(d->Kind(), c->Kind());
  EXPECT_EQ(d->Code, c->Code);
  EXPECT_EQ(d->KerningPartner, 42);
  EXPECT_EQ(d->StateSet(), c->StateSet());
  EXPECT_EQ(d->GlyphBox(), c->GlyphBox());
  EXPECT_EQ(c->GlyphBox()->GetRefCount(), 1);  // two owners: both characters
  EXPECT_NE(d->TextStyle(), c->TextStyle());
  EXPECT_EQ(d->TextStyle()->Values(), c->TextStyle()->Values());
  ASSERT_NE(d->FillStyle(), nullptr);
  EXPECT_NE(d->FillStyle(), c->FillStyle());
  EXPECT_EQ(d->FillStyle()->GetValues(), c->FillStyle()->GetValues());
  ASSERT_NE(d->Cell(), nullptr);
  EXPECT_NE(d->Cell(), c->Cell());
  EXPECT_EQ(d->Cell()->X, 3);
  ASSERT_NE(d->Measured(), nullptr);
  EXPECT_NE(d->Measured(), c->Measured());
  EXPECT_EQ(d->Measured()->Advance, c->Measured()->Advance);

  auto bareRef = MakeRef<TTextChar>();

  TTextChar& bare = *bareRef;
  auto e = bare.Clone();
  EXPECT_EQ(e->Cell(), nullptr);
  EXPECT_EQ(e->Measured(), nullptr);
  EXPECT_EQ(e->FillStyle(), nullptr);
  ASSERT_NE(e->TextStyle(), nullptr);  // a cleared style
}

TEST(GlyphBox, DefaultsAndUseCounting) {
  auto box = MakeRef<TGlyphBox>();
  EXPECT_EQ(box->GlyphIndex, kNoGlyph);
  EXPECT_EQ(box->Ascent, 1.0f);
  EXPECT_EQ(box->Descent, 0.0f);
  EXPECT_EQ(box->Advance, 0.0f);
  EXPECT_TRUE(RectIsZero(box->Bounds));
  EXPECT_EQ(box->Outline(), nullptr);
  // AddUse returns the box itself, which allows chaining, and the amounts add up: 2 + 3 = 5.
  EXPECT_EQ(box->AddUse(2)->AddUse(3)->UseCount, 5);

  auto outline = MakeRef<TGMFPathList>();
  box->SetOutline(outline);
  EXPECT_EQ(outline->Count(), 1);
  box->SetOutline(nullptr);
  // Setting null drops the box's reference at once rather than when the box dies.
  EXPECT_EQ(outline->Count(), 0);
}

TEST(MeasuredGlyph, NewGlyphHalfAscentAndUnitCaseScale) {
  auto gRef = MakeRef<TMeasuredGlyph>();
  TMeasuredGlyph& g = *gRef;
  EXPECT_EQ(g.Ascent, 0.5f);
  EXPECT_EQ(g.CaseScale, 1.0f);
  EXPECT_EQ(g.CaseShift, 0.0f);
  EXPECT_EQ(g.Kerning, 0.0f);
  EXPECT_EQ(g.Descent, 0.0f);
  EXPECT_EQ(g.Advance, 0.0f);
}

}  // namespace
}  // namespace zn
