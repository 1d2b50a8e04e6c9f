/*
 * Converts object records and their list entries between memory and a fixed little-endian layout.
 * An entry is the record's bytes followed by two link numbers, so the entry functions build on
 * ToBytes and FromBytes. Both directions spell out the same offsets and must change together.
 */
#include "document/persist/obj_data_rec.h"

#include <algorithm>
#include <string>

#include "foundation/assertion.h"
#include "foundation/stream/byte_order.h"
#include "foundation/stream/data_stream.h"

namespace zn {

int32_t& TObjDataRec::Block(int32_t kind) {
  ZN_ASSERT_MSG(kind >= kFirstStreamKind && kind <= kLastStreamKind, "Bad stream kind " + std::to_string(kind));
  // Kinds count from 1 and the array from 0, so kind 6 is at index 5.
  return Blocks[kind - kFirstStreamKind];
}

// The cast only shares the range check; the number is returned by value and nothing is written.
int32_t TObjDataRec::Block(int32_t kind) const { return const_cast<TObjDataRec*>(this)->Block(kind); }

TObjDataRec::TStoredBytes TObjDataRec::ToBytes() const {
  TStoredBytes bytes;
  StoreLE32(&bytes[0], static_cast<uint32_t>(TypeCode));
  StoreLE32(&bytes[4], static_cast<uint32_t>(Id));
  StoreLE32(&bytes[8], static_cast<uint32_t>(ParentId));
  // Kind 1 starts at byte 12 and kind 6 at byte 32, which ends the record at 36.
  for (size_t i = 0; i < Blocks.size(); ++i) StoreLE32(&bytes[12 + 4 * i], static_cast<uint32_t>(Blocks[i]));
  return bytes;
}

TObjDataRec TObjDataRec::FromBytes(const TStoredBytes& bytes) {
  TObjDataRec rec;
  rec.TypeCode = static_cast<int32_t>(LoadLE32(&bytes[0]));
  rec.Id = static_cast<int32_t>(LoadLE32(&bytes[4]));
  rec.ParentId = static_cast<int32_t>(LoadLE32(&bytes[8]));
  for (size_t i = 0; i < rec.Blocks.size(); ++i) rec.Blocks[i] = static_cast<int32_t>(LoadLE32(&bytes[12 + 4 * i]));
  return rec;
}

TObjDataRef::TObjDataRef(const TObjDataRec& rec, int32_t linkNumber, int32_t srcLinkNumber)
    : Rec(rec), LinkNumber(linkNumber), SrcLinkNumber(srcLinkNumber) {
  // ID is a copy, so a later change to Rec.Id does not reach it.
  ID = rec.Id;
}

bool TObjDataRef::ReadEntry(TDataStream& stream) {
  std::array<uint8_t, kStoredSize> bytes;
  // Reading into a local buffer leaves the entry unchanged when the stream runs short.
  if (!stream.ReadBuffer(bytes.data(), bytes.size())) return false;
  TObjDataRec::TStoredBytes recBytes;
  std::copy_n(bytes.begin(), recBytes.size(), recBytes.begin());
  Rec = TObjDataRec::FromBytes(recBytes);
  // The link numbers sit at bytes 36 and 40.
  LinkNumber = static_cast<int32_t>(LoadLE32(&bytes[TObjDataRec::kStoredSize]));
  SrcLinkNumber = static_cast<int32_t>(LoadLE32(&bytes[TObjDataRec::kStoredSize + 4]));
  ID = Rec.Id;
  return true;
}

bool TObjDataRef::WriteEntry(TDataStream& stream) const {
  std::array<uint8_t, kStoredSize> bytes;
  const TObjDataRec::TStoredBytes recBytes = Rec.ToBytes();
  std::copy(recBytes.begin(), recBytes.end(), bytes.begin());
  StoreLE32(&bytes[TObjDataRec::kStoredSize], static_cast<uint32_t>(LinkNumber));
  StoreLE32(&bytes[TObjDataRec::kStoredSize + 4], static_cast<uint32_t>(SrcLinkNumber));
  return stream.WriteBuffer(bytes.data(), bytes.size());
}

}  // namespace zn
