/*
 * Tests two lists that stay sorted as entries come and go: one counts the uses of 24-bit colours,
 * the other keys spot colour records by ID. Both searches report through an out index where the
 * key is or, when it is absent, where it would be inserted, so the tests check that index even
 * after a false result. The last test fixes the byte layout of a stored spot record.
 */
#include <gtest/gtest.h>

#include "resources/colour/simple_colour_list.h"
#include "resources/colour/spot_colour_list.h"

namespace zn {
namespace {

TEST(SimpleColourList, OnlyTheLow24BitsCount) {
  auto list = MakeRef<TSimpleColorList>();
  list->AddColor(0x10FF8040);
  list->AddColor(0x10FF8040);
  // A different high byte still hits the same entry, so its uses fall from 2 to 1. The entry keeps
  // the value it was first added with, high byte included.
  list->ReleaseColor(0x00FF8040);
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_EQ(list->GetItem(0)->Uses, 1);
  EXPECT_EQ(list->GetItem(0)->Value, 0x10FF8040u);
  EXPECT_EQ(list->GetItem(0)->GetColor32(), 0xFFFF8040u);
  EXPECT_EQ(list->GetItem(0)->GetText(), "(255,128,64)");
  list->ReleaseColor(0x00123456);  // absent: nothing
  // Releasing the last use removes the entry itself, and asking for an index past the end then
  // gives null.
  list->ReleaseColor(0xEEFF8040);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(list->GetItem(0), nullptr);
}

TEST(SimpleColourList, KeepsEntriesInColourOrder) {
  auto list = MakeRef<TSimpleColorList>();
  for (const uint32_t v : {0x300000u, 0x000010u, 0x200000u, 0x000010u, 0xFFFFFFu, 0u}) list->AddColor(v);
  ASSERT_EQ(list->GetCount(), 5);
  uint32_t last = 0;
  for (int32_t i = 0; i < 5; ++i) {
    const uint32_t v = list->GetItem(i)->Value & 0xFFFFFF;
    if (i) {
      EXPECT_GT(v, last);
    }
    last = v;
  }
  int32_t index;
  // The order is 0, 0x10, 0x200000, 0x300000, 0xFFFFFF, so 0x250000 would be inserted at index 3.
  EXPECT_FALSE(list->FindColor(0x250000, index));
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(list->FindColor(0x10000010, index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(list->GetItem(1)->Uses, 2);
}

TSpotColorRec Spot(int32_t id) {
  TSpotColorRec rec;
  rec.ID = id;
  return rec;
}

TEST(SpotColourList, KeptIdsRaiseNextIdAndNewOnesFollowIt) {
  auto list = MakeRef<TSpotColorList>();
  EXPECT_EQ(list->FindByID(1), nullptr);
  EXPECT_EQ(list->Add(Spot(5), true), 5);
  EXPECT_EQ(list->Add(Spot(3), true), 3);
  EXPECT_EQ(list->NextID, 5);
  // With false the record's own ID 3 is ignored and the record gets NextID + 1 = 6.
  EXPECT_EQ(list->Add(Spot(3), false), 6);
  EXPECT_EQ(list->GetCount(), 3);
  // Kept in ID order, so every record is found.
  for (const int32_t id : {3, 5, 6}) ASSERT_NE(list->FindByID(id), nullptr) << id;
  EXPECT_EQ(list->GetRecord(0)->ID, 3);
  EXPECT_EQ(list->GetRecord(2)->ID, 6);
  EXPECT_EQ(list->GetRecord(3), nullptr);
  int32_t index;
  EXPECT_FALSE(list->FindIndex(4, index));
  EXPECT_EQ(index, 1);
  list->Clear();
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(list->NextID, 0);
  // Clear put NextID back to 0, so numbering restarts at 1 and the 9 is ignored.
  EXPECT_EQ(list->Add(Spot(9), false), 1);
}

TEST(SpotColourList, SearchFindsEveryIdOfASparseList) {
  auto list = MakeRef<TSpotColorList>();
  int32_t id = -50;
  for (int32_t i = 0; i < 200; ++i) {
    // Steps run from 1 to 97, so the IDs strictly rise and none is added twice.
    id += 1 + (i * 7919) % 97;
    list->Add(Spot(id), true);
  }
  for (int32_t i = 0; i < list->GetCount(); ++i) {
    const int32_t wanted = list->GetRecord(i)->ID;
    int32_t index;
    ASSERT_TRUE(list->FindIndex(wanted, index)) << wanted;
    EXPECT_EQ(index, i);
    // The next ID may or may not exist. Only a hit that points at another record is wrong, and the
    // record is read only after a hit.
    EXPECT_FALSE(list->FindIndex(wanted + 1, index) && list->GetRecord(index)->ID != wanted + 1);
  }
}

TEST(SpotColourRecord, StoredBytesRoundTrip) {
  TSpotColorRec rec = Spot(0x01020304);
  rec.Name[0] = 3;
  rec.Name[1] = 'A';
  rec.Name[255] = 7;
  rec.Data1[95] = 8;
  rec.DisplayColor = {0.5f, 1, 0};
  rec.Data2[11] = 9;
  const auto bytes = rec.ToBytes();
  // The layout is the ID at 0 in little-endian order, 256 name bytes from 4, 96 bytes of Data1
  // from 260, three floats from 356 and Data2 from 368.
  EXPECT_EQ(bytes[0], 4);
  EXPECT_EQ(bytes[4], 3);
  EXPECT_EQ(bytes[259], 7);
  EXPECT_EQ(bytes[355], 8);
  EXPECT_EQ(bytes[356 + 7], 0x3F);  // 1.0f = 0x3F800000 in the green slot
  EXPECT_EQ(bytes[379], 9);
  EXPECT_EQ(TSpotColorRec::FromBytes(bytes), rec);
}

}  // namespace
}  // namespace zn
