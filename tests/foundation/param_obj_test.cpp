/*
 * Checks how a parameter block keeps its 32-bit slots, marks changes, builds change records and
 * stores itself in a stream. Two mask forms run through the change tests. Equal-sized states of up
 * to 31 slots get one bit per changed slot, while changed 40-slot states and states of different
 * sizes set bit 31 and carry the slot count below it. CompareValues yields a mask for the old and
 * the new side, CreateChanges packs the values they select, and ApplyChanges puts either side
 * back. The image tests mostly load hand-built header bytes, so a stored header can disagree with
 * its data or with the block.
 */
#include "foundation/data/param_obj.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <numeric>

#include "data_stream_test_support.h"
#include "foundation/assertion.h"
#include "foundation/stream/data_stream.h"
#include "foundation/data/param_changes.h"

namespace zn {
namespace {

// Moves the slots in directly instead of using the setters, so ChangeMask stays as the constructor
// left it.
TParamObj Block(int32_t typeID, TParamStream slots) {
  TParamObj block(typeID, 0);
  block.Slots = std::move(slots);
  return block;
}

// Fills the slots with 100, 101, 102 and so on, which differ from the 0, -1 and -5 the tests write
// over them.
TParamStream Counting(size_t count) {
  TParamStream slots(count);
  std::iota(slots.begin(), slots.end(), 100);
  return slots;
}

TEST(ParamObjTest, SettersStoreDifferingValuesAndMarkTheirSlots) {
  TParamObj block(1, 40);
  block.Slots[2] = 0x00000100;
  block.SetBool(2, true);
  EXPECT_EQ(block.Slots[2], 0x00000101);  // upper bytes kept
  EXPECT_TRUE(block.GetBool(2));
  EXPECT_EQ(block.ChangeMask, 0x4u);

  // Marks pile up until ChangeMask is cleared by hand, so it is zeroed to show that the next three
  // calls add none.
  block.ChangeMask = 0;
  block.SetBool(2, true);       // low byte already 1
  block.SetInt(4, 0);           // already 0
  block.SetFloat(5, -0.0f);     // equal to 0.0 as a number
  EXPECT_EQ(block.ChangeMask, 0u);

  block.SetFloat(5, 1.5f);
  EXPECT_EQ(block.Slots[5], std::bit_cast<int32_t>(1.5f));
  EXPECT_EQ(block.GetFloat(5), 1.5f);
  block.SetInt(33, -7);  // slot 33 marks bit 1
  EXPECT_EQ(block.GetInt(33), -7);
  // Slots 5 and 33 give bits 5 and 1, so 0x20 | 0x02 = 0x22. Slots 32 apart share a bit, so in a
  // block this large a set bit does not name a single slot.
  EXPECT_EQ(block.ChangeMask, 0x22u);
}

TEST(ParamObjTest, SetIntFlagLowerMarksOnlyTheSlotsBelow) {
  TParamObj block(1, 8);
  // The expected mask is (1 << 3) - 1 = 0x7: bits 0 to 2 are set and bit 3, for the written slot
  // itself, stays clear.
  block.SetIntFlagLower(3, 9);
  EXPECT_EQ(block.ChangeMask, 0x7u);
  EXPECT_EQ(block.GetInt(3), 9);
  block.SetIntFlagLower(3, 9);  // unchanged value marks nothing new
  block.SetIntFlagLower(0, 1);  // slot 0 has nothing below it
  EXPECT_EQ(block.ChangeMask, 0x7u);
  EXPECT_EQ(block.GetInt(0), 1);
}

TEST(ParamObjTest, IndexOutsideTheSlotsFailsAnAssertion) {
  TParamObj block(1, 3);
  const std::function<void()> calls[] = {
      [&] { block.GetInt(-1); },         [&] { block.GetFloat(3); },
      [&] { block.GetBool(3); },         [&] { block.SetInt(3, 1); },
      [&] { block.SetFloat(-1, 1.0f); }, [&] { block.SetBool(3, true); },
      [&] { block.SetIntFlagLower(3, 1); },
  };
  for (const auto& call : calls) EXPECT_THROW(call(), EAssertionFailed);
}

TEST(ParamObjTest, CompareValuesGivesBitMasksForSmallBlocksAndWholeMasksOtherwise) {
  struct Case {
    TParamStream oldSlots;
    TParamStream newSlots;
    bool changed;
    uint32_t oldMask;
    uint32_t newMask;
  };
  TParamStream eight = Counting(8);
  TParamStream eightChanged = eight;
  // Differences in slots 1 and 5 give 0x02 | 0x20 = 0x22 for both sides.
  eightChanged[1] = -1;
  eightChanged[5] = -5;
  // Forty slots do not fit one bit each, so a single difference selects the whole block:
  // 0x80000000 | 40 = 0x80000028.
  TParamStream forty = Counting(40);
  TParamStream fortyChanged = forty;
  fortyChanged[39] = 0;
  // Slot 30 maps to 0x40000000, the highest bit below the whole-block marker in bit 31.
  TParamStream thirtyOne = Counting(31);
  TParamStream thirtyOneChanged = thirtyOne;
  thirtyOneChanged[30] = 0;
  // An empty old state counts as changed even when the new one is empty too; both masks are then
  // 0x80000000, a whole mask with count 0.
  const Case cases[] = {
      {eight, eight, false, 0, 0},
      {eight, eightChanged, true, 0x22, 0x22},
      {thirtyOne, thirtyOneChanged, true, 0x40000000, 0x40000000},
      {forty, forty, false, 0, 0},
      {forty, fortyChanged, true, 0x80000028, 0x80000028},
      {Counting(6), Counting(7), true, 0x80000006, 0x80000007},
      {{}, Counting(3), true, 0x80000000, 0x80000003},
      {{}, {}, true, 0x80000000, 0x80000000},
  };
  for (const Case& c : cases) {
    const TParamObj block = Block(5, c.newSlots);
    // Starting from 1 makes the unchanged cases prove that CompareValues writes 0 to both masks.
    uint32_t oldMask = 1, newMask = 1;
    EXPECT_EQ(block.CompareValues(c.oldSlots, oldMask, newMask), c.changed) << c.newSlots.size();
    EXPECT_EQ(oldMask, c.oldMask) << c.newSlots.size();
    EXPECT_EQ(newMask, c.newMask) << c.newSlots.size();
    EXPECT_EQ(block.CreateChanges(c.oldSlots) != nullptr, c.changed);
  }
}

// A change record holds only what its masks select, and applying it
// backwards and forwards restores either state exactly.
TEST(ParamObjTest, ChangesApplyBothWaysAndSetTheChangeMask) {
  struct Case {
    TParamStream oldSlots;
    TParamStream newSlots;
    // Values the record should hold for each side: two under the bit mask of the 8-slot case, the
    // full slot count under a whole mask.
    size_t oldValues;
    size_t newValues;
  };
  TParamStream eightChanged = Counting(8);
  eightChanged[1] = -1;
  eightChanged[5] = -5;
  TParamStream fortyChanged = Counting(40);
  fortyChanged[17] = 0;
  const Case cases[] = {
      {Counting(8), eightChanged, 2, 2},
      {Counting(40), fortyChanged, 40, 40},
      {Counting(6), Counting(7), 6, 7},
  };
  for (const Case& c : cases) {
    TParamObj block = Block(5, c.newSlots);
    const std::unique_ptr<TParamChanges> changes = block.CreateChanges(c.oldSlots);
    ASSERT_NE(changes, nullptr);
    EXPECT_EQ(changes->TypeID, 5);
    EXPECT_EQ(changes->OldValues.size(), c.oldValues);
    EXPECT_EQ(changes->NewValues.size(), c.newValues);

    // False restores the old side. In the 6 to 7 case this also shrinks the block to 6 slots,
    // because a whole mask carries the size.
    block.ApplyChanges(changes.get(), false);
    EXPECT_EQ(block.Slots, c.oldSlots);
    EXPECT_EQ(block.ChangeMask, changes->OldMask);
    block.ApplyChanges(changes.get(), true);
    EXPECT_EQ(block.Slots, c.newSlots);
    EXPECT_EQ(block.ChangeMask, changes->NewMask);
    block.ApplyChanges(nullptr, false);
    EXPECT_EQ(block.Slots, c.newSlots);
  }
}

TEST(ParamObjTest, MaskedValuesPackAndUnpackInSlotOrder) {
  // The 9 must disappear, since the output is replaced and not appended to. Mask 0x0A has bits 1
  // and 3 set, which picks 11 and 13.
  TParamStream values{9};
  TParamObj::GetMaskedValues(0x0A, {10, 11, 12, 13}, values);
  EXPECT_EQ(values, (TParamStream{11, 13}));
  TParamObj::GetMaskedValues(0, {10, 11}, values);
  EXPECT_TRUE(values.empty());
  // Count 0 in a whole mask picks nothing, while count 3 over two slots fails an assertion.
  TParamObj::GetMaskedValues(0x80000000, {10, 11}, values);
  EXPECT_TRUE(values.empty());
  EXPECT_THROW(TParamObj::GetMaskedValues(0x80000003, {10, 11}, values), EAssertionFailed);

  TParamObj block = Block(1, {0, 0, 0, 0});
  // Mask 0x0D selects slots 0, 2 and 3, and the values are dealt out in that order: 1 to slot 0, 3
  // to slot 2.
  block.ApplyMaskedValues(0x0D, {1, 3});  // values run out before slot 3
  EXPECT_EQ(block.Slots, (TParamStream{1, 0, 3, 0}));
  // Count 6 resizes the block and the two values overwrite from slot 0, so slots 2 and 3 keep what
  // they held. Count 1 below cuts the block to one slot and drops the surplus 6.
  block.ApplyMaskedValues(0x80000006, {7, 8});  // grows; new slots 0
  EXPECT_EQ(block.Slots, (TParamStream{7, 8, 3, 0, 0, 0}));
  block.ApplyMaskedValues(0x80000001, {5, 6});
  EXPECT_EQ(block.Slots, (TParamStream{5}));
}

// Overrides GetDefaultValues to show that ResetToDefaults asks the derived class; the plain base
// block resets to zeros.
class TDefaultsParam final : public TParamObj {
 public:
  TDefaultsParam() : TParamObj(3, 2) {}
  void GetDefaultValues(TParamStream& values) const override { values = {42, 43}; }
};

TEST(ParamObjTest, AssignCloneAndResetKeepTypeSlotsAndMask) {
  TParamObj source = Block(4, {1, 2, 3});
  source.ChangeMask = 0x5;
  // Assign takes over the source's three slots although the target has one, because the type IDs
  // match. The type 9 block has the right size and is still refused.
  TParamObj target(4, 1);
  target.Assign(source);
  EXPECT_EQ(target.Slots, source.Slots);
  EXPECT_EQ(target.ChangeMask, 0x5u);
  TParamObj other(9, 3);
  EXPECT_THROW(other.Assign(source), EAssertionFailed);

  const std::unique_ptr<TParamObj> copy = source.Clone();
  EXPECT_EQ(copy->TypeID, 4);
  EXPECT_EQ(copy->Slots, source.Slots);
  EXPECT_EQ(copy->ChangeMask, 0x5u);

  source.ResetToDefaults();
  EXPECT_EQ(source.Slots, (TParamStream{0, 0, 0}));
  TDefaultsParam withDefaults;
  withDefaults.ResetToDefaults();
  EXPECT_EQ(withDefaults.Slots, (TParamStream{42, 43}));
}

// ---- Block image ------------------------------------------------------------

Bytes Image(int32_t marker, int32_t typeID, uint32_t storedCount, const TParamStream& slots) {
  // storedCount is written as given, independent of slots.size(), so a test can claim a count that
  // the data does not match.
  TDataStream out = MemoryDataStream();
  out.WriteInteger(marker);
  out.WriteInteger(typeID);
  out.WriteCardinal(storedCount);
  for (int32_t v : slots) out.WriteInteger(v);
  return static_cast<TMemoryStream*>(out.Stream())->Bytes();
}

TEST(ParamBlockImageTest, HeaderAndSlotsAreStoredLittleEndian) {
  TDataStream out = MemoryDataStream();
  // The count 2 is stored with bit 31 set, hence 0x80 in its last byte.
  EXPECT_TRUE(Block(7, {1, -1}).SaveToStream(out, true));
  EXPECT_EQ(static_cast<TMemoryStream*>(out.Stream())->Bytes(),
            (Bytes{10, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0x80, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Image(10, 7, 0x80000002, {1, -1}), static_cast<TMemoryStream*>(out.Stream())->Bytes());
}

TEST(ParamBlockImageTest, LoadsIntoEmptyOrEqualSizedBlocks) {
  const Bytes image = Image(10, 7, 0x80000003, {4, 5, 6});
  // A block without slots takes its size from the stored count.
  TParamObj empty(7, 0);
  TDataStream in = MemoryDataStream(image);
  EXPECT_TRUE(empty.LoadFromStream(in, true));
  EXPECT_EQ(empty.Slots, (TParamStream{4, 5, 6}));

  TParamObj sized(7, 3);
  TDataStream again = MemoryDataStream(image);
  EXPECT_TRUE(sized.LoadFromStream(again, true));
  EXPECT_EQ(sized.Slots, (TParamStream{4, 5, 6}));

  // A stored count of 0 gives True without reading slot data.
  TParamObj none(7, 0);
  TDataStream zero = MemoryDataStream(Image(10, 7, 0x80000000, {}));
  EXPECT_TRUE(none.LoadFromStream(zero, true));
  EXPECT_TRUE(none.Slots.empty());

  // Without the header the present slot count is read.
  TParamObj plain(7, 2);
  TDataStream raw = MemoryDataStream({1, 0, 0, 0, 2, 0, 0, 0});
  EXPECT_TRUE(plain.LoadFromStream(raw, false));
  EXPECT_EQ(plain.Slots, (TParamStream{1, 2}));
}

TEST(ParamBlockImageTest, MismatchedHeadersAreRefused) {
  struct Case {
    Bytes image;
    int32_t blockSlots;
    bool asserts;  // else answers False
  };
  // For a block that has slots, a larger stored count fails an assertion but a smaller one, 2
  // against 3, answers False, so a caller meets two kinds of refusal.
  const Case cases[] = {
      {Image(10, 8, 0x80000003, {1, 2, 3}), 0, true},  // other type into an empty block
      {Image(10, 7, 0x00000003, {1, 2, 3}), 0, true},  // count without bit 31
      {Image(10, 7, 0x86400000, {}), 0, true},         // 104,857,600 slots
      {Image(10, 7, 0x80000004, {1, 2, 3, 4}), 3, true},
      {Image(10, 8, 0x80000003, {1, 2, 3}), 3, true},
      {Image(10, 7, 0x80000002, {1, 2}), 3, false},
  };
  for (const Case& c : cases) {
    TParamObj block(7, c.blockSlots);
    const TParamStream before = block.Slots;
    TDataStream in = MemoryDataStream(c.image);
    if (c.asserts)
      EXPECT_THROW(block.LoadFromStream(in, true), EAssertionFailed);
    else
      EXPECT_FALSE(block.LoadFromStream(in, true));
    EXPECT_EQ(block.Slots, before);
  }
}

TEST(ParamBlockImageTest, UnreadableHeaderRaisesTheReadError) {
  // The first image ends one byte into the type ID; the second has a full header with marker 11
  // instead of 10. The number closing the message matches the header bytes present, 5 or 3 * 4 =
  // 12.
  for (const Bytes& bytes : {Bytes{10, 0, 0, 0, 7}, Image(11, 7, 0x80000001, {1})}) {
    TParamObj block(7, 1);
    TDataStream in = MemoryDataStream(bytes);
    try {
      block.LoadFromStream(in, true);
      ADD_FAILURE() << "no error";
    } catch (const EParamReadError& e) {
      EXPECT_EQ(std::string(e.what()), bytes.size() == 5 ? "Error Reading ParamBlock: [7] 5"
                                                         : "Error Reading ParamBlock: [7] 12");
    }
  }
}

// Slot data that is not all there fails and leaves the slots as they were,
// also when the count claims far more than the stream holds.
TEST(ParamBlockImageTest, ShortSlotDataAnswersFalseAndKeepsTheSlots) {
  Bytes cut = Image(10, 7, 0x80000003, {4, 5, 6});
  cut.pop_back();
  // The count is 0x03FFFFFF = 67,108,863 slots, which an empty block does not refuse by assertion,
  // so the missing data is what makes the load fail.
  const Bytes huge = Image(10, 7, 0x83FFFFFF, {4, 5, 6});
  for (const Bytes& image : {cut, huge}) {
    for (const int32_t slots : {0, 3}) {
      TParamObj block(7, slots);
      if (slots) block.Slots = {1, 2, 3};
      const TParamStream before = block.Slots;
      TDataStream in = MemoryDataStream(image);
      if (slots && image == huge) {
        EXPECT_THROW(block.LoadFromStream(in, true), EAssertionFailed);  // more than the block holds
      } else {
        EXPECT_FALSE(block.LoadFromStream(in, true));
        EXPECT_FALSE(in.LastOK);
      }
      EXPECT_EQ(block.Slots, before);
    }
  }
  TParamObj plain = Block(7, {1, 2});
  // The first value is complete and the second has one byte of four; even the complete 9 must not
  // reach slot 0.
  TDataStream raw = MemoryDataStream({9, 0, 0, 0, 9});
  EXPECT_FALSE(plain.LoadFromStream(raw, false));
  EXPECT_EQ(plain.Slots, (TParamStream{1, 2}));
}

}  // namespace
}  // namespace zn
