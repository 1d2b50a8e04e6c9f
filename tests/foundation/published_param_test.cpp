/*
 * Checks how a parameter block publishes its raw slots as typed values under data IDs, and how
 * such values are written back. Two small blocks override the virtual queries for kind, ID range,
 * count and type, and the base class reads and writes by their answers. The tests go from mapping
 * IDs to slots, through data objects made from slots and assigned back, to text, which takes up
 * the whole block as a length slot followed by packed UTF-16 units. ChangeMask is checked on the
 * way, because the setters record there which slots they touched.
 */
#include "foundation/data/published_param.h"

#include <gtest/gtest.h>

#include <climits>

#include "data_test_support.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

// Twelve published values from data ID 1000: four singles, five integers
// (the last marks the slots below it), three Booleans.
class TTypedParam final : public TPublishedParam {
 public:
  explicit TTypedParam(int32_t firstID = 1000) : TPublishedParam(20, 12), firstID_(firstID) {}
  int32_t GetParamKind() const override { return pkTypedValues; }
  int32_t GetFirstDataID() const override { return firstID_; }
  int32_t GetLastDataID() const override { return firstID_ + 11; }
  int32_t GetValueCount() const override { return 12; }
  // Reads the table without a range check, so index must be 0 to 11. Slot 8 carries bit 7 on top
  // of its integer type, and slot 9 has the type that marks lower slots.
  int32_t GetValueType(int32_t index) const override {
    static constexpr int32_t kTypes[12] = {pvSingle,  pvSingle,  pvSingle,  pvSingle,       pvInteger, pvInteger,
                                           pvInteger, pvInteger, 0x80 | pvInteger, pvIntFlagLower, pvBoolean, pvBoolean};
    return kTypes[index];
  }

 private:
  int32_t firstID_;
};

// Starts without slots and publishes one ID for the whole text, so its value count stays 1 however
// many slots the text takes.
class TTextParam final : public TPublishedParam {
 public:
  TTextParam() : TPublishedParam(21, 0) {}
  int32_t GetParamKind() const override { return pkWideText; }
  int32_t GetFirstDataID() const override { return 500; }
  int32_t GetLastDataID() const override { return 500; }
  int32_t GetValueCount() const override { return 1; }
  int32_t GetValueType(int32_t) const override { return pvWideText; }
};

using PublishedParamTest = DataTest;

TEST_F(PublishedParamTest, DataIdsMapToSlotIndexesWithinThePublishedRange) {
  const TTypedParam block;
  struct Case {
    int32_t id;
    int32_t index;
  };
  // The cases sit on both edges of the range: 1011 is 1000 + 11, the last slot, and 1012 is one
  // past it. INT32_MIN is an ID for which id - 1000 does not fit int32_t.
  for (const Case& c : {Case{999, -1}, Case{1000, 0}, Case{1011, 11}, Case{1012, -1}, Case{INT32_MIN, -1}}) {
    EXPECT_EQ(block.IndexOfDataID(c.id), c.index) << c.id;
    EXPECT_EQ(block.HasDataID(c.id), c.index >= 0) << c.id;
  }
  EXPECT_EQ(block.DataIDOfIndex(11), 1011);
  EXPECT_EQ(block.DataIDOfIndex(12), -1);
  EXPECT_EQ(block.DataIDOfIndex(-1), -1);

  const TPublishedParam plain(1, 4);
  EXPECT_EQ(plain.GetParamKind(), pkNone);
  // The "not found" answer -1 must not itself pass for a published ID.
  EXPECT_EQ(plain.IndexOfDataID(-1), -1);
  EXPECT_EQ(plain.CreateDataItem(0), nullptr);
  EXPECT_NE(dynamic_cast<TPublishedParam*>(plain.Clone().get()), nullptr);
}

TEST_F(PublishedParamTest, SlotsBecomeTypedValuesOfTheirType) {
  TTypedParam block;
  block.SetFloat(1, 2.5f);
  block.SetInt(4, -3);
  block.Slots[10] = 0x00000100;  // Boolean from the low byte only: False

  const auto single = block.GetDataByID(1001);
  ASSERT_NE(dynamic_cast<TDataFloat*>(single.get()), nullptr);
  EXPECT_EQ(static_cast<TDataFloat&>(*single).Value, 2.5f);
  const auto integer = block.CreateDataItem(4);
  ASSERT_NE(dynamic_cast<TDataInt*>(integer.get()), nullptr);
  EXPECT_EQ(integer->ID, 1004);
  EXPECT_EQ(static_cast<TDataInt&>(*integer).Value, -3);
  EXPECT_NE(dynamic_cast<TDataInt*>(block.CreateDataItem(9).get()), nullptr);
  const auto flag = block.CreateDataItem(10);
  ASSERT_NE(dynamic_cast<TDataBool*>(flag.get()), nullptr);
  EXPECT_FALSE(static_cast<TDataBool&>(*flag).Value);

  EXPECT_EQ(block.CreateDataItem(8), nullptr);   // a type with bit 7 has no typed value
  EXPECT_EQ(block.CreateDataItem(12), nullptr);  // not published
  EXPECT_EQ(block.GetDataByID(5), nullptr);
  // A first ID of 0 puts slot 0 at data ID 0, which gives no item although it lies in the
  // published range; slot 1, with ID 1, works as usual.
  const TTypedParam fromZero(0);
  EXPECT_EQ(fromZero.CreateDataItem(0), nullptr);  // data ID 0
  EXPECT_NE(fromZero.CreateDataItem(1), nullptr);

  TDataList list;
  block.AddToDataList(list, 0);
  // Twelve slots less slot 8, whose type gives no item, leave eleven.
  ASSERT_EQ(list.GetCount(), 11);
  EXPECT_EQ(list.GetItem(0)->ID, 1000);
  EXPECT_EQ(list.Find(1008), nullptr);
}

TEST_F(PublishedParamTest, AssignFromDataSetsTheSlotOfItsIdThroughTheSlotsSetter) {
  TTypedParam block;
  const TDataFloat single(1002, 1.25f);
  // Assigning slot 9 marks slots 0 to 8, which is 0x1FF, and not its own bit 0x200. Those bits
  // already cover slots 2 and 8, so slot 11 alone adds to the mask, with 0x800.
  const TDataInt flagLower(1009, 4);
  // A slot with bit 7 in its type can be written this way, although CreateDataItem gives nothing
  // for it.
  const TDataInt bit7(1008, 8);
  const TDataBool boolean(1011, true);
  for (const TData* data : std::initializer_list<const TData*>{&single, &flagLower, &bit7, &boolean})
    EXPECT_TRUE(block.AssignFromData(data)) << data->ID;
  EXPECT_EQ(block.GetFloat(2), 1.25f);
  EXPECT_EQ(block.GetInt(9), 4);
  EXPECT_EQ(block.GetInt(8), 8);
  EXPECT_TRUE(block.GetBool(11));
  // Slots 2, 8 and 11 by bit; slot 9 marks the slots below it.
  EXPECT_EQ(block.ChangeMask, 0x1FFu | 0x800u);

  block.ChangeMask = 0;
  const TDataString text(1004, u"7");
  EXPECT_TRUE(block.AssignFromData(&text));  // the ID is ours, the value unreadable as integer
  EXPECT_EQ(block.GetInt(4), 0);
  // Slot 4 was 0 before, so its value alone proves little; the empty mask shows that no change was
  // recorded.
  EXPECT_EQ(block.ChangeMask, 0u);
  const TDataInt foreign(2000, 1);
  EXPECT_FALSE(block.AssignFromData(&foreign));
  EXPECT_FALSE(block.AssignFromData(nullptr));
}

TEST_F(PublishedParamTest, TextBlockPacksTwoUnitsPerSlotLowHalfFirst) {
  struct Case {
    std::u16string text;
    TParamStream slots;
  };
  // Slot 0 holds the negated number of UTF-16 units, and empty text has no slots at all. For "abc"
  // that is -3, then 'a' (0x61) low and 'b' (0x62) high in one slot, and 'c' alone in the next.
  // The emoji is a surrogate pair, D83D DE00, and so counts as two units.
  const Case cases[] = {
      {u"", {}},
      {u"abc", {-3, 0x00620061, 0x00000063}},
      {u"ab", {-2, 0x00620061}},
      {u"\U0001F600", {-2, static_cast<int32_t>(0xDE00D83D)}},
  };
  for (const Case& c : cases) {
    TTextParam block;
    block.StoreText(c.text);
    EXPECT_EQ(block.Slots, c.slots);
    EXPECT_EQ(block.GetText(), c.text);
    // Starts with a stray slot to show that EncodeText replaces the content of its output instead
    // of appending.
    TParamStream encoded{1};
    TPublishedParam::EncodeText(c.text, encoded);
    EXPECT_EQ(encoded, c.slots);
  }

  // On a block of another kind the text calls leave the twelve slots alone, and GetText gives
  // empty text.
  TTypedParam typed;
  typed.StoreText(u"abc");
  typed.SetText(u"abc");
  EXPECT_EQ(typed.GetCount(), 12);
  EXPECT_EQ(typed.GetText(), u"");
}

TEST_F(PublishedParamTest, MalformedTextSlotsReadAsEmptyText) {
  // Five units would need three slots after the length, but the second case has two, room for four
  // units.
  const TParamStream cases[] = {
      {3, 0x00620061, 0x63},        // length not negative
      {-5, 0x00620061, 0x63},       // longer than the slots hold
      {INT32_MIN, 0x00620061},      // no magnitude fits
  };
  for (const TParamStream& slots : cases) {
    TTextParam block;
    block.Slots = slots;
    EXPECT_EQ(block.GetText(), u"");
  }
}

TEST_F(PublishedParamTest, SetTextMarksAResizeOrEverySlot) {
  TTextParam block;
  block.SetText(u"abc");
  // Growing from no slots to three sets the top bit instead of one bit for each slot.
  EXPECT_EQ(block.ChangeMask, 0x80000001u);
  block.SetText(u"xyz");
  // The size stays at three slots, so bits 0 to 2 are set. The top bit of the call before is gone:
  // SetText replaces the mask.
  EXPECT_EQ(block.ChangeMask, 0x7u);
  EXPECT_EQ(block.GetText(), u"xyz");

  // Each text takes one length slot and 40 slots of units, 79 units being rounded up. A 32-bit
  // mask has no bit for each of 41 slots, so the same-sized change gives the top bit with 0x29,
  // which is 41.
  const std::u16string long1(80, u'q'), long2(79, u'r');  // 41 slots each
  block.SetText(long1);
  block.SetText(long2);
  EXPECT_EQ(block.ChangeMask, 0x80000029u);
  EXPECT_EQ(block.GetText(), long2);

  // The text travels as a typed value both ways.
  const TDataString value(500, u"new text");
  EXPECT_TRUE(block.AssignFromData(&value));
  // Index 0 stands for the whole text here, not for the length slot.
  const auto item = block.CreateDataItem(0);
  ASSERT_NE(dynamic_cast<TDataString*>(item.get()), nullptr);
  EXPECT_EQ(static_cast<TDataString&>(*item).Value, u"new text");
}

}  // namespace
}  // namespace zn
