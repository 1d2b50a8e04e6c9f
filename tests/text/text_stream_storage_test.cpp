/*
 * Checks the stored form of a text stream by saving, loading and saving again, and by loading
 * forms put together by hand. TStoredForm writes integers and wide strings in the order the loader
 * reads them, and SmallForm lays out the four tagged sections and the end tag, with at most one
 * section replaced by a damaged one. The tests expect a load to take over the whole form or to
 * fail and leave the earlier text in place.
 */
#include <gtest/gtest.h>

#include <functional>

#include "text_stream_support.h"

namespace zn {
namespace {

using test::LoadBytes;
using test::SavedBytes;
using test::TextStreamTest;

// Stored forms written by hand, section by section.
class TStoredForm {
 public:
  TStoredForm& Int(int32_t v) {
    out_.WriteInteger(v);
    return *this;
  }
  TStoredForm& Wide(const std::u16string& s) {
    out_.WriteWideString(s);
    return *this;
  }
  // N characters, then Count values each one run over all of them.
  TStoredForm& UniformValues(int32_t n, int32_t count) {
    Int(n).Int(count);
    for (int32_t i = 0; i < count; ++i) Int(0).Int(n);
    return *this;
  }
  // The cast holds because out_ is built on a TMemoryStream and its stream is not replaced here.
  std::vector<uint8_t> Bytes() { return static_cast<TMemoryStream*>(out_.Stream())->Bytes(); }

 private:
  TDataStream out_{std::make_unique<TMemoryStream>()};
};

// The sections of "\rab": plain kinds, uniform styles and fills, no tabs.
void GoodSection(TStoredForm& f, int32_t section) {
  switch (section) {
    case 1: f.Int(3).Wide(u"\rab").Int(3); break;
    case 2: f.UniformValues(3, 12); break;
    case 3: f.UniformValues(3, 13); break;
    default: f.Int(0); break;
  }
}

// That form with section Damaged (1 characters .. 4 tabs) written by Write.
std::vector<uint8_t> SmallForm(int32_t damaged = 0, const std::function<void(TStoredForm&)>& write = {}) {
  // With Damaged at 0 no section number matches, so the empty default Write is never called;
  // calling an empty std::function would throw.
  TStoredForm f;
  const int32_t tags[] = {kStreamTagChars, kStreamTagStyles, kStreamTagFills, kStreamTagTabs};
  for (int32_t section = 1; section <= 4; ++section) {
    f.Int(tags[section - 1]);
    if (section == damaged)
      write(f);
    else
      GoodSection(f, section);
  }
  f.Int(kStreamTagEnd);
  return f.Bytes();
}

TEST_F(TextStreamTest, StoredFormRoundTripsByteForByte) {
  auto stream = MakeStream(u"Head\rbody text\there");
  stream->InsertSpecialChar(0x95, 6, false, 3);
  for (int32_t i = 2; i < 5; ++i) stream->GetChar(i)->TextStyle()->SetFloatVar(kStyleSize, 20);
  stream->GetChar(7)->TextStyle()->SetIntVar(kStyleUnderline, 2);
  stream->GetChar(8)->FillStyle()->SetInt(kFillRefSlot, 0x10000005);
  // 3 is the highest kind that can be stored: the damaged case with kind 4 below must fail to
  // load.
  stream->GetChar(12)->SetKind(3);
  stream->AddTabStop(12.5f);
  stream->AddTabStop(40);
  stream->TabStops[1].Alignment = kTabDecimal;
  stream->TabStops[1].DecimalChar = u',';
  const std::vector<uint8_t> bytes = SavedBytes(*stream);

  auto loaded = MakeRef<TZNTextStream>();
  ASSERT_TRUE(LoadBytes(*loaded, bytes));
  EXPECT_EQ(SavedBytes(*loaded), bytes);
  ASSERT_EQ(loaded->GetCharCount(), stream->GetCharCount());
  EXPECT_EQ(loaded->GetText(0, 99), stream->GetText(0, 99));
  for (int32_t i = 0; i < stream->GetCharCount(); ++i) {
    const TTextChar& a = *stream->GetChar(i);
    const TTextChar& b = *loaded->GetChar(i);
    EXPECT_EQ(a.Kind() & kSpecialKindMask, b.Kind() & kSpecialKindMask) << i;
    EXPECT_EQ(a.TextStyle()->Values(), b.TextStyle()->Values()) << i;
    EXPECT_EQ(a.FillStyle()->GetValues(), b.FillStyle()->GetValues()) << i;
    EXPECT_EQ(b.Measured(), nullptr) << "loading does not measure";
  }
  ASSERT_EQ(loaded->TabStops.size(), 2u);
  EXPECT_EQ(loaded->TabStops[1].DecimalChar, u',');
  EXPECT_EQ(loaded->TabStops[1].Position, 40.0f);
}

TEST_F(TextStreamTest, LongRunsOfOneKindAreSplitAtTheRunLimit) {
  auto stream = MakeStream();
  // Index 0 appends, so the first mark stays in front and the count ends at 70001. A kind run
  // packs its length below bit 16, so one run cannot cover them all.
  for (int32_t i = 0; i < 70000; ++i) {
    auto c = MakeRef<TTextChar>();
    c->Code = u'a';
    c->SetTextStyle(MakeRef<TTextStyle>());
    stream->InsertCharObj(c, 0);
  }
  const std::vector<uint8_t> bytes = SavedBytes(*stream);
  auto loaded = MakeRef<TZNTextStream>();
  ASSERT_TRUE(LoadBytes(*loaded, bytes));
  EXPECT_EQ(loaded->GetCharCount(), 70001);
  EXPECT_EQ(SavedBytes(*loaded), bytes);
}

TEST_F(TextStreamTest, NothingIsStoredForAnEmptyRange) {
  auto stream = MakeStream(u"ab");
  TDataStream out(std::make_unique<TMemoryStream>());
  // Both indices are inclusive, so a first index above the last is an empty range. Not even the
  // section tags or the end tag may be written for it.
  stream->SaveToStream(out, 2, 1);
  EXPECT_EQ(out.GetSize(), 0);
}

TEST_F(TextStreamTest, EveryTruncationFailsAndKeepsTheText) {
  const std::vector<uint8_t> bytes = SavedBytes(*MakeStream(u"ab\tc"));
  auto stream = MakeStream(u"kept");
  // The loop stops one byte short of the full form, so each length tried must fail, even one that
  // lacks only part of the end tag. The loader therefore must not touch the current text before it
  // has read everything.
  for (size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(LoadBytes(*stream, std::vector<uint8_t>(bytes.begin(), bytes.begin() + n))) << n;
    EXPECT_EQ(stream->GetText(0, 9), u"\rkept") << n;
  }
}

TEST_F(TextStreamTest, DamagedSectionsFailTheLoad) {
  auto stream = MakeRef<TZNTextStream>();
  // The undamaged form has to load first: it shows that a failure below comes from the replaced
  // section, and it supplies the text that must survive.
  ASSERT_TRUE(LoadBytes(*stream, SmallForm()));
  struct Case {
    const char* Name;
    int32_t Step;
    std::function<void(TStoredForm&)> Write;
  };
  // A kind run is one integer with the kind above bit 16 and the length below it: 0x40003 is kind
  // 4 over three characters, and a plain 3 is kind 0 over three. Style and fill values are pairs
  // of value and run length, so with N = 3 the pairs (5, 0) and (5, 4) are both out of range.
  const Case cases[] = {
      {"wide string shorter than N", 1, [](TStoredForm& f) { f.Int(3).Wide(u"\ra").Int(3); }},
      {"no characters", 1, [](TStoredForm& f) { f.Int(0).Wide(u"").Int(0); }},
      {"kind above 3", 1, [](TStoredForm& f) { f.Int(3).Wide(u"\rab").Int(0x40003); }},
      {"first character not a mark", 1, [](TStoredForm& f) { f.Int(3).Wide(u"xab").Int(3); }},
      {"kind runs end early", 1, [](TStoredForm& f) { f.Int(3).Wide(u"\rab").Int(2); }},
      {"eleven style values", 2, [](TStoredForm& f) { f.UniformValues(3, 11); }},
      {"style count differs", 2, [](TStoredForm& f) { f.UniformValues(2, 12); }},
      {"style run of 0", 2, [](TStoredForm& f) { f.Int(3).Int(12).Int(5).Int(0); }},
      {"style run too long", 2, [](TStoredForm& f) { f.Int(3).Int(12).Int(5).Int(4); }},
      {"twelve fill slots", 3, [](TStoredForm& f) { f.UniformValues(3, 12); }},
      {"tab count 1000", 4, [](TStoredForm& f) { f.Int(1000).Int(0).Int(0).Int(0).Int(0); }},
      {"tab bytes missing", 4, [](TStoredForm& f) { f.Int(2).Int(0).Int(0).Int(0).Int(0); }},
  };
  for (const Case& c : cases) {
    const auto bytes = SmallForm(c.Step, c.Write);
    EXPECT_FALSE(LoadBytes(*stream, bytes)) << c.Name;
    EXPECT_EQ(stream->GetText(0, 9), u"\rab") << c.Name;
  }
}

TEST_F(TextStreamTest, KindRunsEndAtALengthOfZeroOrAtTheLastCharacter) {
  auto stream = MakeRef<TZNTextStream>();
  // The first run gives the mark kind 0. The second asks for five characters of kind 2 where two
  // are left, and is cut there instead of failing.
  const auto bytes = SmallForm(1, [](TStoredForm& f) { f.Int(3).Wide(u"\rab").Int(1).Int(0x20000 | 5); });
  // A negative tab count does not fail the load, unlike the count of 1000 above.
  ASSERT_TRUE(LoadBytes(*stream, SmallForm(4, [](TStoredForm& f) { f.Int(-4); })));
  ASSERT_TRUE(LoadBytes(*stream, bytes));
  EXPECT_EQ(stream->GetChar(1)->Kind() & kSpecialKindMask, 2);
  EXPECT_EQ(stream->GetChar(2)->Kind() & kSpecialKindMask, 2);
  EXPECT_TRUE(stream->TabStops.empty());

  // A run length of 0 ends the kind runs, although two of the three characters have no run yet.
  const auto early = SmallForm(1, [](TStoredForm& f) { f.Int(3).Wide(u"\rab").Int(1).Int(0); });
  EXPECT_TRUE(LoadBytes(*stream, early));
}

}  // namespace
}  // namespace zn
