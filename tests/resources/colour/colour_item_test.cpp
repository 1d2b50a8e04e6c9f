/*
 * Tests a single palette colour: its stream form, its two kinds of comparison and its copy. Saving
 * writes three integers, the colour record and the name in that order, and loading reads them back
 * in the same order, so the tests can cut the bytes at known places to see how each part fails.
 * Both comparisons build on squared channel distance, one against a built-in limit and the other
 * against a tolerance the caller passes in and gets back narrowed.
 */
#include "resources/colour/colour_item.h"

#include <gtest/gtest.h>

#include "foundation/assertion.h"
#include "resources/colour/colour_test_support.h"

namespace zn {
namespace {

using test::ReaderOf;
using test::RGBItem;
using test::TMemoryWriter;

TEST(ColourItem, StreamFormRoundTrips) {
  auto item = RGBItem(0.25f, 0.5f, 1, u"Signal Red|SR-1|\u00c9");
  item->SetID(17);
  item->SetUsageCount(3);
  item->SaveMark = 5;
  item->Color.Index = 0;
  TMemoryWriter writer;
  item->SaveToStream(writer.Stream());
  const std::string bytes = writer.Bytes();
  // Three integers take 12 bytes, the colour 28 and the name's length 4. The name has 17
  // characters but 18 bytes, as the accented letter takes two in UTF-8.
  ASSERT_EQ(bytes.size(), 4u * 3 + 28 + 4 + 18);
  // The explicit length is needed because the literal contains zero bytes. 17 is stored low byte
  // first.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x11\0\0\0", 4));
  EXPECT_EQ(static_cast<uint8_t>(bytes[12]), cmRGB);  // the colour follows the three integers

  auto back = TuniColorObj::LoadFromStream(*ReaderOf(bytes));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetID(), 17);
  EXPECT_EQ(back->UsageCount, 3);
  EXPECT_EQ(back->SaveMark, 5);
  EXPECT_EQ(back->Color, item->Color);
  EXPECT_EQ(back->Name, item->Name);
  EXPECT_EQ(back->GetName(), "Signal Red|SR-1|\xC3\x89");
}

TEST(ColourItem, ShortColourBytesGiveNothingAndAShortIntegerFails) {
  TMemoryWriter writer;
  RGBItem(1, 0, 0)->SaveToStream(writer.Stream());
  const std::string bytes = writer.Bytes();
  // One byte short of the full colour gives null, while a cut inside the third integer, or at the
  // very end of the record, throws.
  EXPECT_FALSE(TuniColorObj::LoadFromStream(*ReaderOf(bytes.substr(0, 12 + 27))));
  EXPECT_THROW(TuniColorObj::LoadFromStream(*ReaderOf(bytes.substr(0, 10))), EAssertionFailed);
  EXPECT_THROW(TuniColorObj::LoadFromStream(*ReaderOf(bytes.substr(0, bytes.size() - 1))), EAssertionFailed);
}

TEST(ColourItem, EqualsOnlyTheSameColourOfTheSameKind) {
  TUniColorRec cmy;
  TStandardColorConverter::MakeCMYColor(cmy, 0, 1, 1);
  TUniColorRec spot1, spot2;
  spot1.Model = spot2.Model = cmSpotColor;
  spot1.Index = 1;
  spot2.Index = 2;
  const auto red = RGBItem(1, 0, 0);
  // Blue off by 0.0005 is a squared distance of 0.00000025 and still equal; 0.0011 gives about
  // 0.0000012 and is not.
  EXPECT_TRUE(red->Equals(*RGBItem(1, 0, 0.0005f)));
  EXPECT_FALSE(red->Equals(*RGBItem(1, 0, 0.0011f)));
  // These CMY values are the same red, but a different model is enough to make the items unequal.
  EXPECT_FALSE(red->Equals(*MakeRef<TuniColorObj>(cmy, u"")));
  EXPECT_FALSE(MakeRef<TuniColorObj>(spot1, u"")->Equals(*MakeRef<TuniColorObj>(spot2, u"")));
}

TEST(ColourItem, MatchesNarrowsTheToleranceToTheNearest) {
  const auto item = RGBItem(0.5f, 0.5f, 0.5f);
  TUniColorRec near = item->Color;
  near.Channels[0] += 0.02f;  // distance 0.0004
  TUniColorRec far = item->Color;
  far.Channels[0] += 0.2f;
  float tolerance = 0.01f;
  // A match lowers the tolerance to its own distance, so trying one item after another with the
  // same variable leaves the nearest as the last match. A miss leaves it alone: 0.2 squared is
  // 0.04, above the limit.
  EXPECT_TRUE(item->Matches(near, tolerance));
  EXPECT_NEAR(tolerance, 0.0004f, 1e-7);
  EXPECT_FALSE(item->Matches(far, tolerance));
  EXPECT_NEAR(tolerance, 0.0004f, 1e-7);
}

TEST(ColourItem, CopyIsIndependentAndKeepsItsState) {
  const auto item = RGBItem(0, 1, 0, u"Green");
  item->SetID(9);
  item->UsageCount = 4;
  item->ListIndex = 2;
  item->Reserved = 6;
  TRef<TStorageItem> copy = item->MakeCopy();
  auto* colour = dynamic_cast<TuniColorObj*>(copy.get());
  ASSERT_NE(colour, nullptr);
  EXPECT_NE(colour, item.get());
  EXPECT_EQ(colour->GetID(), 9);
  EXPECT_EQ(colour->UsageCount, 4);
  EXPECT_EQ(colour->ListIndex, 2);
  EXPECT_EQ(colour->Reserved, 6);
  EXPECT_EQ(colour->Name, u"Green");
  EXPECT_TRUE(colour->Equals(*item));
}

}  // namespace
}  // namespace zn
