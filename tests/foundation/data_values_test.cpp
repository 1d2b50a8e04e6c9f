/*
 * Checks how typed values turn into text, compare, store into plain variables, assign from each
 * other, clone and carry flags. The Compare calls answer -2 when two kinds cannot be compared, and
 * otherwise 0, 1 or -1. The Store calls write to the caller's variable only when the kind matches
 * and the value differs, and return whether they wrote. The fixture compares the number of live
 * values before and after a test, so each value made here must be gone when the test body ends.
 */
#include "foundation/data/data_values.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <vector>

#include "data_test_support.h"
#include "foundation/assertion.h"
#include "foundation/data/data_mouse.h"

namespace zn {
namespace {

using TypedValuesTest = DataTest;

// Adding 1 to the bit pattern gives the next larger float for positive finite input: 1.0f is
// 3F800000 and becomes 3F800001. For negative input the same step would move down, away from zero.
float NextUp(float x) { return std::bit_cast<float>(std::bit_cast<int32_t>(x) + 1); }

TEST_F(TypedValuesTest, TextOfEachKind) {
  // The float texts carry up to 15 significant digits of the value widened to double, which is why
  // 0.1f does not print as 0.1. A plain TData has no value and gives empty text, and byte strings
  // give a fixed placeholder instead of their content.
  const struct {
    std::unique_ptr<TData> Item;
    std::u16string Text;
  } cases[] = {
      {std::make_unique<TData>(1), u""},
      {std::make_unique<TDataInt>(1, -5), u"-5"},
      {std::make_unique<TDataBool>(1, true), u"True"},
      {std::make_unique<TDataBool>(1, false), u"False"},
      {std::make_unique<TDataFloat>(1, 0.1f), u"0.100000001490116"},
      {std::make_unique<TDataFloat>(1, 2.5f), u"2.5"},
      {std::make_unique<TDataString>(1, u"Weld \u00e9"), u"Weld \u00e9"},
      {std::make_unique<TDataBinaryString>(1, std::string("\x01\x02", 2)), u"<binary data>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Item->GetAsText(), c.Text);
}

TEST_F(TypedValuesTest, FloatTextUsesLocaleDecimalSeparator) {
  // Needs no reset here, because the fixture's TearDown puts back the separator it saved in SetUp.
  SetLocaleDecimalSeparator(u',');
  EXPECT_EQ(TDataFloat(1, 0.1f).GetAsText(), u"0,100000001490116");
  EXPECT_EQ(TDataFloat(1, -1.5e-7f).GetAsText(), u"-1,50000005305628E-7");
}

TEST_F(TypedValuesTest, CompareAcrossKindsAndOrientation) {
  const TDataInt one(1, 1);
  const TDataInt two(2, 2);
  const TDataFloat oneF(3, 1.0f);
  const TDataString a(4, u"a");
  const TDataString b(5, u"b");
  const TDataBool no(6, false);
  const TDataBinaryString bytesA(7, "a");
  const TData empty(8);
  // The -2 rows cover a null argument, a TData without a value and mismatched kinds, even an
  // integer 1 against a float 1.0. Text and byte strings are the one mixed pair that compares, so
  // "a" in either form is equal.
  const struct {
    const TData* Item;
    const TData* Other;
    int32_t Result;
  } cases[] = {
      {&one, &oneF, -2},   {&oneF, &one, -2},   {&one, nullptr, -2}, {&empty, &one, -2},
      {&one, &a, -2},      {&one, &two, 1},     {&two, &one, -1},    {&one, &one, 0},
      {&a, &b, -1},        {&b, &a, 1},         {&a, &bytesA, 0},    {&bytesA, &b, -1},
      {&no, &no, 0},       {&bytesA, &one, -2}, {&oneF, &oneF, 0},
  };
  // Items are named by ID in a failure message; 0 stands for the null argument, as no item here
  // uses that ID.
  for (const auto& c : cases)
    EXPECT_EQ(c.Item->Compare(c.Other), c.Result) << "item " << c.Item->ID << " other " << (c.Other ? c.Other->ID : 0);

  // Plain values: numbers answer 1 when the argument is greater, texts 1 when
  // the item's own text is greater.
  EXPECT_EQ(one.CompareInt(2), 1);
  EXPECT_EQ(one.CompareInt(0), -1);
  EXPECT_EQ(no.CompareBool(true), 1);
  EXPECT_EQ(TDataBool(1, true).CompareBool(false), -1);
  EXPECT_EQ(oneF.CompareFloat(2.0f), 1);
  EXPECT_EQ(oneF.CompareFloat(0.5f), -1);
  EXPECT_EQ(a.CompareString(u"b"), -1);
  EXPECT_EQ(b.CompareString(u"a"), 1);
  // Comparison is case-sensitive: 'a' is 0x61 and 'A' is 0x41, so the item's text is the greater.
  EXPECT_EQ(a.CompareString(u"A"), 1);
  EXPECT_EQ(one.CompareFloat(1.0f), -2);
  EXPECT_EQ(oneF.CompareInt(1), -2);
}

TEST_F(TypedValuesTest, FloatsAFewUnitsApartCompareEqualButStoreAsChange) {
  const TDataFloat item(1, 1.0f);
  // Neighbouring floats just above 1.0 lie about 1.19e-7 apart. Five steps up still compare equal
  // and the sixth does not, which pins the tolerance on both sides.
  float fiveApart = 1.0f;
  for (int i = 0; i < 5; ++i) fiveApart = NextUp(fiveApart);
  EXPECT_EQ(item.CompareFloat(NextUp(1.0f)), 0);
  EXPECT_EQ(item.CompareFloat(fiveApart), 0);
  EXPECT_EQ(item.CompareFloat(NextUp(fiveApart)), 1);

  // Storing ignores the tolerance: a target one step away compares equal but is still overwritten.
  // The second call returns false because the target now holds exactly 1.0.
  float target = NextUp(1.0f);
  EXPECT_TRUE(item.StoreFloat(target));
  EXPECT_EQ(target, 1.0f);
  EXPECT_FALSE(item.StoreFloat(target));

  // Zero and negative zero are equal as numbers, so nothing is stored and the sign bit stays. A
  // comparison of bit patterns would have overwritten it.
  float negativeZero = -0.0f;
  EXPECT_FALSE(TDataFloat(1, 0.0f).StoreFloat(negativeZero));
  EXPECT_TRUE(std::signbit(negativeZero));
}

// Texts that an 8-bit code page would fold together stay different.
TEST_F(TypedValuesTest, NonLatinTextsCompareByCodeUnits) {
  // The first differing unit decides: U+0416 is greater than U+0414, so the result is 1 although
  // the second letters match.
  const TDataString cyrillic(1, u"\u0416\u0434");
  EXPECT_EQ(cyrillic.CompareString(u"\u0414\u0434"), 1);
  EXPECT_EQ(cyrillic.CompareString(u"\u0416\u0434"), 0);
  EXPECT_EQ(TDataString(1, u"\u4e00").CompareString(u"\u4e01"), -1);
  // Code-unit order: a surrogate pair sorts above U+E000..U+FFFF, as UTF-16 does.
  EXPECT_EQ(TDataString(1, u"\U0001F600").CompareString(u"\uFFFD"), -1);
}

TEST_F(TypedValuesTest, ByteStringsReadAsWindows1252Text) {
  // The literal is split before "A" because A is a hex digit and would otherwise be read as part
  // of the \xe9 escape.
  const TDataBinaryString bytes(1, std::string("\x80\x81\x9f\xe9" "A", 5));
  std::u16string text;
  ASSERT_TRUE(bytes.GetString(text));
  // Bytes 80, 9F and E9 map to U+20AC, U+0178 and U+00E9. Byte 81 has no character in the code
  // page and comes through as U+0081 instead of failing.
  EXPECT_EQ(text, u"\u20ac\u0081\u0178\u00e9A");
  EXPECT_EQ(bytes.CompareString(u"\u20ac\u0081\u0178\u00e9A"), 0);
  // The first units match and the item has more text after them, so the longer text counts as
  // greater. The temporary lives until the whole statement ends, which keeps the raw pointer valid
  // during the call.
  EXPECT_EQ(bytes.Compare(std::make_unique<TDataString>(2, u"\u20ac").get()), 1);
}

TEST_F(TypedValuesTest, StoreOverwritesOnlyWhenDifferent) {
  int32_t i = 3;
  EXPECT_FALSE(TDataInt(1, 3).StoreInt(i));
  EXPECT_TRUE(TDataInt(1, -7).StoreInt(i));
  EXPECT_EQ(i, -7);

  bool flag = false;
  EXPECT_TRUE(TDataBool(1, true).StoreBool(flag));
  EXPECT_TRUE(flag);
  EXPECT_FALSE(TDataBool(1, true).StoreBool(flag));

  std::u16string s = u"old";
  EXPECT_TRUE(TDataString(1, u"new").StoreString(s));
  EXPECT_EQ(s, u"new");
  EXPECT_FALSE(TDataString(1, u"new").StoreString(s));

  // Kinds without a matching value leave the variable alone.
  float f = 2.0f;
  EXPECT_FALSE(TDataInt(1, 5).StoreFloat(f));
  EXPECT_EQ(f, 2.0f);
  // GetString can read a byte string as text, yet StoreString refuses to write it. Since s holds
  // "new" and not "x", the false result cannot come from equal values.
  EXPECT_FALSE(TDataBinaryString(1, "x").StoreString(s));
  EXPECT_FALSE(TData(1).StoreInt(i));
  EXPECT_EQ(s, u"new");
  EXPECT_EQ(i, -7);
}

TEST_F(TypedValuesTest, AssignFromTakesReadableValuesOnly) {
  TDataInt target(1, 10);
  EXPECT_TRUE(target.AssignFrom(std::make_unique<TDataInt>(2, 20).get()));
  EXPECT_EQ(target.Value, 20);
  // Only the value is taken over; the target keeps its own ID.
  EXPECT_EQ(target.ID, 1);
  EXPECT_FALSE(target.AssignFrom(std::make_unique<TDataFloat>(2, 30.0f).get()));
  EXPECT_FALSE(target.AssignFrom(nullptr));
  EXPECT_EQ(target.Value, 20);

  TDataString text(1, u"before");
  // A text item accepts a byte string and keeps the decoded form, so byte 80 arrives as U+20AC.
  EXPECT_TRUE(text.AssignFrom(std::make_unique<TDataBinaryString>(2, "\x80").get()));
  EXPECT_EQ(text.Value, u"\u20ac");
  EXPECT_FALSE(text.AssignFrom(std::make_unique<TDataInt>(2, 1).get()));

  TDataFloat f(1, 1.0f);
  EXPECT_TRUE(f.AssignFrom(std::make_unique<TDataFloat>(2, 4.5f).get()));
  EXPECT_EQ(f.Value, 4.5f);
  TDataBool b(1, false);
  EXPECT_TRUE(b.AssignFrom(std::make_unique<TDataBool>(2, true).get()));
  EXPECT_TRUE(b.Value);

  // A byte string takes no assignment, not even from its own kind.
  TDataBinaryString bytes(1, "keep");
  EXPECT_FALSE(bytes.AssignFrom(std::make_unique<TDataBinaryString>(2, "other").get()));
  EXPECT_EQ(bytes.Value, "keep");
}

TEST_F(TypedValuesTest, CloneKeepsIdValueAndFlagsButNotDesc) {
  std::vector<std::unique_ptr<TData>> items;
  items.push_back(std::make_unique<TDataInt>(11, 4));
  items.push_back(std::make_unique<TDataBool>(12, true));
  items.push_back(std::make_unique<TDataFloat>(13, 0.25f));
  items.push_back(std::make_unique<TDataString>(14, u"text"));
  items.push_back(std::make_unique<TDataBinaryString>(15, "bytes"));
  TMouseData mouse;
  mouse.X = 3.0f;
  mouse.Time = 9;
  items.push_back(std::make_unique<TDataMouse>(16, mouse));
  for (auto& item : items) {
    item->Flags = 0x86;
    item->Desc = u"12.5 mm";
    const std::unique_ptr<TData> clone = item->Clone();
    ASSERT_NE(clone, nullptr);
    // Dereferencing makes typeid report the dynamic type, so a clone that came back as a base
    // class would be caught.
    EXPECT_EQ(typeid(*clone), typeid(*item));
    EXPECT_EQ(clone->ID, item->ID);
    EXPECT_EQ(clone->Flags, 0x86);
    EXPECT_TRUE(clone->Desc.empty());
    EXPECT_EQ(clone->GetAsText(), item->GetAsText());
  }
  // A plain TData cannot be cloned and returns null, so code that clones through the base class
  // has to expect that.
  EXPECT_EQ(TData(1).Clone(), nullptr);
}

TEST_F(TypedValuesTest, DataFlagsIgnoreBitsAboveSeven) {
  TData item(1);
  SetDataFlag(item, kDataFlagDiffers);
  SetDataFlag(item, kDataFlagTouched);
  // The second argument is a bit number, not a mask: bits 1, 2 and 7 give 0x02 + 0x04 + 0x80 =
  // 0x86. If bit 8 wrapped round to bit 0, the result would be 0x87.
  SetDataFlag(item, 7);
  SetDataFlag(item, 8);
  EXPECT_EQ(item.Flags, 0x86);
  ClearDataFlag(item, kDataFlagDiffers);
  ClearDataFlag(item, 9);
  EXPECT_EQ(item.Flags, 0x84);
}

TEST_F(TypedValuesTest, LiveCountFollowsEveryValueAndNamesLeftovers) {
  // The message checked below holds the absolute count, so the test is only meaningful when it
  // starts from zero.
  ASSERT_EQ(LiveDataCount(), 0) << "an earlier test leaked typed values";
  EXPECT_NO_THROW(CheckNoDataItemsLeft());
  auto a = std::make_unique<TDataInt>(1, 1);
  auto b = std::make_unique<TDataMouse>(2, TMouseData{});
  // Clones count as live values too, which makes three.
  auto c = a->Clone();
  EXPECT_EQ(LiveDataCount(), 3);
  try {
    CheckNoDataItemsLeft();
    FAIL() << "no failure raised";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "3 Data Items left");
  }
  a.reset();
  b.reset();
  c.reset();
  EXPECT_EQ(LiveDataCount(), 0);
}

}  // namespace
}  // namespace zn
