/*
 * Checks a text style as an array of twelve 32-bit values that are read and written by index as
 * integers, floats, scales or packed flags. Diff compares two styles and gives a bit mask with
 * compact lists of old and new values; ApplyVars writes such a list back under the same mask,
 * which makes a change reversible.
 */
#include <gtest/gtest.h>

#include "foundation/assertion.h"
#include "text/text_style.h"

namespace zn {
namespace {

TEST(TextStyle, ClearedStyleReadsUnitWidthScaleAndStoresScaleMinusOne) {
  auto sRef = MakeRef<TTextStyle>();
  TTextStyle& s = *sRef;
  // The stored number is the scale minus one, so an all-zero style reads as scale 1 without any
  // initialisation; 1.5 is stored as 0.5.
  EXPECT_EQ(s.GetScaleVar(kStyleWidthScale), 1.0f);
  s.SetScaleVar(kStyleWidthScale, 1.0f);
  EXPECT_EQ(s.GetIntVar(kStyleWidthScale), 0);
  s.SetScaleVar(kStyleWidthScale, 1.5f);
  EXPECT_FLOAT_EQ(s.GetFloatVar(kStyleWidthScale), 0.5f);
  EXPECT_FLOAT_EQ(s.GetScaleVar(kStyleWidthScale), 1.5f);
}

TEST(TextStyle, ByteSetterKeepsLowSevenBits) {
  // The top bit is dropped and the other seven are kept: 0x81 becomes 1, and 0x80 becomes 0, which
  // then reads as not bold.
  const struct {
    uint8_t In;
    int32_t Stored;
  } cases[] = {{0x81, 1}, {0xFF, 0x7F}, {0x7F, 0x7F}, {0x80, 0}, {0, 0}};
  for (const auto& c : cases) {
    auto sRef = MakeRef<TTextStyle>();
    TTextStyle& s = *sRef;
    s.SetByteVar(kStyleBold, c.In);
    EXPECT_EQ(s.GetIntVar(kStyleBold), c.Stored) << int(c.In);
  }
}

TEST(TextStyle, SwitchesGiveTheStyleNumber) {
  // Bit 0 of the flags is bold and bit 1 italic; higher bits have no effect, so 4 gives 0 and 7
  // gives 3.
  const struct {
    int32_t Flags, Bold, Italic, Number;
  } cases[] = {{0, 0, 0, 0}, {1, 1, 0, 1}, {2, 0, 1, 2}, {3, 1, 1, 3}, {4, 0, 0, 0}, {7, 1, 1, 3}};
  for (const auto& c : cases) {
    auto sRef = MakeRef<TTextStyle>();
    TTextStyle& s = *sRef;
    s.SetSwitches(c.Flags);
    EXPECT_EQ(s.GetIntVar(kStyleBold), c.Bold) << c.Flags;
    EXPECT_EQ(s.GetIntVar(kStyleItalic), c.Italic) << c.Flags;
    EXPECT_EQ(s.GetStyleNumber(), c.Number) << c.Flags;
  }
}

TEST(TextStyle, StyleNumberStaysWithinTheFourFacesForOddSwitchValues) {
  auto sRef = MakeRef<TTextStyle>();
  TTextStyle& s = *sRef;
  // The integer setter stores values other than 0 and 1 as well, and the style number still has to
  // stay in 0..3.
  s.SetIntVar(kStyleBold, 5)->SetIntVar(kStyleItalic, -1);
  EXPECT_EQ(s.GetStyleNumber(), 3);
}

TEST(TextStyle, ParagraphFlagsShareValueElevenWithoutDisturbingEachOther) {
  auto sRef = MakeRef<TTextStyle>();
  TTextStyle& s = *sRef;
  // 0x40 stands for bits that none of the three setters owns; it must survive all the calls.
  s.SetIntVar(kStyleParagraph, 0x40);
  s.SetAlignment(kAlignRight);
  s.SetBullet(true);
  s.SetSpaceBefore(true);
  EXPECT_EQ(s.GetAlignment(), kAlignRight);
  EXPECT_TRUE(s.HasBullet());
  EXPECT_TRUE(s.HasSpaceBefore());
  // The alignment takes the low three bits, the bullet 8 and the space before 16: 64 + 8 + 16 + 3
  // = 91. After the changes below, 64 + 16 + 5 = 85 remains.
  EXPECT_EQ(s.GetIntVar(kStyleParagraph), 0x40 | 8 | 16 | 3);
  s.SetAlignment(kAlignJustify2 | 8);  // only bits 0-2 are the mode
  s.SetBullet(false);
  EXPECT_EQ(s.GetAlignment(), kAlignJustify2);
  EXPECT_FALSE(s.HasBullet());
  EXPECT_EQ(s.GetIntVar(kStyleParagraph), 0x40 | 16 | 5);
}

TEST(TextStyle, ValuesReadAsIntegerOrSingleByIndex) {
  auto sRef = MakeRef<TTextStyle>();
  TTextStyle& s = *sRef;
  s.SetFloatVar(kStyleSize, 50.0f);
  s.SetVar(kStyleFontEntry, 7);
  EXPECT_EQ(s.GetFloatVar(kStyleSize), 50.0f);
  // Reading a float as an integer gives its bit pattern, not a rounded number: 50.0f is
  // 0x42480000.
  EXPECT_EQ(s.GetIntVar(kStyleSize), 0x42480000);
  EXPECT_TRUE(s.IsVarSet(kStyleFontEntry));
  EXPECT_FALSE(s.IsVarSet(kStyleSlant));
}

TEST(TextStyle, IndexOutsideTheTwelveValuesIsAnAssertion) {
  auto sRef = MakeRef<TTextStyle>();
  TTextStyle& s = *sRef;
  // Valid indices are 0 to 11, for reading and writing alike.
  EXPECT_THROW(s.GetIntVar(12), EAssertionFailed);
  EXPECT_THROW(s.SetIntVar(-1, 0), EAssertionFailed);
}

TEST(TextStyle, CloneCopiesAllValuesAndNullGivesZeros) {
  auto a = MakeRef<TTextStyle>();
  // The values 1, 4, 7 and so on are nonzero and distinct, so a skipped or swapped value would
  // show in the copy.
  for (int32_t i = 0; i < kTextStyleValueCount; ++i) a->SetIntVar(i, i * 3 + 1);
  auto b = TTextStyle::Clone(a.get());
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->Values(), b->Values());
  auto z = TTextStyle::Clone(nullptr);
  for (int32_t v : z->Values()) EXPECT_EQ(v, 0);
}

TEST(TextStyle, DiffOfEqualStylesIsEmptyAndClearsTheLists) {
  auto aRef = MakeRef<TTextStyle>(), bRef = MakeRef<TTextStyle>();
  TTextStyle& a = *aRef;
  TTextStyle& b = *bRef;
  a.SetFloatVar(kStyleSize, 12);
  b.SetFloatVar(kStyleSize, 12);
  // The lists start filled because Diff has to empty them even when it finds no difference.
  TMultiVarArray oldValues{1, 2}, newValues{3};
  EXPECT_EQ(TTextStyle::Diff(a, b, oldValues, newValues), 0u);
  EXPECT_TRUE(oldValues.empty());
  EXPECT_TRUE(newValues.empty());
}

TEST(TextStyle, DiffListsChangedValuesInIndexOrderAndApplyVarsReplaysThem) {
  auto aRef = MakeRef<TTextStyle>(), bRef = MakeRef<TTextStyle>();
  TTextStyle& a = *aRef;
  TTextStyle& b = *bRef;
  a.SetIntVar(kStyleFontEntry, 1)->SetIntVar(kStyleCaseMode, 2)->SetIntVar(kStyleParagraph, 4);
  b.SetIntVar(kStyleFontEntry, 5)->SetIntVar(kStyleCaseMode, 2)->SetIntVar(kStyleParagraph, 9);
  b.SetFloatVar(kStyleSize, 20);
  TMultiVarArray oldValues, newValues;
  const uint32_t mask = TTextStyle::Diff(a, b, oldValues, newValues);
  EXPECT_EQ(mask, (1u << 0) | (1u << 1) | (1u << 11));
  // The lists are compact: the first value belongs to the lowest set mask bit, here 0, the next to
  // bit 1 and the last to bit 11. The equal case mode has no entry, and the size is listed as its
  // raw bits.
  EXPECT_EQ(oldValues, (TMultiVarArray{1, 0, 4}));
  EXPECT_EQ(newValues, (TMultiVarArray{5, b.GetIntVar(kStyleSize), 9}));
  a.ApplyVars(newValues, mask);
  EXPECT_EQ(a.Values(), b.Values());
  a.ApplyVars(oldValues, mask);
  EXPECT_EQ(a.GetIntVar(kStyleParagraph), 4);
}

TEST(TextStyle, ApplyVarsWithAShortListWritesOnlyAsManyValues) {
  auto sRef = MakeRef<TTextStyle>();
  TTextStyle& s = *sRef;
  // Three mask bits but two values: bits 2 and 5 take 11 and 22 in rising order, and value 9 stays
  // untouched.
  s.ApplyVars({11, 22}, (1u << 2) | (1u << 5) | (1u << 9));
  EXPECT_EQ(s.GetIntVar(2), 11);
  EXPECT_EQ(s.GetIntVar(5), 22);
  EXPECT_EQ(s.GetIntVar(9), 0);
  // Mask bits above the twelve values are never reached.
  s.ApplyVars({1, 2, 3}, 1u << 20);
  // Indices 2, 5 and 9 are missing here because they are read above.
  for (int32_t i : {0, 1, 3, 4, 6, 7, 8, 10, 11}) EXPECT_EQ(s.GetIntVar(i), 0) << i;
}

}  // namespace
}  // namespace zn
