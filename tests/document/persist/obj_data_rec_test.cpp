/*
 * Tests the stored form of an object record: an entry's byte layout, its round trip through a
 * stream, the refusal of an entry cut short, and the mapping of stream kinds to bits and block
 * numbers.
 */
#include "document/persist/obj_data_rec.h"

#include <gtest/gtest.h>

#include "foundation/stream/data_stream.h"

namespace zn {
namespace {

TEST(ObjDataRec, EntryBytesAreLittleEndianInFieldOrder) {
  TObjDataRec rec;
  rec.TypeCode = 200;
  rec.Id = 2;
  rec.ParentId = -1;
  rec.Blocks = {1, 0, 0x01020304, 0, 0, 6};
  const TRef<TObjDataRef> entry = MakeRef<TObjDataRef>(rec, 7, 0x7FFFFFFF);
  EXPECT_EQ(entry->GetID(), 2);

  TDataStream stream(std::make_unique<TMemoryStream>());
  ASSERT_TRUE(entry->WriteEntry(stream));
  const auto& bytes = static_cast<TMemoryStream*>(stream.Stream())->Bytes();
  ASSERT_EQ(bytes.size(), TObjDataRef::kStoredSize);
  EXPECT_EQ(bytes[0], 200);
  EXPECT_EQ(bytes[8], 0xFF);  // ParentId -1
  EXPECT_EQ(bytes[11], 0xFF);
  // Three integers of 4 bytes precede the blocks, so index 2 of the array starts at 12 + 2 * 4 =
  // 20.
  EXPECT_EQ(bytes[20], 0x04);  // Blocks[3], low byte first
  EXPECT_EQ(bytes[23], 0x01);
  // The six blocks end before byte 36; the two link numbers fill 36 to 43, 44 bytes in all.
  EXPECT_EQ(bytes[36], 7);
  EXPECT_EQ(bytes[43], 0x7F);

  stream.SetPosition(0);
  const TRef<TObjDataRef> read = MakeRef<TObjDataRef>();
  ASSERT_TRUE(read->ReadEntry(stream));
  EXPECT_EQ(read->Rec, rec);
  EXPECT_EQ(read->LinkNumber, 7);
  EXPECT_EQ(read->SrcLinkNumber, 0x7FFFFFFF);
  EXPECT_EQ(read->GetID(), 2);
}

TEST(ObjDataRec, ShortEntryLeavesTheEntryUnchanged) {
  TDataStream stream(std::make_unique<TMemoryStream>());
  // One byte less than an entry; the leading 1 would show up in TypeCode if a partial read were
  // kept.
  const uint8_t bytes[43] = {1};
  stream.WriteBuffer(bytes, sizeof bytes);
  stream.SetPosition(0);
  const TRef<TObjDataRef> entry = MakeRef<TObjDataRef>();
  EXPECT_FALSE(entry->ReadEntry(stream));
  EXPECT_EQ(entry->Rec, TObjDataRec{});
  EXPECT_EQ(entry->GetID(), 0);
}

TEST(ObjDataRec, StreamKindSetsUseBitsOneToSix) {
  // Kind k is bit 1 << k: 2 + 8 = 0x0A.
  EXPECT_EQ(StreamKinds({1, 3}), 0x0A);
  EXPECT_EQ(StreamKindBit(0), 0);
  EXPECT_EQ(StreamKindBit(7), 0);
  EXPECT_TRUE(HasStreamKind(0x40, 6));
  EXPECT_FALSE(HasStreamKind(0x01, 0));
  TObjDataRec rec;
  EXPECT_THROW(rec.Block(0), EAssertionFailed);
  EXPECT_THROW(rec.Block(7), EAssertionFailed);
}

}  // namespace
}  // namespace zn
